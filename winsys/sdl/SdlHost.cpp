#include "snake/winsys/sdl/SdlHost.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "snake/winsys/RealClock.h"
#include "snake/winsys/WindowSystem.h"
#include "snake/winsys/sdl/PosixSignals.h"
#include "snake/winsys/sdl/SdlKeys.h"
#include "snake/winsys/sdl/SdlScreen.h"
#include "snake/winsys/sdl/X11.h"

namespace winsys {

struct SdlHost::State {
    struct Window {
        HostWindow handle{};
        SDL_Window* sdl = nullptr;
        Rect outer;          // the outer bounds last asked for
        Margins frameGuess;  // the frame the client was last sized for
        Size client;         // last size and state reported or set
        ShowState state = ShowState::Hidden;
        // The last sizes asked for since the window got one that was not asked for.
        std::vector<Size> asked;
        SDL_Surface* surface = nullptr;  // SDL's window surface as last asked for
        // Lent instead of SDL's window surface where that has another layout than 0x00RRGGBB.
        Surface converted;
        // SDL may have made its window surface stale since it was lent: a new size came.
        bool stale = false;
    };

    // How many of the sizes it asked for the host takes for no news.
    static constexpr std::size_t kAskedSizes = 4;

    Window& Find(HostWindow window);
    const Window& Find(HostWindow window) const;
    // Null for a window this host did not make, or destroyed.
    const Window* Lookup(HostWindow window) const;
    void Translate(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_Event& event);
    void SizeClient(Window& window, Size client);
    void ReportSize(HostWindow handle, Window& window);
    void FitFrame(HostWindow handle, Window& window);

    SdlOptions options;
    // A list, not a map: a program has a window or two, and the C++ runtime's tree code would be
    // 128 kB more in memory. Each window keeps its address, which its surface's user data holds.
    std::vector<std::unique_ptr<Window>> windows;
    std::deque<HostEvent> events;
    KeyCodes keys;
    std::uint32_t endSessionEvent = 0;  // the SDL event type a signal is pushed as
    std::unique_ptr<EndSignals> signals;
    bool onX11 = false;        // Xlib is called only then
    std::uint16_t keyMod = 0;  // the modifiers as of the last key event
};

namespace {

Modifiers ModifiersOf(Uint16 mod) {
    return Modifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

ShowState StateOf(SDL_Window* window, bool onX11) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    if ((flags & SDL_WINDOW_MINIMIZED) != 0) {
        return ShowState::Minimized;
    }
    if ((flags & SDL_WINDOW_HIDDEN) != 0) {
        return ShowState::Hidden;
    }
    // SDL takes a maximised window brought back from the task bar for a restored one.
    const bool maximized = (onX11 ? x11::IsMaximized(window) : std::nullopt)
                               .value_or((flags & SDL_WINDOW_MAXIMIZED) != 0);
    return maximized ? ShowState::Maximized : ShowState::Normal;
}

// The frame as SDL has it from the window manager; nothing before it has heard of one.
std::optional<Margins> BordersOf(SDL_Window* window) {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
        top + left + bottom + right == 0) {
        return std::nullopt;
    }
    return Margins{left, top, right, bottom};
}

Size ClientSize(Rect outer, Margins frame) {
    return Size{std::max(1, outer.Width() - frame.left - frame.right),
                std::max(1, outer.Height() - frame.top - frame.bottom)};
}

// The window list shows the icon with every pixel opaque: its pixels carry no alpha. They go to
// SDL already in the layout it keeps icons in, so that it copies them rather than converting
// them with blitters that the program would load for nothing else.
void SetIcon(SDL_Window* window, const Surface& icon) {
    std::vector<Pixel> opaque(icon.Pixels().begin(), icon.Pixels().end());
    for (Pixel& pixel : opaque) {
        pixel |= 0xFF000000;
    }
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
        opaque.data(), icon.Width(), icon.Height(), 32,
        icon.Width() * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_ARGB8888);
    if (image == nullptr) {
        throw HostError::Failed("make the window icon", SdlReason());
    }
    SDL_SetWindowIcon(window, image);
    SDL_FreeSurface(image);
}

