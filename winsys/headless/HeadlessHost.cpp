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
    windows_.push_back(std::move(record));
    return static_cast<HostWindow>(windows_.size());
}

HeadlessHost::WindowRecord& HeadlessHost::Record(HostWindow window) {
    const auto index = static_cast<std::size_t>(window);
    if (index == 0 || index > windows_.size()) {
        throw std::invalid_argument("headless host: no such window");
    }
    return windows_[index - 1];
}

const HeadlessHost::WindowRecord& HeadlessHost::Window(HostWindow window) const {
    WindowRecord& record = const_cast<HeadlessHost*>(this)->Record(window);
    CatchUp(record);
    return record;
}

void HeadlessHost::ShowWindow(HostWindow window, ShowState state) {
    WindowRecord& record = Record(window);
    const ShowState before = record.state;
    record.state = state;
    if (state == ShowState::Maximized && before != ShowState::Maximized) {
        Queue(ResizeEvent{window, screen_, ShowState::Maximized});
    }
    // As a window manager does, a window that appears becomes the active one.
    if (before == ShowState::Hidden &&
        (state == ShowState::Normal || state == ShowState::Maximized)) {
        Queue(ActivateEvent{window, true});
    }
}

void HeadlessHost::SetWindowBounds(HostWindow window, Rect outer) {
    Record(window).outer = outer;
}

void HeadlessHost::SetCaption(HostWindow window, std::string_view caption) {
    Record(window).params.caption = caption;
}

Margins HeadlessHost::FrameExtents(HostWindow) const {
    return frame_;
}

void HeadlessHost::Present(HostWindow window, const Surface& surface, Rect dirty) {
    WindowRecord& record = Record(window);
    if (record.source != nullptr && record.source != &surface) {
        CatchUp(record);
    }
    record.source = &surface;
    record.pendingDirty = Union(record.pendingDirty, dirty);
    record.lastDirty = dirty;
    ++record.presentCount;
}

void HeadlessHost::CatchUp(WindowRecord& record) {
    const Surface* source = record.source;
    const Rect dirty = record.pendingDirty;
    record.pendingDirty = {};
    if (source == nullptr || dirty.IsEmpty()) {
        return;
    }
    if (record.presented.Width() != source->Width() ||
        record.presented.Height() != source->Height()) {
        record.presented = *source;
        return;
    }
    for (std::int32_t y = dirty.Top; y < dirty.Bottom; ++y) {
        std::copy(source->Row(y) + dirty.Left, source->Row(y) + dirty.Right,
                  record.presented.Row(y) + dirty.Left);
    }
}

void HeadlessHost::DestroyWindow(HostWindow window) {
    WindowRecord& record = Record(window);
    CatchUp(record);  // the window's pixels go with it
    record.source = nullptr;
    record.destroyed = true;
}

void HeadlessHost::MessageBox(std::string_view caption, std::string_view text, MessageIcon icon) {
    boxes_.push_back({std::string(caption), std::string(text), icon});
}

void HeadlessHost::MessageBoxWithLoop(std::string_view caption, std::string_view text,
                                      MessageIcon icon, const WhileBoxIsUp& whileUp) {
    MessageBox(caption, text, icon);
    for (int turn = 0; turn < boxTurns_; ++turn) {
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
    Queue(ResizeEvent{window, client, state});
}

void HeadlessHost::Mouse(HostWindow window, MouseAction action, Point position,
                         std::int32_t wheel) {
    Queue(MouseEvent{window, action, position, wheel, false});
}

}  // namespace winsys
