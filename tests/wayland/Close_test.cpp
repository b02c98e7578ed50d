#include <signal.h>

#include <functional>
#include <string>

#include "WestonTest.h"

namespace waylandtest {
namespace {

class WaylandCloseTest;

struct Closing {
    const char* name;
    std::function<void(WaylandCloseTest&)> close;
};

void PrintTo(const Closing& closing, std::ostream* out) {
    *out << closing.name;
}

class WaylandCloseTest : public WestonTest, public ::testing::WithParamInterface<Closing> {
public:
    // What a person at the screen does.
    void ClickCloseBox() { WestonTest::ClickCloseBox(); }
    // What the desktop does at log-off.
    void Signal(int number) { kill(game_->Pid(), number); }
};

// However the window is closed, the game ends with exit code 0 and leaves no process behind.
TEST_P(WaylandCloseTest, ClosingTheWindowEndsTheGameCleanly) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(watch_->NextLeftAloneStep().has_value()) << "the game is not playing";

    GetParam().close(*this);
    const ::testing::AssertionResult ended = EndedCleanly(*game_, kPatience);
    EXPECT_TRUE(ended) << "the game printed:\n" << ReadFile(Scratch("game"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WaylandCloseTest,
    ::testing::Values(
        Closing{"CloseBox", [](WaylandCloseTest& test) { test.ClickCloseBox(); }},
        // The signal reaches the loop through the wait, which on Wayland is SDL's own.
        Closing{"Sigterm", [](WaylandCloseTest& test) { test.Signal(SIGTERM); }}),
    [](const ::testing::TestParamInfo<Closing>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace waylandtest