Uint32 MessageBoxFlag(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return SDL_MESSAGEBOX_ERROR;
        case MessageIcon::Warning:
            return SDL_MESSAGEBOX_WARNING;
        case MessageIcon::Information:
            break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

// Whether the events queued after a key-up are only more key-ups and then the window's loss of
// the keyboard. Nothing marks the key-ups that SDL makes up for the keys still held as the
// keyboard leaves a window; SDL queues them all at once, right before that loss, while it
// handles the one event that told of it, so by now they are all in its queue.
bool LeadsToFocusLoss(Uint32 windowId) {
    std::array<SDL_Event, 64> next{};
    const int count = SDL_PeepEvents(next.data(), static_cast<int>(next.size()), SDL_PEEKEVENT,
                                     SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < count; ++i) {
        const SDL_Event& event = next[static_cast<std::size_t>(i)];
        if (event.type == SDL_KEYUP && event.key.windowID == windowId) {
            continue;
        }
        return event.type == SDL_WINDOWEVENT && event.window.windowID == windowId &&
               event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    }
    return false;
}

HostWindow WindowOf(Uint32 id) {
    return static_cast<HostWindow>(id);
}

}  // namespace

SdlHost::State::Window& SdlHost::State::Find(HostWindow handle) {
    return const_cast<Window&>(std::as_const(*this).Find(handle));
}

const SdlHost::State::Window& SdlHost::State::Find(HostWindow handle) const {
    const Window* window = Lookup(handle);
    if (window == nullptr) {
        throw HostError::UnknownWindow(handle);
    }
    return *window;
}

const SdlHost::State::Window* SdlHost::State::Lookup(HostWindow handle) const {
    const auto found = std::find_if(windows.begin(), windows.end(), [handle](const auto& window) {
        return window->handle == handle;
    });
    return found == windows.end() ? nullptr : found->get();
}

void SdlHost::State::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            keyMod = event.key.keysym.mod;
            if (!down && LeadsToFocusLoss(event.key.windowID)) {
                break;
            }
            const HostWindow window = WindowOf(event.key.windowID);
            const auto key = keys.Of(event.key);
            if (key && Lookup(window) != nullptr) {
                events.push_back(KeyEvent{window, down, *key, ModifiersOf(event.key.keysym.mod),
                                          event.key.repeat != 0});
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            const HostWindow window = WindowOf(event.motion.windowID);
            if (Lookup(window) != nullptr) {
                events.push_back(
                    MouseEvent{window, MouseAction::Move, Point{event.motion.x, event.motion.y}});
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const HostWindow window = WindowOf(event.button.windowID);
            if (event.button.button == SDL_BUTTON_LEFT && Lookup(window) != nullptr) {
                const auto action =
                    event.type == SDL_MOUSEBUTTONDOWN ? MouseAction::Press : MouseAction::Release;
                events.push_back(MouseEvent{window, action, Point{event.button.x, event.button.y}});
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            const HostWindow window = WindowOf(event.wheel.windowID);
            if (Lookup(window) == nullptr) {
                break;
            }
            const int sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            const Point at{event.wheel.mouseX, event.wheel.mouseY};
            // SDL's modifier state is that after every event pumped so far; the last key
            // event translated tells the state at the time of the turn.
            const bool shift = (keyMod & KMOD_SHIFT) != 0;
            if (event.wheel.y != 0) {
                events.push_back(
                    MouseEvent{window, MouseAction::Wheel, at, sign * event.wheel.y, shift});
            }
            // A sideways wheel turned right scrolls as a wheel turned towards the user with
            // Shift held.
            if (event.wheel.x != 0) {
                events.push_back(
                    MouseEvent{window, MouseAction::Wheel, at, -sign * event.wheel.x, true});
            }
            break;
        }
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event);
            break;
        default:
            if (signals && event.type == endSessionEvent) {
                events.push_back(EndSessionEvent{});
            }
            break;
    }
}

void SdlHost::State::TranslateWindowEvent(const SDL_Event& event) {
    const HostWindow handle = WindowOf(event.window.windowID);
    if (Lookup(handle) == nullptr) {
        return;
    }
    Window& window = Find(handle);
    // SDL tells no event of its own when the window manager tells the frame late.
    FitFrame(handle, window);
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.push_back(ActivateEvent{handle, true});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            events.push_back(ActivateEvent{handle, false});
            break;
        case SDL_WINDOWEVENT_CLOSE:
            events.push_back(CloseEvent{handle});
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The X server lost pixels that SDL's window surface still holds.
            events.push_back(ExposeEvent{handle});
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL shows its window surface no more until it is asked for it again, whether the
            // size is news to the window system or not: the expose has it ask.
            window.stale = true;
            ReportSize(handle, window);
            events.push_back(ExposeEvent{handle});
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            ReportSize(handle, window);
            break;
        default:
            break;
    }
}

