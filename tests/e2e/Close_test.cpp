
#include <functional>
#include <string>

#include "GameTest.h"

namespace e2e {
namespace {

struct Closing {
    const char* name;
    std::function<void(XDisplay&, XWindow client)> close;
    bool keepSessionBus;
};

void PrintTo(const Closing& closing, std::ostream* out) {
    *out << closing.name;
}

class CloseTest : public GameTest, public ::testing::WithParamInterface<Closing> {};

// However the window is closed, the game ends with exit code 0 and leaves no process behind:
// none in its process group, and none that detached from it (the test adopts orphans). Without
// a session bus, nothing may start one that outlives the game.
TEST_P(CloseTest, ClosingTheWindowEndsTheGameCleanly) {
    StartGame(GetParam().keepSessionBus);
    ASSERT_TRUE(WaitUntilActive()) << "the game's window never became the active one";
    ASSERT_TRUE(NextLeftAloneStep().has_value()) << "the game is not playing";

    GetParam().close(x_, client_);
    EXPECT_TRUE(EndedCleanly(*game_, kPatience));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CloseTest,
    ::testing::Values(
        // What a task bar's or a pager's Close asks of the window manager.
        Closing{"TaskBar", [](XDisplay& x, XWindow client) { x.RequestClose(client); }, true},
        Closing{"TaskBarWithoutSessionBus",
                [](XDisplay& x, XWindow client) { x.RequestClose(client); }, false},
        // What the window manager sends when the close box is clicked.
        Closing{"CloseBox", [](XDisplay& x, XWindow client) { x.SendDeleteWindow(client); }, true},
        // The window manager's key for closing the active window.
        Closing{"AltF4",
                [](XDisplay& x, XWindow) {
                    x.Key("Alt_L", true);
                    x.Tap("F4");
                    x.Key("Alt_L", false);
                },
                true}),
    [](const ::testing::TestParamInfo<Closing>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace e2e
