/*
 * Builds one form description as text before the timed loop, so that only the parsing is measured.
 * The size argument sets the length of the text, and the runs at growing sizes are fitted to a
 * linear curve.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "snake/vcl/FormDescription.h"

// Reading a description of N properties and N / 8 child objects: the time should grow with N
// and no faster.
static void BM_ReadFormDescription(benchmark::State& State) {
    const auto Count = static_cast<int>(State.range(0));
    std::string Text = "object Form1: TForm1\n";
    for (int Index = 0; Index < Count; ++Index) {
        // With a count of 16 this holds at 7 and 15, giving two child objects.
        if (Index % 8 == 7) {
            Text += "  object Panel" + std::to_string(Index) + ": TPanel\n    Tag = 1\n  end\n";
        }
        Text += "  Font.Name" + std::to_string(Index) + " = 'MS Sans Serif'\n";
        Text += "  Font.Style = [fsBold, fsItalic]\n";
        Text += "  Left = -" + std::to_string(Index) + "\n";
    }
    Text += "end\n";
    for (auto _ : State) {
        vcl::TFormObject Form = vcl::ReadFormDescription(Text);
        benchmark::DoNotOptimize(Form.Properties.data());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Text.size()));
    // Gives the fit below its N for this run.
    State.SetComplexityN(Count);
}
BENCHMARK(BM_ReadFormDescription)
    ->RangeMultiplier(8)
    ->Range(16, 16 << 12)
    ->Complexity(benchmark::oN);
