#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "snake/board/Snake.h"
#include "support/AllocationCounter.h"
#include "support/board/ProcessState.h"

using vcl::TPoint;

namespace {

// Keeps the compiler from eliding an allocation whose result is otherwise unused.
void benchmark_guard(const void* Pointer) {
    asm volatile("" : : "r"(Pointer) : "memory");
}

bool IsInsideField(TPoint Cell) {
    return Cell.X >= 0 && Cell.X < TSnake::FieldColumns && Cell.Y >= 0 &&
           Cell.Y < TSnake::FieldRows;
}

bool AreNeighbours(TPoint A, TPoint B) {
    return std::abs(A.X - B.X) + std::abs(A.Y - B.Y) == 1;
}

// The soak's verdict on allocations rests on the counter seeing them.
TEST(SnakeSoak, AllocationCounterSeesAnAllocation) {
    testing_support::AllocationCounter Counter;
    auto Probe = std::make_unique<int>(1);
    benchmark_guard(Probe.get());
    EXPECT_EQ(Counter.Count(), 1u);
}

// A million steps with random turns and the odd new game: the invariants hold after every
// step, and stepping never allocates.
TEST(SnakeSoak, InvariantsHoldOverAMillionStepsWithoutAllocating) {
    testing_support::ResetProcessState();
    TSnake Board(nullptr);
    std::mt19937 Turns(20261216);  // its own generator: the game's must not be disturbed
    std::uniform_int_distribution<int> Choice(0, 99);

    std::size_t Allocations = 0;
    {
        testing_support::AllocationCounter Counter;
        for (int StepNumber = 1; StepNumber <= 1'000'000; ++StepNumber) {
            const int Roll = Choice(Turns);
            if (Roll < 20) {
                Board.SetDirection(static_cast<TSnakeDirection>(Roll % 4));
            } else if (Roll == 99 && StepNumber % 7 == 0) {
                Board.NewGame();
            }
            Board.Step();

            const auto Body = Board.Body();
            ASSERT_EQ(Body.size(), 3u) << "step " << StepNumber;
            for (std::size_t I = 0; I < Body.size(); ++I) {
                ASSERT_TRUE(IsInsideField(Body[I])) << "step " << StepNumber;
                if (I > 0) {
                    ASSERT_TRUE(AreNeighbours(Body[I - 1], Body[I])) << "step " << StepNumber;
                }
            }
            const TPoint Food = Board.Food();
            if (Food.X != TSnake::NoFood) {
                ASSERT_TRUE(IsInsideField(Food)) << "step " << StepNumber;
                ASSERT_FALSE(Board.IsOnSnake(Food)) << "step " << StepNumber;
            } else {
                ASSERT_EQ(Food.Y, TSnake::NoFood) << "step " << StepNumber;
            }
        }
        Allocations = Counter.Count();
    }
    EXPECT_EQ(Allocations, 0u);
}

}  // namespace
