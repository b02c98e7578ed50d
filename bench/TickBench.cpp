#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "snake/board/Snake.h"
#include "snake/vcl/Application.h"
#include "snake/vcl/Form.h"
#include "snake/winsys/Surface.h"
#include "snake/winsys/WindowSystem.h"
#include "snake/winsys/headless/HeadlessHost.h"

// One whole tick through the message loop: the timer message, Step, Draw, the change notice,
// the paint of the board's window and the surface handed to the host.
static void BM_Tick(benchmark::State& State) {
    auto Headless = std::make_unique<winsys::HeadlessHost>();
    winsys::HeadlessHost& Host = *Headless;
    winsys::InstallHost(std::move(Headless));
    std::unique_ptr<vcl::TForm> Form(vcl::CreateForm<vcl::TForm>(nullptr));
    Form->SetBounds(0, 0, 509, 385);
    auto* Board = new TSnake(nullptr);
    Board->SetParent(Form.get());
    Board->SetTop(40);
    Form->Show();
    vcl::Application->ProcessMessages();
    for (auto _ : State) {
        Host.Advance(400);
        vcl::Application->ProcessMessages();
    }
    benchmark::DoNotOptimize(Host.Window(Host.LastWindow()).presentCount);
}
BENCHMARK(BM_Tick);

// The yardstick: one copy of a 320 x 200 picture.
static void BM_CopyPicture(benchmark::State& State) {
    const winsys::Surface Source(320, 200, 0x008000);
    winsys::Surface Target(320, 200, 0);
    for (auto _ : State) {
        std::copy(Source.Pixels().begin(), Source.Pixels().end(), Target.Pixels().begin());
        benchmark::DoNotOptimize(Target.Pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPicture);
