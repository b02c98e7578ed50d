/*
 * Drives an SdlHost on a real X display and watches the result through a separate XDisplay
 * connection. Pump moves the host's events into log_, and WaitUntil alternates pumping, testing a
 * condition and waiting; Open and SettlesAt are built on it. Blocking work goes to a Helper, a
 * forked child that answers with its exit code or through a SharedMoment created before the fork.
 */
#include "HostTest.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <cerrno>
#include <exception>
#include <new>
#include <stdexcept>

namespace winsys {
void PrintTo(const ResizeEvent& event, std::ostream* out) {
    // Indexed by the numeric value of the state, so the order must follow the ShowState enum.
    static constexpr const char* kStates[] = {"hidden", "normal", "maximized", "minimized"};
    *out << "window " << static_cast<std::uint32_t>(event.window) << ": ";
    PrintTo(event.client, out);
    *out << ", " << kStates[static_cast<int>(event.state)];
}
}  // namespace winsys

namespace sdltest {

using namespace winsys;

// After the fork both processes run this body. The child sees pid_ 0, works on its own copy of
// memory and ends in here, so only the parent returns from the constructor.
Helper::Helper(const std::function<int()>& work) : pid_(fork()) {
    if (pid_ == 0) {
        int code = 1;
        try {
            code = work();
        } catch (const std::exception&) {
            code = 1;
        }
        // Skips exit handlers, static destructors and stdio flushing, which would act on state
        // copied from the test process.
        _exit(code);
    }
    if (pid_ < 0) {
        throw std::runtime_error("cannot start a helper process");
    }
}

Helper::~Helper() {
    // Join sets pid_ to 0 once the child is reaped; otherwise this blocks until the work ends.
    if (pid_ > 0) {
        Join();
    }
}

int Helper::Join() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    pid_ = 0;
    // An exit keeps only the low eight bits of the work's result: 3 comes back as 3, but 256 as 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// MAP_SHARED keeps this memory common to both sides of a later fork; a private mapping would hide
// the child's note from the test. sizeof does not evaluate ticks_, which has no value yet.
SharedMoment::SharedMoment()
    : ticks_(static_cast<std::atomic<std::chrono::steady_clock::rep>*>(mmap(
          nullptr, sizeof(*ticks_), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
    if (ticks_ == MAP_FAILED) {
        throw std::runtime_error("cannot share memory with a helper process");
    }
    new (ticks_) std::atomic<std::chrono::steady_clock::rep>(0);
}

SharedMoment::~SharedMoment() {
    munmap(ticks_, sizeof(*ticks_));
}

void SharedMoment::Note() {
    ticks_->store(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::chrono::steady_clock::time_point SharedMoment::Noted() const {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(*ticks_));
}

XWindow ShownWithin(const XDisplay& x, const std::string& caption, int tries) {
    XWindow window = 0;
    for (int round = 0; round < tries && (window == 0 || !x.IsShown(window)); ++round) {
        usleep(20000);
        window = x.FindByName(caption);
    }
    return window != 0 && x.IsShown(window) ? window : 0;
}

bool GoneWithin(const XDisplay& x, const std::string& caption, int tries) {
    for (int round = 0; round < tries; ++round) {
        // Looks before sleeping, so a window already gone costs no delay; 20 tries last about 400
        // ms.
        if (x.FindByName(caption) == 0) {
            return true;
        }
        usleep(20000);
    }
    return false;
}

int CloseBoxWithReturn(const std::string& caption) {
    XDisplay x;
    const XWindow box = ShownWithin(x, caption, kLooksForABox);
    if (box == 0) {
        return 2;
    }
    // Each round activates the box again, in case the keyboard went elsewhere, and takes about 450
    // ms at most: 50 before the key, then 20 looks of 20 ms.
    for (int tries = 0; tries < 5; ++tries) {
        x.Activate(box);
        usleep(50000);
        x.Tap("Return");
        if (GoneWithin(x, caption, 20)) {
            return 0;
        }
    }
    x.RequestClose(box);
    if (!GoneWithin(x, caption, 50)) {
        x.KillClient(box);
    }
    return 3;
}

HostTest::HostTest() : host_(std::make_unique<SdlHost>()) {}

HostTest::~HostTest() {
    // Reset here because members are destroyed only after this body, and the loop below waits for
    // windows that are already closed. Its 250 rounds of 20 ms end after about 5 s.
    host_.reset();
    // The X server gives the next connection the ids of this one's windows. A busy window
    // manager that has not yet seen a window go would take the next test's window for it, and
    // place it where the old one was.
    for (int tries = 0; tries < 250 && !x_.WindowManagerSawClosedWindowsGo(); ++tries) {
        usleep(20000);
    }
}

HostWindowParams HostTest::Params(const std::string& caption, Rect outer) {
    HostWindowParams params;
    params.bounds = outer;
    params.caption = caption;
    params.title = "Snake";
    return params;
}

HostTest::Opened HostTest::Open(const HostWindowParams& params, bool waitForActivation) {
    Opened opened;
    opened.window = host_->CreateWindow(params);
    host_->ShowWindow(opened.window, ShowState::Normal);
    WaitUntil([&] {
        opened.client = x_.FindByName(params.caption);
        return opened.client != 0 && x_.IsShown(opened.client);
    });
    // A window manager that tells its frame only after the host stopped waiting for it has the
    // client sized again: a test starts once the frame has the outer bounds asked for.
    if (opened.client != 0 && x_.HasWindowManager()) {
        EXPECT_TRUE(WaitUntil([&] {
            return x_.Bounds(x_.FrameOf(opened.client)) == params.bounds;
        })) << "frame at "
            << testing::PrintToString(x_.Bounds(x_.FrameOf(opened.client)));
    }
    // Waiting moves next_ past the activation, so a later WaitFor looks for a newer one. Without
    // it, the event stays ahead of next_.
    if (waitForActivation) {
        const auto active = WaitFor<ActivateEvent>(
            [&](const ActivateEvent& e) { return e.window == opened.window && e.active; });
        EXPECT_TRUE(active.has_value()) << "the window never became the active one";
    }
    return opened;
}

LentPixels HostTest::Paint(HostWindow window, const Surface& picture) {
    LentPixels lent = host_->Pixels(window);
    // Clips to the smaller of both sizes and copies row by row, as the two surfaces may differ in
    // width.
    const int width = std::min(picture.Width(), lent.surface.Width());
    for (int y = 0; y < std::min(picture.Height(), lent.surface.Height()); ++y) {
        std::copy(picture.Row(y), picture.Row(y) + width, lent.surface.Row(y));
    }
    return lent;
}

void HostTest::Pump() {
    while (auto event = host_->NextEvent()) {
        log_.push_back(*event);
    }
}

bool HostTest::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Pump();
        // Tested before the deadline, so a condition met during the last wait still counts, and
        // even a zero limit gets one look.
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // Returns at once on input, so this is a ceiling on each round, not a sleep.
        host_->Wait(host_->Now() + 10);
    }
}

bool HostTest::SettlesAt(const Opened& opened, ShowState state,
                         const std::function<bool(Size)>& sizeIsRight) {
    return WaitUntil([&] {
        // Reads the whole log and leaves next_ alone, so events seen here can still be found by
        // WaitFor.
        const auto reports = Logged<ResizeEvent>();
        if (reports.empty() || reports.back().window != opened.window ||
            reports.back().state != state) {
            return false;
        }
        if (state == ShowState::Minimized) {
            return true;
        }
        const Size reported = reports.back().client;
        const Rect shown = x_.Bounds(opened.client);
        return (!sizeIsRight || sizeIsRight(reported)) &&
               reported == Size{shown.Width(), shown.Height()};
    });
}

void ManagedHostTest::SetUp() {
    ASSERT_TRUE(x_.HasWindowManager())
        << "these tests need a window manager: run them through scripts/with-display";
}

void NoWindowManager::SetUp() {
    if (x_.HasWindowManager()) {
        GTEST_SKIP() << "runs on a display without a window manager";
    }
}

}  // namespace sdltest
