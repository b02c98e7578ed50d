// The web host alone on a page, for the host's suite in headless Chromium (page_test.py): one
// window, and a loop of waits, each with the deadline the page's address asks for, written to the
// page's window.probe with the events the host gave after it.
//   ?wait=MS    each wait until MS milliseconds after it begins (MS may be negative)
//   ?wait=none  each wait with no deadline: only input ends it
#include <optional>
#include <type_traits>
#include <variant>

#include "snake/winsys/web/WebHost.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, HasDeadline, (), {
    return new URLSearchParams(location.search).get('wait') !== 'none';
});
EM_JS(double, Delay, (), {
    return Number(new URLSearchParams(location.search).get('wait'));
});
EM_JS(void, Note, (const char* what, double at, int a, int b, int c, int d), {
    window.probe = window.probe || [];
    // With the page's timer and animation-frame callbacks so far, which the suite counts.
    window.probe.push({what: UTF8ToString(what), at: at, values: [a, b, c, d],
                       callbacks: window.snakeTest ? snakeTest.callbacks : 0});
});
// clang-format on

using namespace winsys;

namespace {

double Time(Millis at) {
    return static_cast<double>(at);
}

void NoteEvent(const HostEvent& event, Millis at) {
    std::visit(
        [at](const auto& e) {
            using Event = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<Event, KeyEvent>) {
                const int modifiers = (e.modifiers.shift ? 1 : 0) | (e.modifiers.ctrl ? 2 : 0) |
                                      (e.modifiers.alt ? 4 : 0);
                Note("key", Time(at), e.down ? 1 : 0, e.key, modifiers, e.repeat ? 1 : 0);
            } else if constexpr (std::is_same_v<Event, MouseEvent>) {
                Note("mouse", Time(at), static_cast<int>(e.action), e.position.X, e.position.Y, 0);
            } else if constexpr (std::is_same_v<Event, ActivateEvent>) {
                Note("activate", Time(at), e.active ? 1 : 0, 0, 0, 0);
            } else {
                Note("other", Time(at), 0, 0, 0, 0);
            }
        },
        event);
}

}  // namespace

int main() {
    WebHost host;
    HostWindowParams params;
    params.bounds = Rect{192, 107, 701, 492};
    params.caption = "Probe";
    params.title = "probe";
    const HostWindow window = host.CreateWindow(params);
    host.ShowWindow(window, ShowState::Normal);
    const bool hasDeadline = HasDeadline() != 0;
    const Millis delay = static_cast<Millis>(Delay());
    for (;;) {
        const Millis begun = host.Now();
        const std::optional<Millis> until =
            hasDeadline ? std::optional<Millis>(begun + delay) : std::nullopt;
        // A page's clock counts milliseconds from its opening: int holds them for weeks.
        Note("wait", Time(begun), until ? static_cast<int>(*until) : -1, 0, 0, 0);
        host.Wait(until);
        const Millis returned = host.Now();
        Note("returned", Time(returned), 0, 0, 0, 0);
        while (const std::optional<HostEvent> event = host.NextEvent()) {
            NoteEvent(*event, returned);
        }
    }
}
