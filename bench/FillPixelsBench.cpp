#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// The yardstick for drawing: writing every pixel of a 320 x 200 picture once, as fast as the
// standard library can.
static void BM_FillPixels(benchmark::State& State) {
    std::vector<std::uint32_t> Pixels(320 * 200);
    std::uint32_t Colour = 0;
    for (auto _ : State) {
        std::fill(Pixels.begin(), Pixels.end(), ++Colour);
        benchmark::DoNotOptimize(Pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillPixels);