void SdlHost::State::SizeClient(Window& window, Size client) {
    window.client = client;
    if (std::find(window.asked.begin(), window.asked.end(), client) == window.asked.end()) {
        window.asked.push_back(client);
        if (window.asked.size() > kAskedSizes) {
            window.asked.erase(window.asked.begin());
        }
    }
    SDL_SetWindowSize(window.sdl, client.width, client.height);
    window.stale = true;
}

void SdlHost::State::ReportSize(HostWindow handle, Window& window) {
    Size client;
    SDL_GetWindowSize(window.sdl, &client.width, &client.height);
    // A window manager may answer a resize after the host has asked for the next one, and SDL
    // takes that answer for the window's size: a size the host asked for is no news, until the
    // window gets one it did not ask for.
    if (std::find(window.asked.begin(), window.asked.end(), client) != window.asked.end()) {
        client = window.client;
    } else if (client != window.client) {
        window.asked.clear();
    }
    const ShowState state = StateOf(window.sdl, onX11);
    if (client != window.client || state != window.state) {
        window.client = client;
        window.state = state;
        events.push_back(ResizeEvent{handle, client, state});
    }
}

void SdlHost::State::FitFrame(HostWindow handle, Window& window) {
    const auto frame = BordersOf(window.sdl);
    if (!frame || *frame == window.frameGuess) {
        return;
    }
    const Size sizedForOldFrame = ClientSize(window.outer, window.frameGuess);
    window.frameGuess = *frame;
    const bool untouched =
        (window.state == ShowState::Normal || window.state == ShowState::Hidden) &&
        window.client == sizedForOldFrame;
    const Size client = ClientSize(window.outer, *frame);
    if (!untouched || client == window.client) {
        return;
    }
    SizeClient(window, client);
    // News to the window system, which sized the window with the frame it was told then.
    events.push_back(ResizeEvent{handle, client, window.state});
}

SdlHost::SdlHost(const SdlOptions& options) : state_(std::make_unique<State>()) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        throw HostError::Failed("open the screen",
                                "it is already in use by another host in this program");
    }
    state_->options = options;
    // SDL would take SIGINT and SIGTERM for itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // An ordinary window: it keeps neither the screen saver nor the compositor away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that activates a window reaches it as well.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    state_->onX11 = OpenScreen(options);

    if (state_->onX11) {
        // Present straight through the X server, not through a hidden OpenGL renderer, which is
        // slower to start and many times larger. Read when the first window surface is made.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        // Elsewhere SDL has no window surface but through a renderer.
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    // Keys only: no text input, no input method.
    SDL_StopTextInput();
    for (Uint32 type : {SDL_TEXTINPUT, SDL_TEXTEDITING, SDL_QUIT, SDL_KEYMAPCHANGED, SDL_DROPFILE,
                        SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE}) {
        SDL_EventState(type, SDL_IGNORE);
    }

    try {
        if (options.lostDisplayEndsTheProgram && state_->onX11) {
            x11::EndAtOnceWhenTheServerIsLost(true);
        }
        // A signal to end reaches the loop as an event of its own, pushed from the thread that
        // watches for signals, which wakes SDL's wait.
        if (options.signalsEndTheSession) {
            state_->endSessionEvent = SDL_RegisterEvents(1);
            if (state_->endSessionEvent == static_cast<Uint32>(-1)) {
                throw HostError::Failed("watch for signals", SdlReason());
            }
            state_->signals = std::make_unique<EndSignals>([type = state_->endSessionEvent] {
                SDL_Event event{};
                event.type = type;
                SDL_PushEvent(&event);
            });
        }
    } catch (...) {
        x11::EndAtOnceWhenTheServerIsLost(false);
        SDL_Quit();
        x11::PutBackErrorHandler();
        throw;
    }
}

SdlHost::~SdlHost() {
    state_->signals.reset();
    for (const auto& window : state_->windows) {
        SDL_DestroyWindow(window->sdl);
    }
    state_->windows.clear();
    x11::EndAtOnceWhenTheServerIsLost(false);
    SDL_Quit();
    x11::PutBackErrorHandler();
}

Millis SdlHost::Now() const {
    return RealNow();
}

