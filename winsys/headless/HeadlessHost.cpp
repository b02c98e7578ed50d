/*
 * Plays the platform's part in memory: calls change window records, and whatever the window system
 * should hear of goes into one event queue, which NextEvent empties in the order of arrival. A
 * handle is the record's place in windows_ plus one, so records are never removed, only marked
 * destroyed. Pixels has to come before Present, since it readies the memory, sized by the record's
 * client area, from which Present copies.
 */
#include "snake/winsys/headless/HeadlessHost.h"

#include <algorithm>
#include <stdexcept>

namespace winsys {

void HeadlessHost::Wait(std::optional<Millis> until) {
    if (!events_.empty()) {
        return;
    }
    if (!until) {
        throw std::logic_error("headless host: waiting with no timer and no input would never end");
    }
    // The clock never runs back: at 500, waiting until 480 leaves it at 500.
    now_ = std::max(now_, *until);
}

std::optional<HostEvent> HeadlessHost::NextEvent() {
    if (events_.empty()) {
        return std::nullopt;
    }
    HostEvent event = std::move(events_.front());
    events_.pop_front();
    return event;
}

HostWindow HeadlessHost::CreateWindow(const HostWindowParams& params) {
    WindowRecord record;
    record.params = params;
    record.params.icon = nullptr;  // the caller's pixels need not outlive the call
    record.outer = params.bounds;
    record.client = ClientOf(params.bounds);
    windows_.push_back(std::move(record));
    return static_cast<HostWindow>(windows_.size());
}

Size HeadlessHost::ClientOf(Rect outer) const {
    // A frame wider than the bounds gives 0, not a negative size: width 5 with margins of 4 and 4
    // would otherwise be -3.
    return {std::max(outer.Width() - frame_.left - frame_.right, 0),
            std::max(outer.Height() - frame_.top - frame_.bottom, 0)};
}

// The reference points into windows_, so a later CreateWindow, which may move the records, can
// leave it dangling.
HeadlessHost::WindowRecord& HeadlessHost::Record(HostWindow window) {
    const auto index = static_cast<std::size_t>(window);
    if (index == 0 || index > windows_.size() || windows_[index - 1].destroyed) {
        throw HostError::UnknownWindow(window);
    }
    return windows_[index - 1];
}

// Unlike Record, accepts a destroyed window, so its counts and last picture can still be read.
const HeadlessHost::WindowRecord& HeadlessHost::Window(HostWindow window) const {
    const auto index = static_cast<std::size_t>(window);
    if (index == 0 || index > windows_.size()) {
        throw HostError::UnknownWindow(window);
    }
    return windows_[index - 1];
}

void HeadlessHost::ShowWindow(HostWindow window, ShowState state) {
    WindowRecord& record = Record(window);
    const ShowState before = record.state;
    record.state = state;
    // Only the change to maximised queues a resize. For a hidden window it comes before the
    // activation, so the new size is heard of first.
    if (state == ShowState::Maximized && before != ShowState::Maximized) {
        record.client = screen_;
        Queue(ResizeEvent{window, screen_, ShowState::Maximized});
    }
    // As a window manager does, a window that appears becomes the active one.
    if (before == ShowState::Hidden &&
        (state == ShowState::Normal || state == ShowState::Maximized)) {
        Queue(ActivateEvent{window, true});
    }
}

// Queues no ResizeEvent; the new client size shows at the next Pixels call.
void HeadlessHost::SetWindowBounds(HostWindow window, Rect outer) {
    WindowRecord& record = Record(window);
    record.outer = outer;
    record.client = ClientOf(outer);
}

void HeadlessHost::SetCaption(HostWindow window, std::string_view caption) {
    Record(window).params.caption = caption;
}

// Record is called only for its check, which throws for an unknown or destroyed window; nothing is
// changed through the cast.
Margins HeadlessHost::FrameExtents(HostWindow window) const {
    (void)const_cast<HeadlessHost*>(this)->Record(window);
    return frame_;
}

LentPixels HeadlessHost::Pixels(HostWindow window) {
    WindowRecord& record = Record(window);
    if (lendFailure_) {
        throw HostError::Failed("lend the window's pixels", *lendFailure_);
    }
    // Counted after the refusal above, so lendCount leaves out asks that failed.
    ++record.lendCount;
    return LendBuffer(record.memory, record.client, replaceAtEveryAsk_);
}

void HeadlessHost::Present(HostWindow window, Rect dirty) {
    WindowRecord& record = Record(window);
    const Surface& memory = record.memory;
    // An area inside the memory equals its own intersection with it. With memory 100 wide, a Right
    // of 101 is cut to 100, differs, and throws.
    if (dirty.IsEmpty() || Intersect(dirty, {0, 0, memory.Width(), memory.Height()}) != dirty) {
        throw std::logic_error("headless host: presenting an area outside the lent memory");
    }
    if (record.presented.Width() != memory.Width() ||
        record.presented.Height() != memory.Height()) {
        // A new size shows nothing of the old picture, as a window surface made anew.
        record.presented.Reset(memory.Width(), memory.Height(), 0);
    }
    for (std::int32_t y = dirty.Top; y < dirty.Bottom; ++y) {
        std::copy(memory.Row(y) + dirty.Left, memory.Row(y) + dirty.Right,
                  record.presented.Row(y) + dirty.Left);
    }
    record.lastDirty = dirty;
    ++record.presentCount;
}

void HeadlessHost::DestroyWindow(HostWindow window) {
    WindowRecord& record = Record(window);
    // Frees only the lent memory; the presented picture stays for inspection.
    record.memory = {};
    record.destroyed = true;
}

void HeadlessHost::MessageBox(std::string_view caption, std::string_view text, MessageIcon icon,
                              const WhileBoxIsUp& whileUp) {
    boxes_.push_back({std::string(caption), std::string(text), icon});
    for (int turn = 0; turn < boxTurns_; ++turn) {
        // The clock moves before the callback, so work due by then is found in the same turn: 3
        // turns of 10 ms call it at 10, 20 and 30 ms after the start.
        now_ += boxTurnEvery_;
        whileUp();
    }
}

void HeadlessHost::PressKey(Word key, Modifiers modifiers, bool repeat) {
    Queue(KeyEvent{HostWindow::None, true, key, modifiers, repeat});
}

void HeadlessHost::ReleaseKey(Word key, Modifiers modifiers) {
    Queue(KeyEvent{HostWindow::None, false, key, modifiers, false});
}

void HeadlessHost::UserResize(HostWindow window, Size client, ShowState state) {
    const auto index = static_cast<std::size_t>(window);
    // Minimising keeps the old client size in the record, though the event carries the size passed
    // in.
    if (state != ShowState::Minimized && index > 0 && index <= windows_.size()) {
        windows_[index - 1].client = client;  // a window gone still hears of it: a test's choice
    }
    Queue(ResizeEvent{window, client, state});
}

void HeadlessHost::Mouse(HostWindow window, MouseAction action, Point position,
                         std::int32_t wheel) {
    Queue(MouseEvent{window, action, position, wheel, false});
}

}  // namespace winsys
