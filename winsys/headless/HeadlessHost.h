#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "snake/winsys/Export.h"
#include "snake/winsys/Host.h"

namespace winsys {

// A host in memory, for tests and for programs without a screen. Its clock moves only when a
// test moves it (or when the loop waits for a timer); input is injected by hand; presented
// pixels and message boxes are kept for inspection. It lends each window a buffer of the
// window's client size, made anew at the ask after the size changed, and keeps what was
// presented apart from it, as a screen would.
class SNAKE_EXPORT HeadlessHost final : public Host {
public:
    struct WindowRecord {
        HostWindowParams params;
        ShowState state = ShowState::Hidden;
        Rect outer;
        Size client;     // the client area as the host holds it; the next lent memory's size
        Surface memory;  // lent to the window system for the client area
        int lendCount = 0;
        Surface presented;     // what the window shows: each present's area, copied then
        int presentCount = 0;  // how many times pixels were handed over
        Rect lastDirty;
        bool destroyed = false;
    };

    struct MessageBoxRecord {
        std::string caption;
        std::string text;
        MessageIcon icon;
    };

    // Clock
    Millis Now() const override { return now_; }
    void Advance(Millis by) { now_ += by; }
    // None, unless a test sets one.
    std::string ExecutablePath() const override { return executablePath_; }

    // With pending input, returns at once; otherwise the clock jumps to `until`. With neither
    // input nor `until`, nothing could ever happen: that is an error, not a hang.
    void Wait(std::optional<Millis> until) override;
    std::optional<HostEvent> NextEvent() override;

    HostWindow CreateWindow(const HostWindowParams& params) override;
    void ShowWindow(HostWindow window, ShowState state) override;
    void SetWindowBounds(HostWindow window, Rect outer) override;
    void SetCaption(HostWindow window, std::string_view caption) override;
    Margins FrameExtents(HostWindow window) const override;
    // Throws HostError::Failed while a test has it refuse (SetLendFailure).
    LentPixels Pixels(HostWindow window) override;
    // Copies `dirty` of the lent memory to what the window shows; throws std::logic_error for
    // an area outside that memory, which the window system never asks for.
    void Present(HostWindow window, Rect dirty) override;
    void DestroyWindow(HostWindow window) override;
    // Records the box; then, as the box's loop, moves the clock and lets the window system go on
    // as many times as SetBoxLoop said (none unless a test says so).
    void MessageBox(std::string_view caption, std::string_view text, MessageIcon icon,
                    const WhileBoxIsUp& whileUp) override;

    // Settings
    void SetFrameExtents(Margins frame) { frame_ = frame; }
    // Lends new memory at every ask, not only after a new size, and frees the old at once, as a
    // platform may: painting into memory lent before is then a use after free that
    // AddressSanitizer reports, and a window system that does not paint everything again shows
    // the new memory's black.
    void SetReplaceAtEveryAsk(bool replace) { replaceAtEveryAsk_ = replace; }
    // With a reason, the host lends no memory, as a platform out of memory does; with none, it
    // lends again.
    void SetLendFailure(std::optional<std::string> reason) { lendFailure_ = std::move(reason); }
    void SetExecutablePath(std::string path) { executablePath_ = std::move(path); }
    // How long a box stays up, in turns of its loop, each `every` ms on the clock.
    void SetBoxLoop(int turns, Millis every) {
        boxTurns_ = turns;
        boxTurnEvery_ = every;
    }

    // Input, queued as the host would report it
    void Queue(HostEvent event) { events_.push_back(std::move(event)); }
    void PressKey(Word key, Modifiers modifiers = {}, bool repeat = false);
    void ReleaseKey(Word key, Modifiers modifiers = {});
    void Activate(HostWindow window, bool active) { Queue(ActivateEvent{window, active}); }
    void RequestClose(HostWindow window) { Queue(CloseEvent{window}); }
    void EndSession() { Queue(EndSessionEvent{}); }
    // The user resizes, maximises or restores the window.
    void UserResize(HostWindow window, Size client, ShowState state = ShowState::Normal);
    void Mouse(HostWindow window, MouseAction action, Point position, std::int32_t wheel = 0);

    // Inspection
    const WindowRecord& Window(HostWindow window) const;
    HostWindow LastWindow() const { return static_cast<HostWindow>(windows_.size()); }
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return boxes_; }

private:
    WindowRecord& Record(HostWindow window);  // a window made and not destroyed
    Size ClientOf(Rect outer) const;

    Millis now_ = 0;
    std::string executablePath_;
    int boxTurns_ = 0;
    Millis boxTurnEvery_ = 0;
    Margins frame_;
    bool replaceAtEveryAsk_ = false;
    std::optional<std::string> lendFailure_;
    Size screen_{1024, 768};  // what a maximised window fills
    std::deque<HostEvent> events_;
    std::vector<WindowRecord> windows_;
    std::vector<MessageBoxRecord> boxes_;
};

}  // namespace winsys