std::string SdlHost::ExecutablePath() const {
    // readlink, not std::filesystem: its code lies apart in the C++ runtime, and would bring
    // 128 kB more of it into memory.
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) {
            return {};
        }
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);  // it may have been cut short
    }
}

void SdlHost::Wait(std::optional<Millis> until) {
    SDL_Event event;
    while (state_->events.empty()) {
        int got = 0;
        if (until) {
            const Millis left = *until - Now();
            if (left <= 0) {
                return;
            }
            got = SDL_WaitEventTimeout(&event, static_cast<int>(std::min<Millis>(left, INT_MAX)));
        } else if ((got = SDL_WaitEvent(&event)) == 0) {
            throw HostError::Failed("wait for input", SdlReason());
        }
        if (got == 1) {
            state_->Translate(event);
        }
    }
}

std::optional<HostEvent> SdlHost::NextEvent() {
    SDL_Event event;
    while (state_->events.empty() && SDL_PollEvent(&event) == 1) {
        state_->Translate(event);
    }
    if (state_->events.empty()) {
        return std::nullopt;
    }
    HostEvent next = std::move(state_->events.front());
    state_->events.pop_front();
    return next;
}

HostWindow SdlHost::CreateWindow(const HostWindowParams& params) {
    const Uint32 flags = SDL_WINDOW_HIDDEN | (params.sizeable ? SDL_WINDOW_RESIZABLE : 0);
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> made(
        SDL_CreateWindow(params.caption.c_str(), params.bounds.Left, params.bounds.Top,
                         std::max(1, params.bounds.Width()), std::max(1, params.bounds.Height()),
                         flags),
        SDL_DestroyWindow);
    if (!made) {
        throw HostError::Failed("create the window \"" + params.caption + "\"", SdlReason());
    }
    SDL_Window* sdl = made.get();
    if (state_->onX11) {
        x11::SetTaskBarName(sdl, params.title);
        x11::SetFrameFunctions(sdl, params.sizeable, params.minimizeBox, params.maximizeBox);
    }
    if (params.icon != nullptr && !params.icon->IsEmpty()) {
        SetIcon(sdl, *params.icon);
    }

    // SDL places a new window's frame at the given corner; its size is the client's, so the
    // client is made smaller by the frame that the window manager will put around it.
    State::Window window;
    window.sdl = sdl;
    window.outer = params.bounds;
    const auto frame = state_->onX11 && state_->options.framePatience.count() > 0
                           ? x11::AskFrameExtents(sdl, state_->options.framePatience)
                           : std::nullopt;
    window.frameGuess = frame.value_or(Margins{});
    window.state = ShowState::Hidden;
    state_->SizeClient(window, ClientSize(params.bounds, window.frameGuess));

    window.handle = WindowOf(SDL_GetWindowID(sdl));
    state_->windows.push_back(std::make_unique<State::Window>(std::move(window)));
    made.release();
    return state_->windows.back()->handle;
}

void SdlHost::ShowWindow(HostWindow handle, ShowState state) {
    State::Window& window = state_->Find(handle);
    SDL_Window* sdl = window.sdl;
    switch (state) {
        case ShowState::Hidden:
            SDL_HideWindow(sdl);
            if (state_->onX11) {
                x11::Withdraw(sdl);  // SDL leaves a minimised window it hides in the task bar
            }
            break;
        case ShowState::Normal:
        case ShowState::Maximized: {
            const bool maximize = state == ShowState::Maximized;
            if (maximize) {
                // Asked for before showing, the window appears maximised at once.
                SDL_MaximizeWindow(sdl);
            }
            SDL_ShowWindow(sdl);
            // SDL does nothing while the window manager has yet to carry out a minimise or a
            // maximise asked for just before.
            if (!state_->onX11 || !x11::ShowMaximized(sdl, maximize)) {
                SDL_RestoreWindow(sdl);
                if (maximize) {
                    SDL_MaximizeWindow(sdl);
                }
            }
            break;
        }
        case ShowState::Minimized:
            SDL_ShowWindow(sdl);
            SDL_MinimizeWindow(sdl);
            break;
    }
    // The caller knows the state it asked for; only what the size becomes is news to it.
    window.state = state;
}

