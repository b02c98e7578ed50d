#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "snake/app/Unit1.h"
#include "snake/vcl/Application.h"
#include "snake/winsys/WindowSystem.h"
#include "snake/winsys/headless/HeadlessHost.h"
#include "support/board/ProcessState.h"

using namespace vcl;
using namespace winsys;

namespace {

// Never handed over: what the screen holds of a window until its pixels are presented.
constexpr Pixel kNeverShown = 0xFF00FF;
// The whole picture before the first tick: the board white, 320 x 200 at 40 pixels down, on the
// window's background, the button face.
constexpr Pixel kWhite = 0xFFFFFF;
constexpr Pixel kButtonFace = 0xF0F0F0;
constexpr Rect kBoard{0, 40, 320, 240};

// The headless host, which also keeps what the screen showed after every present, copied at
// that moment: the area handed over on top of what was there, and nothing of the old pixels
// once the window has changed size, as a window surface on the screen is made anew.
class ScreenRecorder final : public Host {
public:
    Millis Now() const override { return inner.Now(); }
    void Wait(std::optional<Millis> until) override { inner.Wait(until); }
    std::optional<HostEvent> NextEvent() override { return inner.NextEvent(); }
    HostWindow CreateWindow(const HostWindowParams& params) override {
        return inner.CreateWindow(params);
    }
    void ShowWindow(HostWindow window, ShowState state) override {
        inner.ShowWindow(window, state);
    }
    void SetWindowBounds(HostWindow window, Rect outer) override {
        inner.SetWindowBounds(window, outer);
    }
    void SetCaption(HostWindow window, std::string_view caption) override {
        inner.SetCaption(window, caption);
    }
    Margins FrameExtents(HostWindow window) const override { return inner.FrameExtents(window); }
    LentPixels Pixels(HostWindow window) override { return inner.Pixels(window); }
    void Present(HostWindow window, Rect dirty) override {
        inner.Present(window, dirty);
        const Surface& memory = inner.Window(window).memory;
        if (screen_.Width() != memory.Width() || screen_.Height() != memory.Height()) {
            screen_.Reset(memory.Width(), memory.Height(), kNeverShown);
        }
        for (std::int32_t y = dirty.Top; y < dirty.Bottom; ++y) {
            std::copy(memory.Row(y) + dirty.Left, memory.Row(y) + dirty.Right,
                      screen_.Row(y) + dirty.Left);
        }
        screens.push_back(screen_);
        clients.push_back(System().GetClientRect(Form1->Handle()));
    }
    void DestroyWindow(HostWindow window) override { inner.DestroyWindow(window); }
    void MessageBox(std::string_view caption, std::string_view text, MessageIcon icon,
                    const WhileBoxIsUp& whileUp) override {
        inner.MessageBox(caption, text, icon, whileUp);
    }

    HeadlessHost inner;
    std::vector<Surface> screens;  // the screen after each present
    std::vector<Rect> clients;     // the window's client area then

private:
    Surface screen_;
};

// Whether the screen shows the whole picture in the client area, naming the first few pixels
// that differ. The scroll bars beside it are the window system's own drawing, checked elsewhere.
::testing::AssertionResult ShowsTheWholePicture(const Surface& screen, const Rect& client) {
    int wrong = 0;
    auto failure = ::testing::AssertionFailure();
    for (std::int32_t y = client.Top; y < client.Bottom; ++y) {
        for (std::int32_t x = client.Left; x < client.Right; ++x) {
            const bool onBoard =
                x >= kBoard.Left && x < kBoard.Right && y >= kBoard.Top && y < kBoard.Bottom;
            const Pixel expected = onBoard ? kWhite : kButtonFace;
            if (screen.At(x, y) != expected && wrong++ < 5) {
                std::ostringstream line;  // each << to the result starts a message of its own
                line << "\n  pixel (" << x << ", " << y << ") is " << std::hex << screen.At(x, y)
                     << ", not " << expected;
                failure << line.str();
            }
        }
    }
    return wrong == 0 ? ::testing::AssertionSuccess() : failure << "\n  " << wrong << " wrong";
}

struct Change {
    std::string name;
    std::function<void(HeadlessHost&, HostWindow)> make;
    Size client;  // what the screen shows of the window afterwards
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

// The main window as it opens: 509 x 385 less a frame of 1, 20, 1, 5.
constexpr Size kOpened{507, 360};

class Frames : public ::testing::TestWithParam<Change> {
protected:
    void SetUp() override {
        testing_support::ResetProcessState();
        auto owned = std::make_unique<ScreenRecorder>();
        recorder_ = owned.get();
        InstallHost(std::move(owned));
        recorder_->inner.SetFrameExtents({1, 20, 1, 5});
        Application->Initialize();
        Application->CreateForm(Form1);
    }

    ScreenRecorder* recorder_ = nullptr;
};

// Every picture that reaches the screen is whole: at start-up, after the host lost the pixels,
// after the user resized the window, and when scroll bars appear.
TEST_P(Frames, NoPictureReachesTheScreenBeforeAllOfItHasPainted) {
    Form1->Show();
    // The host may report the window exposed as soon as it is shown, before anything painted.
    recorder_->inner.Queue(ExposeEvent{recorder_->inner.LastWindow()});
    Application->ProcessMessages();
    const std::size_t before = recorder_->screens.size();
    ASSERT_GT(before, 0u) << "nothing was shown at start-up";

    GetParam().make(recorder_->inner, recorder_->inner.LastWindow());
    Application->ProcessMessages();

    const auto& screens = recorder_->screens;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        EXPECT_TRUE(ShowsTheWholePicture(screens[i], recorder_->clients[i]))
            << "picture " << i + 1 << " of " << screens.size() << ", " << screens[i].Width()
            << " x " << screens[i].Height();
    }
    ASSERT_GT(screens.size(), before) << "nothing was shown again";
    EXPECT_EQ(screens.back().Width(), GetParam().client.width);
    EXPECT_EQ(screens.back().Height(), GetParam().client.height);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Frames,
    ::testing::Values(
        Change{"Exposed", [](HeadlessHost& host, HostWindow w) { host.Queue(ExposeEvent{w}); },
               kOpened},
        Change{"Enlarged",
               [](HeadlessHost& host, HostWindow w) {
                   host.UserResize(w, {640, 480});
               },
               {640, 480}},
        // A drag of the edge: several sizes reported at once, each ending in a new surface.
        Change{"Dragged",
               [](HeadlessHost& host, HostWindow w) {
                   for (const Size size : {Size{520, 370}, Size{540, 380}, Size{560, 390}}) {
                       host.UserResize(w, size);
                   }
                   host.Queue(ExposeEvent{w});
               },
               {560, 390}},
        Change{"Maximised",
               [](HeadlessHost& host, HostWindow w) {
                   host.UserResize(w, {1024, 768}, ShowState::Maximized);
               },
               {1024, 768}},
        // Narrower than the board: a horizontal bar.
        Change{"Narrowed",
               [](HeadlessHost& host, HostWindow w) {
                   host.UserResize(w, {300, 300});
               },
               {300, 300}},
        // Smaller than the board both ways: both bars, each taking room from the other.
        Change{"ShrunkBelowTheBoard",
               [](HeadlessHost& host, HostWindow w) {
                   host.UserResize(w, {300, 200});
                   host.Queue(ExposeEvent{w});
               },
               {300, 200}}),
    [](const ::testing::TestParamInfo<Change>& param) { return param.param.name; });

}  // namespace
