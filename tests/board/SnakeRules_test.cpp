/*
 * Drives a TSnake step by step without a timer and checks the cells, food, score and notifications
 * against hand-worked positions. Most tests share a fixture whose handlers store a snapshot each
 * time the board reports an eaten food or an ended game, and the tests then compare those
 * snapshots with the board's state after the step. Food positions are exact because candidates
 * come from one repeatable sequence that runs on across games, so a test's expected food depends
 * on how many candidates were drawn before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "snake/board/Snake.h"
#include "support/board/BoardCells.h"
#include "support/board/ProcessState.h"

using testing_support::Cells;
using vcl::TObject;
using vcl::TPoint;

namespace {

// Ordered from tail to head: a step drops the first cell and appends the new head.
const std::vector<TPoint> StartCells = {{10, 10}, {11, 10}, {12, 10}};

// A board with both notifications recording what they saw.
class SnakeRules : public testing_support::FreshProcessTest {
protected:
    // Filled by position in SetUp's braces, so the field order must match them. The copy is needed
    // because by the time Step returns from a game's last step, the board is already back in its
    // start position.
    struct Seen {
        std::vector<TPoint> Cells;
        std::int32_t Score;
        TPoint Food;
        TObject* Sender;
    };

    void SetUp() override {
        Board->SetOnGameOver([this](TObject* Sender) {
            GameOvers.push_back({Cells(*Board), Board->Score(), Board->Food(), Sender});
        });
        Board->SetOnEat([this](TObject* Sender) {
            Eats.push_back({Cells(*Board), Board->Score(), Board->Food(), Sender});
        });
    }

    void StepTimes(int Count) {
        for (int I = 0; I < Count; ++I) {
            Board->Step();
        }
    }

    // Food is absent here because a new game places it only during its first step.
    void ExpectStartPosition() const {
        EXPECT_EQ(Cells(*Board), StartCells);
        EXPECT_EQ(Board->Direction(), sdRight);
        EXPECT_EQ(Board->Food(), (TPoint{TSnake::NoFood, TSnake::NoFood}));
        EXPECT_EQ(Board->Score(), 0);
    }

    std::unique_ptr<TSnake> Board = std::make_unique<TSnake>(nullptr);
    std::vector<Seen> GameOvers;
    std::vector<Seen> Eats;
};

using SnakeStart = testing_support::FreshProcessTest;

// Uses a board of its own, since the SnakeRules fixture binds both notifications and they could
// not be seen empty. The literal -1 also pins the value of NoFood.
TEST_F(SnakeStart, CreatedBoardIsInTheStartPositionWithEmptyNotifications) {
    TSnake Board(nullptr);
    EXPECT_EQ(Cells(Board), StartCells);
    EXPECT_EQ(Board.Direction(), sdRight);
    EXPECT_EQ(Board.Food(), (TPoint{-1, -1}));
    EXPECT_EQ(Board.Score(), 0);
    EXPECT_FALSE(Board.OnGameOver());
    EXPECT_FALSE(Board.OnEat());
}

// The soak test casts Roll % 4 to a direction, which relies on these values being 0 to 3.
TEST_F(SnakeStart, DirectionsHaveTheirOneByteValues) {
    static_assert(sizeof(TSnakeDirection) == 1);
    EXPECT_EQ(sdUp, 0);
    EXPECT_EQ(sdRight, 1);
    EXPECT_EQ(sdDown, 2);
    EXPECT_EQ(sdLeft, 3);
}

TEST_F(SnakeRules, FirstStepLeftAlonePlacesFoodAtTheOriginAndMovesRight) {
    Board->Step();
    EXPECT_EQ(Board->Food(), (TPoint{0, 0}));
    EXPECT_EQ(Cells(*Board), (std::vector<TPoint>{{11, 10}, {12, 10}, {13, 10}}));
    EXPECT_EQ(Board->Score(), 0);
    EXPECT_TRUE(GameOvers.empty());
    EXPECT_TRUE(Eats.empty());
}

// Left alone, a game lasts 20 steps and each game's first step places the next candidate.
TEST_F(SnakeRules, EachGameLeftAloneGetsTheNextFoodCandidate) {
    // No candidate lies on row 10, the snake's path, so nothing is eaten. A meal would make the
    // next step draw again and shift the rest of the list.
    const std::vector<TPoint> Candidates = {{0, 0}, {27, 4}, {8, 13}, {10, 3}, {11, 8},
                                            {2, 9}, {2, 16}, {1, 5},  {29, 7}, {24, 6}};
    for (std::size_t Game = 0; Game < Candidates.size(); ++Game) {
        Board->Step();
        EXPECT_EQ(Board->Food(), Candidates[Game]) << "game " << Game + 1;
        StepTimes(19);
        EXPECT_EQ(GameOvers.size(), Game + 1);
    }
}

struct EdgeCase {
    const char* Name;
    bool SetDirection;
    TSnakeDirection Direction;
    // Steps that bring the head onto the last cell inside the field; one more step leaves it.
    int StepsToEdge;
    std::vector<TPoint> CellsAtEdge;

    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const EdgeCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class SnakeEdges : public SnakeRules, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SnakeEdges, LeavingTheFieldEndsTheGameAndStartsANewOne) {
    const EdgeCase& Case = GetParam();
    if (Case.SetDirection) {
        Board->SetDirection(Case.Direction);
    }
    StepTimes(Case.StepsToEdge);
    EXPECT_EQ(Cells(*Board), Case.CellsAtEdge);
    EXPECT_TRUE(GameOvers.empty());

    Board->Step();
    // ASSERT rather than EXPECT, because the lines below index the first element.
    ASSERT_EQ(GameOvers.size(), 1u);
    EXPECT_EQ(GameOvers[0].Cells, Case.CellsAtEdge);
    EXPECT_EQ(GameOvers[0].Score, 0);
    EXPECT_EQ(GameOvers[0].Sender, Board.get());
    ExpectStartPosition();
}

// The start head is (12, 10). Going right, 19 steps reach column 31; going up, 10 reach row 0;
// going down, 9 reach row 19; going left, 12 reach column 0. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    AllFourEdges, SnakeEdges,
    ::testing::Values(EdgeCase{"Right", false, sdRight, 19, {{29, 10}, {30, 10}, {31, 10}}},
                      EdgeCase{"Top", true, sdUp, 10, {{12, 2}, {12, 1}, {12, 0}}},
                      EdgeCase{"Bottom", true, sdDown, 9, {{12, 17}, {12, 18}, {12, 19}}},
                      // Left first reverses onto the cell behind the head.
                      EdgeCase{"Left", true, sdLeft, 12, {{2, 10}, {1, 10}, {0, 10}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(SnakeRules, ReversalMovesTheHeadOntoTheCellBehindItWithoutEndingTheGame) {
    Board->SetDirection(sdLeft);
    Board->Step();
    EXPECT_EQ(Cells(*Board), (std::vector<TPoint>{{11, 10}, {12, 10}, {11, 10}}));
    EXPECT_TRUE(Board->IsOnSnake({11, 10}));
    EXPECT_TRUE(GameOvers.empty());

    Board->Step();
    EXPECT_EQ(Cells(*Board), (std::vector<TPoint>{{12, 10}, {11, 10}, {10, 10}}));
}

TEST_F(SnakeRules, EatingScoresAndLeavesNoFoodAndTheNextGameStartsAfresh) {
    // Ten steps up take the head to (12, 0), and eleven left take it to (1, 0), one cell short of
    // the food.
    Board->SetDirection(sdUp);
    StepTimes(10);
    Board->SetDirection(sdLeft);
    StepTimes(11);
    EXPECT_TRUE(Eats.empty());

    Board->Step();  // step 22 reaches (0, 0)
    ASSERT_EQ(Eats.size(), 1u);
    EXPECT_EQ(Eats[0].Score, 1);
    // The food is already cleared and the score already raised when the notification arrives.
    EXPECT_EQ(Eats[0].Food, (TPoint{-1, -1}));
    EXPECT_EQ(Eats[0].Sender, Board.get());
    const std::vector<TPoint> AfterEating = {{2, 0}, {1, 0}, {0, 0}};
    EXPECT_EQ(Cells(*Board), AfterEating);
    EXPECT_EQ(Board->Score(), 1);

    Board->Step();  // step 23 places (27, 4), then leaves the field at (-1, 0)
    ASSERT_EQ(GameOvers.size(), 1u);
    EXPECT_EQ(GameOvers[0].Score, 1);
    EXPECT_EQ(GameOvers[0].Cells, AfterEating);
    EXPECT_EQ(GameOvers[0].Food, (TPoint{27, 4}));
    ExpectStartPosition();

    Board->Step();
    EXPECT_EQ(Board->Food(), (TPoint{8, 13}));
}

TEST_F(SnakeRules, FoodPlacedRightAheadOfTheHeadIsEatenInTheSameStep) {
    // 1380 steps are 69 whole games of 20, so the next step is the first of game 70, with the head
    // at (12, 10).
    StepTimes(1380);
    EXPECT_EQ(GameOvers.size(), 69u);
    EXPECT_TRUE(Eats.empty());

    Board->Step();  // step 1381 places (13, 10) and eats it
    ASSERT_EQ(Eats.size(), 1u);
    EXPECT_EQ(Board->Score(), 1);
    EXPECT_EQ(Board->Food(), (TPoint{-1, -1}));

    Board->Step();
    EXPECT_EQ(Board->Food(), (TPoint{19, 17}));

    // After step 1382 the head is in column 14; 17 more steps bring it to column 31. The meal
    // changed neither the length nor the pace.
    StepTimes(1399 - 1382);
    EXPECT_EQ(GameOvers.size(), 69u);
    Board->Step();  // step 1400 ends the 70th game
    ASSERT_EQ(GameOvers.size(), 70u);
    EXPECT_EQ(GameOvers.back().Score, 1);
}

TEST_F(SnakeRules, CandidateUnderTheSnakeIsDiscardedWhole) {
    // 15620 steps are 781 games of 20, so the snake lies on its start cells when the candidate is
    // drawn.
    StepTimes(15620);
    Board->Step();  // step 15621 draws (12, 10), under the snake, then (14, 17)
    EXPECT_EQ(Board->Food(), (TPoint{14, 17}));
    EXPECT_FALSE(Board->IsOnSnake(Board->Food()));
}

TEST_F(SnakeRules, OnlyTheLastOfSeveralDirectionChangesCounts) {
    Board->SetDirection(sdUp);
    Board->SetDirection(sdLeft);
    Board->SetDirection(sdDown);
    Board->Step();
    EXPECT_EQ(Cells(*Board).back(), (TPoint{12, 11}));
}

TEST_F(SnakeRules, NewGameInMidGameKeepsTheGenerator) {
    // The first of these steps uses up candidate (0, 0), so the game after NewGame draws the
    // second one.
    Board->SetDirection(sdDown);
    StepTimes(3);
    Board->NewGame();
    ExpectStartPosition();

    Board->Step();
    EXPECT_EQ(Board->Food(), (TPoint{27, 4}));
}

TEST_F(SnakeRules, DirectionSetBeforeAGameEndsDoesNotCarryIntoTheNextGame) {
    // The head now stands in column 31, so the next step right ends the game.
    StepTimes(19);
    Board->SetDirection(sdDown);
    Board->SetDirection(sdRight);
    Board->Step();
    ASSERT_EQ(GameOvers.size(), 1u);
    EXPECT_EQ(Board->Direction(), sdRight);
    Board->SetDirection(sdUp);
    Board->NewGame();
    EXPECT_EQ(Board->Direction(), sdRight);
}

TEST_F(SnakeRules, IsOnSnakeIsTrueForEveryUsedCellAndFalseForNoFood) {
    // Two steps down leave the cells (12, 10), (12, 11) and (12, 12).
    Board->SetDirection(sdDown);
    StepTimes(2);
    for (const TPoint& Cell : Board->Body()) {
        EXPECT_TRUE(Board->IsOnSnake(Cell));
    }
    EXPECT_FALSE(Board->IsOnSnake({-1, -1}));
    EXPECT_FALSE(Board->IsOnSnake({10, 10}));  // the old tail
}

}  // namespace
