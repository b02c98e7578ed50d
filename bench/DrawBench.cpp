#include <benchmark/benchmark.h>

#include "snake/board/Snake.h"
#include "snake/vcl/Bitmap.h"

namespace {

// A board after its first step: three cells and the food, drawn into the 320 x 200 bitmap.
class TBenchSnake : public TSnake {
public:
    TBenchSnake() : TSnake(nullptr) { Step(); }
    const void* Pixels() { return FImage->Picture()->Bitmap()->Surface().Pixels().data(); }
};

}  // namespace

static void BM_Draw(benchmark::State& State) {
    TBenchSnake Board;
    Board.Draw();  // makes the canvas
    for (auto _ : State) {
        Board.Draw();
        benchmark::DoNotOptimize(Board.Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Draw);
