#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "snake/winsys/sdl/SdlHost.h"
#include "x11/PrintGeometry.h"
#include "x11/XDisplay.h"

namespace winsys {
// How the tests' failure messages show a size report.
void PrintTo(const ResizeEvent& event, std::ostream* out);
}  // namespace winsys

namespace sdltest {

using x11test::XDisplay;
using x11test::XWindow;

using namespace std::chrono_literals;

// Where the game's main window opens: 509 x 385 at (192, 107).
inline constexpr winsys::Rect kMainWindow{192, 107, 192 + 509, 107 + 385};

// Work done beside the test, by a child process with a connection to the display of its own:
// typing while the host waits, closing a modal box. Its exit code is the work's verdict.
class Helper {
public:
    explicit Helper(const std::function<int()>& work);
    ~Helper();
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    int Join();  // the exit code; -1 when the child died otherwise

private:
    pid_t pid_;
};

// A moment on the steady clock that a helper notes and the test reads: when the helper sent
// what should end the test's wait. The clock is the machine's, the same in every process.
class SharedMoment {
public:
    SharedMoment();
    ~SharedMoment();
    SharedMoment(const SharedMoment&) = delete;
    SharedMoment& operator=(const SharedMoment&) = delete;

    void Note();
    std::chrono::steady_clock::time_point Noted() const;

private:
    std::atomic<std::chrono::steady_clock::rep>* ticks_;  // in memory the helper shares
};

// How long after the moment it should end a wait of the host's may take, by the test's own
// clock: on a busy machine a wait ends well within it; a wait that polls, or that goes by a
// clock of the wrong pace, does not.
inline constexpr auto kWaitLatitude = 1s;

// How many looks, 20 ms apart, a helper takes for a message box to come: a minute. On a busy
// machine the box can take many seconds, and one that comes after the helper gave up would keep
// the test waiting for good.
inline constexpr int kLooksForABox = 3000;

// A window with this caption once it is shown, looking every 20 ms up to `tries` times; 0 when
// none came.
XWindow ShownWithin(const XDisplay& x, const std::string& caption, int tries);
// Whether no window has this caption any more, within `tries` looks 20 ms apart.
bool GoneWithin(const XDisplay& x, const std::string& caption, int tries);
// Finds a message box by its caption and closes it as a person would, with Return: 0 when that
// worked, 2 when no box came. Should Return fail, the box is still closed, so that the test
// fails rather than hangs: 3.
int CloseBoxWithReturn(const std::string& caption);

// A host on the test's display, and the test's own connection to watch and drive it. Every
// wait is a bounded loop that keeps the host's events flowing into a log.
class HostTest : public ::testing::Test {
public:
    struct Opened {
        winsys::HostWindow window{};
        XWindow client = 0;
    };

    HostTest();
    ~HostTest() override;

    static winsys::HostWindowParams Params(const std::string& caption,
                                           winsys::Rect outer = kMainWindow);
    // Creates and shows a window and waits until the X server shows it, under a window manager
    // with its frame at the outer bounds asked for, and, when asked, until it has the keyboard.
    Opened Open(const winsys::HostWindowParams& params, bool waitForActivation = true);
    Opened Open(const std::string& caption) { return Open(Params(caption)); }

    // Paints the part of `picture` that fits into the memory the host lends for the window, as
    // the window system would; what the host said of that memory.
    winsys::LentPixels Paint(winsys::HostWindow window, const winsys::Surface& picture);

    // Takes every event the host has now into the log.
    void Pump();
    // Keeps pumping until `done` holds; false when `limit` passed first.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s);
    // Keeps pumping for a fixed while, after which what has not happened is taken not to happen:
    // an event of the host's own connection may come well after the test's connection saw the
    // cause.
    void PumpFor(std::chrono::milliseconds time) {
        WaitUntil([] { return false; }, time);
    }

    // The next logged event of type E that `match` accepts, waiting for it when need be. Events
    // are taken in order: a later call looks only after the last one found.
    template <class E>
    std::optional<E> WaitFor(const std::function<bool(const E&)>& match = {},
                             std::chrono::milliseconds limit = 5s) {
        std::optional<E> found;
        WaitUntil(
            [&] {
                for (; next_ < log_.size(); ++next_) {
                    const auto* event = std::get_if<E>(&log_[next_]);
                    if (event != nullptr && (!match || match(*event))) {
                        found = *event;
                        ++next_;
                        return true;
                    }
                }
                return false;
            },
            limit);
        return found;
    }

    // Waits until the last size report for the window has `state`, a client size that
    // `sizeIsRight` accepts and, unless minimised, the size the X server shows. A state may be
    // reported before the size that goes with it, and a window manager may set one before the
    // other: only the last report counts.
    bool SettlesAt(const Opened& opened, winsys::ShowState state,
                   const std::function<bool(winsys::Size)>& sizeIsRight = {});

    // Every logged event of type E, waited for or not.
    template <class E>
    std::vector<E> Logged() const {
        std::vector<E> events;
        for (const auto& event : log_) {
            if (const auto* e = std::get_if<E>(&event)) {
                events.push_back(*e);
            }
        }
        return events;
    }

    XDisplay x_;
    std::unique_ptr<winsys::SdlHost> host_;
    std::vector<winsys::HostEvent> log_;
    std::size_t next_ = 0;
};

// The tests that need the window manager that scripts/with-display starts.
class ManagedHostTest : public HostTest {
protected:
    void SetUp() override;
};

// The tests that need a display without a window manager, which has a CTest entry of its own;
// they skip on a display with one.
class NoWindowManager : public HostTest {
protected:
    void SetUp() override;
};

}  // namespace sdltest
