/*
 * Runs the window system in a browser page by passing requests to functions of the page and
 * turning the page's numbered events into host events. Wait gives up control until something may
 * be due, NextEvent then fetches and translates, and the window system draws into the buffer that
 * Pixels lends and hands the changed area to Present. State ties these together: its map decides
 * which handles are known, and a window's client size decides how large the next lent buffer is. A
 * window must be created before other calls name it, since an unknown handle throws HostError.
 */
#include "snake/winsys/web/WebHost.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "snake/winsys/WindowSystem.h"
#include "snake/winsys/web/WebKeys.h"

#include <emscripten.h>

// The page's side, in WebPage.js.
extern "C" {
int snake_page_open();
void snake_page_script(char* buffer, int size);
// The delay is in milliseconds, and -1 means no time limit.
void snake_page_wait(double delay, int box, int events);
// Fills in the next event and returns its kind, which is PageEvent::None when no event is left.
int snake_page_next_event(std::int32_t* fields, char* text, int size);
void snake_page_create_window(int id, int left, int top, int right, int bottom, const char* caption,
                              const char* title, const std::int32_t* margins, int maximizeBox);
void snake_page_show_window(int id, int state);
void snake_page_set_bounds(int id, int left, int top, int right, int bottom);
void snake_page_set_caption(int id, const char* caption);
void snake_page_present(int id, const std::uint32_t* pixels, int left, int top, int width,
                        int height);
void snake_page_destroy_window(int id);
int snake_page_show_box(const char* caption, const char* text);
int snake_page_box_is_up(int box);
}

namespace winsys {

namespace {

// The frame the page draws around a client area: a border, and a title bar above.
constexpr Margins kFrame{3, 25, 3, 3};

// What the page tells of an event, as snake_page_next_event writes it.
struct PageEvent {
    // The page writes these as plain numbers, so their order here must match the page's.
    enum Kind : std::int32_t { None, Key, Mouse, Activate, Close, Resize, Expose };
    std::array<std::int32_t, 7> fields{};
    std::array<char, 64> text{};

    Kind kind() const { return static_cast<Kind>(fields[0]); }
    HostWindow window() const { return static_cast<HostWindow>(fields[1]); }
    // Counts from the first value after kind and window: event[0] is fields[2], and the last one
    // is event[4].
    std::int32_t operator[](std::size_t i) const { return fields[i + 2]; }
};

int Id(HostWindow window) {
    return static_cast<int>(window);
}

}  // namespace

struct WebHost::State {
    // The host event of a page's event; nothing for a key the window system has no code for.
    std::optional<HostEvent> Translate(const PageEvent& event) const;
    void Check(HostWindow window) const;

    struct Window {
        Size client;      // as the page holds it: the size of the memory lent next
        Surface picture;  // lent to the window system
    };

