/*
 * Checks the host's windows from the outside: each test asks something of the host, then reads
 * over the test's own X connection what the X server and the window manager made of it. Bounds,
 * window properties and states seen there are compared with the request and with what the host
 * itself reports, such as its frame extents and resize events. A window manager acts in its own
 * time, so most checks poll with WaitUntil instead of looking once. The last tests run with no
 * window manager, and in one of them the test takes that part itself.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <unistd.h>

#include "HostTest.h"

namespace sdltest {
namespace {

using namespace winsys;

// The client area that is left once the frame is taken off the outer bounds: {300, 200, 700, 500}
// with margins of 5 left, 20 top, 5 right and 5 bottom gives {305, 220, 695, 495}.
Rect Inside(Rect outer, Margins frame) {
    return {outer.Left + frame.left, outer.Top + frame.top, outer.Right - frame.right,
            outer.Bottom - frame.bottom};
}

// Reads the extents from the window manager's own property, as a second opinion on what the host
// says. A property that is absent or of the wrong length gives -1 on all sides, so that it cannot
// pass for a window with an empty frame.
Margins NetFrameExtents(const XDisplay& x, XWindow client) {
    const auto items = x.Longs(client, "_NET_FRAME_EXTENTS", "CARDINAL");
    if (items.size() != 4) {
        return {-1, -1, -1, -1};
    }
    // left, right, top, bottom
    return {static_cast<std::int32_t>(items[0]), static_cast<std::int32_t>(items[2]),
            static_cast<std::int32_t>(items[1]), static_cast<std::int32_t>(items[3])};
}

TEST_F(ManagedHostTest, FrameOpensAtTheRequestedOuterBounds) {
    const auto [window, client] = Open("Form1");
    const XWindow frame = x_.FrameOf(client);
    // With no frame FrameOf gives back the client itself, and the checks below would then compare
    // the wrong window.
    ASSERT_NE(frame, client) << "the window manager put no frame around the window";

    EXPECT_TRUE(WaitUntil([&] { return x_.Bounds(frame) == kMainWindow; }))
        << "frame at " << testing::PrintToString(x_.Bounds(frame));
    const Margins extents = host_->FrameExtents(window);
    EXPECT_EQ(extents, NetFrameExtents(x_, client));
    EXPECT_GT(extents.top, 0) << "a title bar has height";
    EXPECT_EQ(x_.Bounds(client), Inside(kMainWindow, extents));
}

// However long a busy window manager takes to answer: the host is given all the patience a test
// can wait for.
TEST_F(ManagedHostTest, ExtentsAreKnownBeforeTheWindowIsShown) {
    // The old host must go first: a second one refuses to start while another lives, and the
    // assignment alone would build the new one before it destroyed the old.
    host_.reset();
    host_ = std::make_unique<SdlHost>(SdlOptions{.framePatience = 30s});
    const HostWindow window = host_->CreateWindow(Params("Hidden"));
    const XWindow client = x_.FindByName("Hidden");
    ASSERT_NE(client, 0u);
    // Gives a window that was shown by mistake the time to appear before the check that it is
    // hidden.
    PumpFor(200ms);
    EXPECT_FALSE(x_.IsShown(client));
    const Margins extents = host_->FrameExtents(window);
    EXPECT_GT(extents.top, 0);
    // The hidden client already has the size that leaves room for the frame, so showing the window
    // need not resize it.
    EXPECT_EQ(x_.Bounds(client).Width(), kMainWindow.Width() - extents.left - extents.right);
    EXPECT_EQ(x_.Bounds(client).Height(), kMainWindow.Height() - extents.top - extents.bottom);
}

// A window manager may tell the frame's extents only after the host gave up waiting for them. A
// host with no patience does not ask, so here they surely come late: once the window is shown.
TEST_F(ManagedHostTest, ExtentsToldLateStillGiveTheFrameTheRequestedOuterBounds) {
    host_.reset();
    host_ = std::make_unique<SdlHost>(SdlOptions{.framePatience = 0ms});
    const Opened opened = Open("Late");
    const XWindow frame = x_.FrameOf(opened.client);
    ASSERT_NE(frame, opened.client) << "the window manager put no frame around the window";

    EXPECT_TRUE(WaitUntil([&] { return x_.Bounds(frame) == kMainWindow; }))
        << "frame at " << testing::PrintToString(x_.Bounds(frame));
    // Read only after the frame has reached its place, since by then the window manager has told
    // its extents.
    const Margins extents = NetFrameExtents(x_, opened.client);
    EXPECT_EQ(host_->FrameExtents(opened.window), extents);
    const Rect inside = Inside(kMainWindow, extents);
    EXPECT_EQ(x_.Bounds(opened.client), inside);
    // The window system was told the client size without the frame; it learns the new one.
    EXPECT_TRUE(SettlesAt(opened, ShowState::Normal, [&](Size size) {
        return size == Size{inside.Width(), inside.Height()};
    }));
}

TEST_F(ManagedHostTest, SetWindowBoundsMovesTheFrameAndSizesTheClient) {
    const auto [window, client] = Open("Form1");
    const XWindow frame = x_.FrameOf(client);
    ASSERT_TRUE(WaitUntil([&] { return x_.Bounds(frame) == kMainWindow; }));
    // Opening the window may have logged resizes of its own, so only growth beyond this count
    // matters.
    const std::size_t reportsBefore = Logged<ResizeEvent>().size();

    // The first bounds are 400 by 300 and the second 600 by 500 at another corner, so position and
    // size both change in the second round.
    for (const Rect outer : {Rect{300, 200, 700, 500}, Rect{50, 60, 650, 560}}) {
        SCOPED_TRACE(testing::PrintToString(outer));
        host_->SetWindowBounds(window, outer);
        EXPECT_TRUE(WaitUntil([&] { return x_.Bounds(frame) == outer; }))
            << "frame at " << testing::PrintToString(x_.Bounds(frame));
        EXPECT_EQ(x_.Bounds(client), Inside(outer, host_->FrameExtents(window)));
    }
    // The size the host was told of is no news to report back.
    PumpFor(200ms);
    EXPECT_EQ(Logged<ResizeEvent>().size(), reportsBefore)
        << testing::PrintToString(Logged<ResizeEvent>());
}

TEST_F(ManagedHostTest, CaptionChangesWhileTheWindowIsShown) {
    const auto [window, client] = Open("Form1");
    // The dot is not ASCII, so the caption arrives intact only if it is passed on as UTF-8.
    host_->SetCaption(window, "Score 3 · Game 2");
    EXPECT_TRUE(WaitUntil([&] { return x_.Text(client, "_NET_WM_NAME") == "Score 3 · Game 2"; }))
        << "the title bar shows \"" << x_.Text(client, "_NET_WM_NAME") << "\"";
}

TEST_F(ManagedHostTest, TaskBarShowsTheTitleAndTheIcon) {
    // The channels of a coloured pixel differ, so swapped ones show. None carries into the next:
    // the largest sum, x + y = 62, gives 0x3E7CBA, which leaves the top byte clear for the alpha
    // added below.
    Surface icon(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Black included: it must come out opaque.
            icon.Row(y)[x] = (x + y) % 3 == 0 ? 0x000000 : 0x10203 * static_cast<Pixel>(x + y);
        }
    }
    HostWindowParams params = Params("Form1");
    // Differs from the caption on purpose: the caption belongs in the window's name, the title in
    // the icon name and the class.
    params.title = "Snake";
    params.icon = &icon;
    const auto [window, client] = Open(params);

    EXPECT_EQ(x_.Text(client, "WM_NAME"), "Form1");
    EXPECT_EQ(x_.Text(client, "_NET_WM_NAME"), "Form1");
    EXPECT_EQ(x_.Text(client, "WM_ICON_NAME"), "Snake");
    EXPECT_EQ(x_.Text(client, "_NET_WM_ICON_NAME"), "Snake");
    EXPECT_EQ(x_.Class(client), (std::pair<std::string, std::string>{"Snake", "Snake"}));

    const auto shown = x_.Longs(client, "_NET_WM_ICON", "CARDINAL");
    // The property holds width, height and then the pixels row by row, here 2 + 1024 = 1026 items.
    ASSERT_EQ(shown.size(), 2u + 32u * 32u);
    EXPECT_EQ(shown[0], 32);
    EXPECT_EQ(shown[1], 32);
    std::vector<std::uint32_t> argb;
    // Xlib hands out 32-bit items as longs, which may be wider; the cast keeps the low 32 bits, so
    // a sign extended from the alpha byte makes no difference.
    for (auto item = shown.begin() + 2; item != shown.end(); ++item) {
        argb.push_back(static_cast<std::uint32_t>(*item));
    }
    // Opaque alpha is put on every pixel: black becomes 0xFF000000 and 0x010203 becomes
    // 0xFF010203.
    std::vector<std::uint32_t> expected;
    for (const Pixel pixel : icon.Pixels()) {
        expected.push_back(0xFF000000u | pixel);
    }
    EXPECT_EQ(argb, expected);
}

// Asks again until the window manager has filled in the list, and returns an empty one if it never
// does. A test that expects an action to be missing must therefore expect another to be present,
// or an empty list would satisfy it.
std::vector<std::string> AllowedActions(HostTest& test, XDisplay& x, XWindow client) {
    std::vector<std::string> actions;
    test.WaitUntil([&] {
        actions = x.Atoms(client, "_NET_WM_ALLOWED_ACTIONS");
        return !actions.empty();
    });
    return actions;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// What the window manager lets the user do with the window is what its frame offers.
TEST_F(ManagedHostTest, SizeableWindowCanBeResizedMaximisedAndMinimised) {
    const auto [window, client] = Open("Sizeable");
    const auto actions = AllowedActions(*this, x_, client);
    for (const char* action :
         {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
          "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE"}) {
        EXPECT_TRUE(Has(actions, action)) << action;
    }
}

TEST_F(ManagedHostTest, FixedWindowCanBeNeitherResizedNorMaximised) {
    HostWindowParams params = Params("Fixed");
    params.sizeable = false;
    const auto [window, client] = Open(params);
    const auto actions = AllowedActions(*this, x_, client);
    EXPECT_FALSE(Has(actions, "_NET_WM_ACTION_RESIZE"));
    EXPECT_FALSE(Has(actions, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    // These two also prove that the list has arrived; the refusals above would hold for an empty
    // one.
    EXPECT_TRUE(Has(actions, "_NET_WM_ACTION_MINIMIZE"));
    EXPECT_TRUE(Has(actions, "_NET_WM_ACTION_CLOSE"));
    // Only the user is kept from resizing: the frame must still end up at the bounds the program
    // asked for.
    const XWindow frame = x_.FrameOf(client);
    EXPECT_TRUE(WaitUntil([&] { return x_.Bounds(frame) == kMainWindow; }))
        << "frame at " << testing::PrintToString(x_.Bounds(frame));
}

// Window managers that draw boxes one by one read them from the Motif hints: functions in the
// second item, decorations in the third.
TEST_F(ManagedHostTest, BoxesLeftOutAreLeftOutOfTheMotifHints) {
    struct Case {
        bool minimizeBox;
        bool maximizeBox;
    };
    // The same box has a different bit in each item: 8 and 16 count among the functions, 32 and 64
    // among the decorations. With only the minimise box left out, the second item has 16 but not
    // 8, and the third 64 but not 32.
    constexpr long kMinimize = 8;
    constexpr long kMaximize = 16;
    constexpr long kMinimizeBox = 32;
    constexpr long kMaximizeBox = 64;
    for (const Case boxes : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "minimize " << boxes.minimizeBox << ", maximize " << boxes.maximizeBox);
        HostWindowParams params = Params("Boxes");
        params.minimizeBox = boxes.minimizeBox;
        params.maximizeBox = boxes.maximizeBox;
        const HostWindow window = host_->CreateWindow(params);
        const auto hints = x_.Longs(x_.FindByName("Boxes"), "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
        // Flags, functions, decorations, input mode and status; the length is asserted because the
        // items are indexed below.
        ASSERT_EQ(hints.size(), 5u);
        EXPECT_EQ((hints[1] & kMinimize) != 0, boxes.minimizeBox);
        EXPECT_EQ((hints[1] & kMaximize) != 0, boxes.maximizeBox);
        EXPECT_EQ((hints[2] & kMinimizeBox) != 0, boxes.minimizeBox);
        EXPECT_EQ((hints[2] & kMaximizeBox) != 0, boxes.maximizeBox);
        // Each round uses the same caption, so this window must be gone before the next search by
        // name.
        host_->DestroyWindow(window);
        x_.Sync();
    }
}

TEST_F(ManagedHostTest, ShowWindowTakesEveryState) {
    const Opened opened = Open("States");
    const auto [window, client] = opened;
    // Taken before the window is maximised, to check that going back to normal restores exactly
    // this size.
    const Size normal{x_.Bounds(client).Width(), x_.Bounds(client).Height()};

    host_->ShowWindow(window, ShowState::Maximized);
    EXPECT_TRUE(WaitUntil([&] {
        return x_.HasNetState(client, "_NET_WM_STATE_MAXIMIZED_VERT") &&
               x_.HasNetState(client, "_NET_WM_STATE_MAXIMIZED_HORZ");
    }));
    EXPECT_TRUE(SettlesAt(opened, ShowState::Maximized,
                          [&](Size size) { return size.width > normal.width; }));

    host_->ShowWindow(window, ShowState::Normal);
    EXPECT_TRUE(WaitUntil([&] { return !x_.HasNetState(client, "_NET_WM_STATE_MAXIMIZED_VERT"); }));
    EXPECT_TRUE(SettlesAt(opened, ShowState::Normal, [&](Size size) { return size == normal; }));

    host_->ShowWindow(window, ShowState::Minimized);
    // WM_STATE is 1 for a normal window, 3 for an iconic one and 0 for one that is withdrawn.
    EXPECT_TRUE(WaitUntil([&] { return x_.WmState(client) == 3; })) << "not iconic";
    host_->ShowWindow(window, ShowState::Normal);
    EXPECT_TRUE(WaitUntil([&] { return x_.WmState(client) == 1 && x_.IsShown(client); }));
    host_->ShowWindow(window, ShowState::Hidden);
    EXPECT_TRUE(WaitUntil([&] { return !x_.IsShown(client); }));

    // A minimised window that is hidden leaves the task bar too.
    host_->ShowWindow(window, ShowState::Minimized);
    EXPECT_TRUE(WaitUntil([&] { return x_.WmState(client) == 3; })) << "not iconic";
    host_->ShowWindow(window, ShowState::Hidden);
    // The client may already be unmapped while iconic, so IsShown could not tell hiding from
    // minimising; the withdrawn state can.
    EXPECT_TRUE(WaitUntil([&] { return x_.WmState(client) == 0; })) << "still in the task bar";
}

TEST_F(ManagedHostTest, ShownMaximisedFromTheStart) {
    const HostWindow window = host_->CreateWindow(Params("Big"));
    host_->ShowWindow(window, ShowState::Maximized);
    XWindow client = 0;
    // The client is looked up anew on each try, and its state is asked for only once it has been
    // found; the check below needs the window found here.
    ASSERT_TRUE(WaitUntil([&] {
        client = x_.FindByName("Big");
        return client != 0 && x_.HasNetState(client, "_NET_WM_STATE_MAXIMIZED_VERT");
    }));
    EXPECT_TRUE(SettlesAt({window, client}, ShowState::Maximized,
                          [](Size size) { return size.width > kMainWindow.Width(); }));
}

TEST_F(ManagedHostTest, DestroyedWindowIsGoneAndItsHandleRefused) {
    const auto [window, client] = Open("Doomed");
    host_->DestroyWindow(window);
    EXPECT_TRUE(WaitUntil([&] { return x_.FindByName("Doomed") == 0; }));
    // A stale handle must raise an error in each of these calls, a second destroy included, and
    // not pass as if the work were done.
    EXPECT_THROW(host_->ShowWindow(window, ShowState::Normal), HostError);
    EXPECT_THROW(host_->FrameExtents(window), HostError);
    EXPECT_THROW(host_->DestroyWindow(window), HostError);
}

TEST_F(NoWindowManager, WindowIsPlacedAsAskedWithNoFrame) {
    const HostWindow window = host_->CreateWindow(Params("Bare"));
    // With nobody to draw a frame the margins are empty, even before the window is shown, so the
    // client takes up the whole outer bounds.
    EXPECT_EQ(host_->FrameExtents(window), Margins{});
    host_->ShowWindow(window, ShowState::Normal);

    const XWindow client = x_.FindByName("Bare");
    ASSERT_NE(client, 0u);
    EXPECT_EQ(x_.FrameOf(client), client);
    EXPECT_EQ(x_.Bounds(client), kMainWindow);
}

// A busy window manager answers the host's first resize only after the host has asked for a
// second: the size that answer tells is one the window is no longer to have, and no news to the
// window system. A size the window is given after the host asked still is. The test plays the
// window manager, and answers when the host has not read its events.
TEST_F(NoWindowManager, AnAnswerToAnEarlierResizeIsNoNews) {
    const Opened opened = Open(Params("Held"), false);
    ASSERT_NE(opened.client, 0u);
    ASSERT_TRUE(x_.HoldWindowRequests()) << "another program manages the windows";
    // Grants held requests until the window has the bounds given, sleeping 10 ms whenever none is
    // waiting, for at most 500 tries or about 5 s of sleep. It must not pump: the host would read
    // the answer to the first resize before it had asked for the second.
    const auto grantUntilAt = [&](Rect outer) {
        for (int tries = 0; tries < 500 && x_.Bounds(opened.client) != outer; ++tries) {
            if (x_.GrantWindowRequests() == 0) {
                usleep(10000);
            }
        }
        return x_.Bounds(opened.client) == outer;
    };
    host_->SetWindowBounds(opened.window, {100, 80, 500, 380});
    ASSERT_TRUE(grantUntilAt({100, 80, 500, 380}));
    host_->SetWindowBounds(opened.window, {60, 40, 660, 540});
    // The host now reads that the window is 400 by 300 while its request for 600 by 500 is still
    // held; a resize wrongly reported would be logged here.
    PumpFor(200ms);
    ASSERT_TRUE(grantUntilAt({60, 40, 660, 540}));
    PumpFor(200ms);
    EXPECT_TRUE(Logged<ResizeEvent>().empty()) << testing::PrintToString(Logged<ResizeEvent>());

    // This size matches neither request, so it must be reported; without this check a host that
    // dropped all resizes would pass.
    x_.Resize(opened.client, 420, 330);
    EXPECT_TRUE(WaitFor<ResizeEvent>([](const ResizeEvent& e) {
        return e.client == Size{420, 330};
    }));
}

}  // namespace
}  // namespace sdltest
