#include <benchmark/benchmark.h>

#include "snake/board/Snake.h"

// One step of a running game, turning now and then so that the snake eats and dies too.
static void BM_Step(benchmark::State& State) {
    TSnake Board(nullptr);
    unsigned Counter = 0;
    for (auto _ : State) {
        if ((++Counter & 7u) == 0) {
            Board.SetDirection(static_cast<TSnakeDirection>((Counter >> 3) & 3u));
        }
        Board.Step();
        benchmark::DoNotOptimize(Board.Body().data());
    }
}
BENCHMARK(BM_Step);