    std::map<HostWindow, Window> windows;
    // Raised before use, so the first window is 1 and a destroyed window's number is not given out
    // again by the next creation.
    std::uint32_t lastWindow = 0;
    std::vector<std::uint32_t> rgba;  // the area being presented, as the canvas takes it
};

// Drops an event whose window is no longer in the map, as can happen when the page queued it
// before the window was destroyed. It changes no state itself; NextEvent records the new size of a
// resize.
std::optional<HostEvent> WebHost::State::Translate(const PageEvent& event) const {
    const HostWindow window = event.window();
    if (!windows.contains(window)) {
        return std::nullopt;
    }
    switch (event.kind()) {
        case PageEvent::Key: {
            // The text holds the key's code and its meaning with a line feed between, as in
            // "KeyA", line feed, "a". Without a line feed the whole text is the code and the
            // meaning is empty.
            const std::string_view text(event.text.data());
            const std::size_t split = text.find('\n');
            const std::optional<Word> key = VirtualKeyOf(
                text.substr(0, split),
                split == std::string_view::npos ? std::string_view{} : text.substr(split + 1));
            if (!key) {
                return std::nullopt;
            }
            // One bit for each held modifier, in the order of Modifiers' members, and bit 8 for a
            // repeat: 9 is the first modifier held on a repeated key.
            const std::int32_t flags = event[1];
            return KeyEvent{window, event[0] != 0, *key,
                            Modifiers{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0},
                            (flags & 8) != 0};
        }
        case PageEvent::Mouse:
            // The action is cast as it comes, so the page must number actions as MouseAction does.
            return MouseEvent{window, static_cast<MouseAction>(event[0]), Point{event[1], event[2]},
                              event[3], event[4] != 0};
        case PageEvent::Activate:
            return ActivateEvent{window, event[0] != 0};
        case PageEvent::Close:
            return CloseEvent{window};
        case PageEvent::Resize:
            // Only 2 means maximised; other values count as normal, so a minimised state is not
            // reported from here.
            return ResizeEvent{window, Size{event[0], event[1]},
                               event[2] == 2 ? ShowState::Maximized : ShowState::Normal};
        case PageEvent::Expose:
            return ExposeEvent{window};
        case PageEvent::None:
            break;
    }
    return std::nullopt;
}

void WebHost::State::Check(HostWindow window) const {
    if (!windows.contains(window)) {
        throw HostError::UnknownWindow(window);
    }
}

WebHost::WebHost() : state_(std::make_unique<State>()) {
    if (snake_page_open() == 0) {
        throw HostError::Failed("open the page", "the program runs outside a page");
    }
}

WebHost::~WebHost() {
    for (const auto& [window, unused] : state_->windows) {
        snake_page_destroy_window(Id(window));
    }
}

Millis WebHost::Now() const {
    return static_cast<Millis>(emscripten_get_now());
}

std::string WebHost::ExecutablePath() const {
    // The query and fragment go first, because a slash inside them would mislead the search for
    // the last one: "a/snake.js?x=b/c" gives "snake.js". With no slash, rfind's npos plus 1 is 0
    // and the whole text stays.
    std::array<char, 2048> address{};
    snake_page_script(address.data(), static_cast<int>(address.size()));
    std::string path(address.data());
    path = path.substr(0, path.find_first_of("?#"));
    return path.substr(path.rfind('/') + 1);
}

void WebHost::Wait(std::optional<Millis> until) {
    // A time already past gives 0, not a negative delay, which would mean waiting without limit.
    // Until 1500 at 1200 waits 300; at 1600 it waits 0.
    snake_page_wait(until ? static_cast<double>(std::max<Millis>(*until - Now(), 0)) : -1.0, 0, 1);
}

std::optional<HostEvent> WebHost::NextEvent() {
    PageEvent event;
    // Events that translate to nothing are skipped here, so an empty result means that the page
    // has no more, not that one event was unusable.
    while (snake_page_next_event(event.fields.data(), event.text.data(),
                                 static_cast<int>(event.text.size())) != PageEvent::None) {
        if (std::optional<HostEvent> translated = state_->Translate(event)) {
            // Recorded before the event is handed on, so that a Pixels call made in answer to it
            // already lends a buffer of the new size.
            if (const auto* resize = std::get_if<ResizeEvent>(&*translated)) {
                state_->windows[resize->window].client = resize->client;
            }
            return translated;
        }
    }
    return std::nullopt;
}

HostWindow WebHost::CreateWindow(const HostWindowParams& params) {
    const auto window = static_cast<HostWindow>(++state_->lastWindow);
    const std::array<std::int32_t, 4> margins{kFrame.left, kFrame.top, kFrame.right, kFrame.bottom};
    const Rect& outer = params.bounds;
    snake_page_create_window(Id(window), outer.Left, outer.Top, outer.Right, outer.Bottom,
                             params.caption.c_str(), params.title.c_str(), margins.data(),
                             params.maximizeBox ? 1 : 0);
    // The bounds include the frame, so it is taken off: 306 by 228 outside leaves 300 by 200 for
    // the client area.
    state_->windows[window].client = {outer.Width() - kFrame.left - kFrame.right,
                                      outer.Height() - kFrame.top - kFrame.bottom};
    return window;
}

void WebHost::ShowWindow(HostWindow window, ShowState state) {
    state_->Check(window);
    snake_page_show_window(Id(window), static_cast<int>(state));
}

void WebHost::SetWindowBounds(HostWindow window, Rect outer) {
    state_->Check(window);
    // Set at once, without waiting for a resize event from the page, so the next Pixels call
    // already fits the new bounds.
    state_->windows[window].client = {outer.Width() - kFrame.left - kFrame.right,
                                      outer.Height() - kFrame.top - kFrame.bottom};
    snake_page_set_bounds(Id(window), outer.Left, outer.Top, outer.Right, outer.Bottom);
}

void WebHost::SetCaption(HostWindow window, std::string_view caption) {
    state_->Check(window);
    snake_page_set_caption(Id(window), std::string(caption).c_str());
}

Margins WebHost::FrameExtents(HostWindow window) const {
    state_->Check(window);
    return kFrame;
}

LentPixels WebHost::Pixels(HostWindow window) {
    state_->Check(window);
    State::Window& found = state_->windows[window];
    return LendBuffer(found.picture, found.client);
}

void WebHost::Present(HostWindow window, Rect dirty) {
    state_->Check(window);
    const Surface& surface = state_->windows[window].picture;
    // Cut to the picture last lent, not to the client size, which may have changed since; reading
    // by the client size could run past the picture's rows.
    dirty = Intersect(dirty, {0, 0, surface.Width(), surface.Height()});
    if (dirty.IsEmpty()) {
        return;
    }
    // 0x00RRGGBB to the canvas's bytes R, G, B, A, opaque.
    std::vector<std::uint32_t>& rgba = state_->rgba;
    // Packed without gaps between rows, so the page can take it as an image exactly as wide as the
    // changed area.
    rgba.resize(static_cast<std::size_t>(dirty.Width()) * static_cast<std::size_t>(dirty.Height()));
    std::uint32_t* out = rgba.data();
    for (std::int32_t y = dirty.Top; y < dirty.Bottom; ++y) {
        const std::uint32_t* row = surface.Row(y);
        for (std::int32_t x = dirty.Left; x < dirty.Right; ++x) {
            // WebAssembly stores the low byte first, so red must end up lowest: 0x00112233 becomes
            // 0xFF332211, which lies in memory as 11 22 33 FF.
            const std::uint32_t pixel = row[x];
            *out++ = 0xFF000000u | (pixel & 0x0000FF00u) | ((pixel & 0xFFu) << 16) |
                     ((pixel >> 16) & 0xFFu);
        }
    }
    snake_page_present(Id(window), rgba.data(), dirty.Left, dirty.Top, dirty.Width(),
                       dirty.Height());
}

void WebHost::DestroyWindow(HostWindow window) {
    state_->Check(window);
    state_->windows.erase(window);
    snake_page_destroy_window(Id(window));
}

void WebHost::MessageBox(std::string_view caption, std::string_view text, MessageIcon,
                         const WhileBoxIsUp& whileUp) {
    const int box = snake_page_show_box(std::string(caption).c_str(), std::string(text).c_str());
    for (;;) {
        // Runs before the box is looked at, so the program's windows go on at least once, and once
        // more after the wait in which the box was closed.
        const std::optional<Millis> due = whileUp();
        const double delay = due ? static_cast<double>(std::max<Millis>(*due - Now(), 0)) : -1.0;
        // Asked after whileUp and just before waiting, so a box closed in the meantime ends the
        // loop instead of starting another wait.
        if (snake_page_box_is_up(box) == 0) {
            return;
        }
        snake_page_wait(delay, box, 1);
    }
}

WindowSystem& InstallWebHost() {
    return InstallHost(std::make_unique<WebHost>());
}

}  // namespace winsys
