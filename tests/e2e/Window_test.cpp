#include <algorithm>
#include <string>
#include <vector>

#include "GameTest.h"
#include "support/app/MainIcon.h"

namespace e2e {
namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The frame is measured twice: as the window manager's own frame window, and as the client
// area grown by the frame extents the window manager announces.
TEST_F(GameTest, WindowOpensAtItsPlaceAndSize) {
    StartGame();
    const XWindow frame = x_.FrameOf(client_);
    ASSERT_NE(frame, 0u);
    ASSERT_NE(frame, client_) << "the window manager put no frame around the window";

    EXPECT_TRUE(WaitUntil([&] { return x_.OuterBounds(frame) == kMainWindow; }))
        << "the frame is " << testing::PrintToString(x_.OuterBounds(frame));

    const auto extents =
        x_.Longs(client_, "_NET_FRAME_EXTENTS", "CARDINAL");  // left, right, top, bottom
    ASSERT_EQ(extents.size(), 4u);
    EXPECT_GT(extents[2], extents[0]) << "a title bar is taller than the side of the frame";
    const winsys::Rect client = x_.Bounds(client_);
    const winsys::Rect outer{
        client.Left - static_cast<int>(extents[0]), client.Top - static_cast<int>(extents[2]),
        client.Right + static_cast<int>(extents[1]), client.Bottom + static_cast<int>(extents[3])};
    EXPECT_EQ(outer, kMainWindow);
}

// The title bar shows the caption; the task bar, the window list and the window's class carry
// the application's title, made from the executable's name.
TEST_F(GameTest, WindowCarriesTheCaptionAndTheApplicationTitle) {
    StartGame();
    EXPECT_EQ(x_.Text(client_, "WM_NAME"), "Form1");
    EXPECT_EQ(x_.Text(client_, "_NET_WM_NAME"), "Form1");
    EXPECT_EQ(x_.Text(client_, "WM_ICON_NAME"), "snake");
    EXPECT_EQ(x_.Text(client_, "_NET_WM_ICON_NAME"), "snake");
    EXPECT_EQ(x_.Class(client_), (std::pair<std::string, std::string>{"snake", "snake"}));

    EXPECT_TRUE(testing_support::IsTheMainIcon(x_.Longs(client_, "_NET_WM_ICON", "CARDINAL")));
}

// A sizing border, a system menu with Close, and minimise and maximise boxes.
TEST_F(GameTest, WindowCanBeResizedMinimisedMaximisedAndClosed) {
    StartGame();
    std::vector<std::string> actions;
    ASSERT_TRUE(WaitUntil([&] {
        actions = x_.Atoms(client_, "_NET_WM_ALLOWED_ACTIONS");
        return !actions.empty();
    }));
    for (const char* action :
         {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MINIMIZE",
          "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_CLOSE"}) {
        EXPECT_TRUE(Has(actions, action)) << action;
    }
}

}  // namespace
}  // namespace e2e