void SdlHost::SetWindowBounds(HostWindow handle, Rect outer) {
    State::Window& window = state_->Find(handle);
    window.outer = outer;
    window.frameGuess = FrameExtents(handle);
    state_->SizeClient(window, ClientSize(outer, window.frameGuess));
    // SDL places the client area.
    SDL_SetWindowPosition(window.sdl, outer.Left + window.frameGuess.left,
                          outer.Top + window.frameGuess.top);
}

void SdlHost::SetCaption(HostWindow handle, std::string_view caption) {
    SDL_SetWindowTitle(state_->Find(handle).sdl, std::string(caption).c_str());
}

Margins SdlHost::FrameExtents(HostWindow handle) const {
    const State::Window& window = state_->Find(handle);
    return BordersOf(window.sdl).value_or(window.frameGuess);
}

LentPixels SdlHost::Pixels(HostWindow handle) {
    State::Window& window = state_->Find(handle);
    // The one call that makes SDL's window surface anew, as it does after a new size.
    SDL_Surface* target = SDL_GetWindowSurface(window.sdl);
    if (target == nullptr) {
        throw HostError::Failed("get the window's surface", SdlReason());
    }
    window.surface = target;
    window.stale = false;
    // A surface SDL made anew has no user data, whatever address it got.
    bool replaced = target->userdata != &window;
    target->userdata = &window;
    const bool sameLayout = target->format->format == SDL_PIXELFORMAT_RGB888 &&
                            target->pitch == target->w * static_cast<int>(sizeof(Pixel)) &&
                            !SDL_MUSTLOCK(target);
    if (sameLayout) {
        window.converted = {};
        return {Surface::View(static_cast<Pixel*>(target->pixels), target->w, target->h), replaced};
    }
    return LendBuffer(window.converted, {target->w, target->h}, replaced);
}

void SdlHost::Present(HostWindow handle, Rect dirty) {
    State::Window& window = state_->Find(handle);
    if (window.surface == nullptr || window.stale) {
        // SDL refuses to show the surface it has made stale: the window system asks anew.
        state_->events.push_back(ExposeEvent{handle});
        return;
    }
    SDL_Surface* target = window.surface;
    dirty = Intersect(dirty, {0, 0, target->w, target->h});
    if (dirty.IsEmpty()) {
        return;
    }
    if (!window.converted.IsEmpty()) {
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
            throw HostError::Failed("show the window's picture", SdlReason());
        }
        auto* destination = static_cast<Uint8*>(target->pixels) +
                            static_cast<std::ptrdiff_t>(dirty.Top) * target->pitch +
                            static_cast<std::ptrdiff_t>(dirty.Left) * target->format->BytesPerPixel;
        const int converted =
            SDL_ConvertPixels(dirty.Width(), dirty.Height(), SDL_PIXELFORMAT_RGB888,
                              window.converted.Row(dirty.Top) + dirty.Left,
                              window.converted.Width() * static_cast<int>(sizeof(Pixel)),
                              target->format->format, destination, target->pitch);
        if (SDL_MUSTLOCK(target)) {
            SDL_UnlockSurface(target);
        }
        if (converted != 0) {
            throw HostError::Failed("show the window's picture", SdlReason());
        }
    }
    const SDL_Rect area{dirty.Left, dirty.Top, dirty.Width(), dirty.Height()};
    if (SDL_UpdateWindowSurfaceRects(window.sdl, &area, 1) != 0) {
        throw HostError::Failed("show the window's picture", SdlReason());
    }
}

void SdlHost::DestroyWindow(HostWindow handle) {
    State::Window& window = state_->Find(handle);
    SDL_DestroyWindow(window.sdl);
    std::erase_if(state_->windows, [handle](const auto& each) { return each->handle == handle; });
}

void SdlHost::MessageBox(std::string_view caption, std::string_view text, MessageIcon icon,
                         const WhileBoxIsUp&) {
    const std::string title(caption);
    const std::string message(text);
    // On X11 SDL shows the box from a process of its own and waits for it.
    std::optional<EndSignals::ForkedModal> modal;
    if (state_->signals) {
        modal.emplace(*state_->signals);
    }
    if (SDL_ShowSimpleMessageBox(MessageBoxFlag(icon), title.c_str(), message.c_str(),
                                 SDL_GetKeyboardFocus()) != 0) {
        // No box could be shown (on X11 it needs the core fonts): the message must not be lost.
        std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    }
}

WindowSystem& InstallSdlHost(const SdlOptions& options) {
    return InstallHost(std::make_unique<SdlHost>(options));
}

}  // namespace winsys
