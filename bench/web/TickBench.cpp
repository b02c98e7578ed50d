// The time a tick takes in the browser's build: the same tick as BM_Tick, through the message
// loop on the headless host, timed under Node. Built twice, with and without Asyncify, to tell
// what Asyncify costs the game's code; both link the web host, so that Asyncify instruments what
// it instruments in the game.
//
//   node --no-experimental-fetch web_tick_bench.js [TICKS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "snake/board/Snake.h"
#include "snake/vcl/Application.h"
#include "snake/vcl/Form.h"
#include "snake/winsys/WindowSystem.h"
#include "snake/winsys/headless/HeadlessHost.h"
#include "snake/winsys/web/WebHost.h"

int main(int argc, char** argv) {
    const long ticks = argc > 1 ? std::atol(argv[1]) : 20000;
    // Never true: it keeps the web host, and the page's wait with it, in the program.
    if (argc > 2) {
        winsys::InstallWebHost();
    }
    auto headless = std::make_unique<winsys::HeadlessHost>();
    winsys::HeadlessHost& host = *headless;
    winsys::InstallHost(std::move(headless));
    std::unique_ptr<vcl::TForm> form(vcl::CreateForm<vcl::TForm>(nullptr));
    form->SetBounds(0, 0, 509, 385);
    auto* board = new TSnake(nullptr);
    board->SetParent(form.get());
    board->SetTop(40);
    form->Show();
    vcl::Application->ProcessMessages();
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < ticks; ++i) {
        host.Advance(400);
        vcl::Application->ProcessMessages();
    }
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    std::printf("%.2f us per tick over %ld ticks, %d presents\n", took.count() / ticks, ticks,
                host.Window(host.LastWindow()).presentCount);
    return 0;
}
