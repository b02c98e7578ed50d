#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "GameTest.h"

namespace e2e {
namespace {

struct NoScreen {
    const char* name;
    std::vector<std::string> environment;
    const char* line;
};

void PrintTo(const NoScreen& screen, std::ostream* out) {
    *out << screen.name;
}

class NoScreenTest : public ::testing::TestWithParam<NoScreen> {};

// With no screen to reach, the game says in one line of its own what it tried, and ends with exit
// code 1: no line of a library underneath it (Wayland's speaks of XDG_RUNTIME_DIR), no window.
TEST_P(NoScreenTest, EndsWithOneLineNamingWhatItTried) {
    OutputFile output;
    std::vector<std::string> environment = GetParam().environment;
    environment.insert(environment.end(), {"XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"});
    Program game(GameUnderTest(), {{}, environment, output.Path(), true});
    const auto status = game.WaitForExit(kPatience);
    ASSERT_TRUE(status.has_value()) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << DescribeStatus(*status);
    EXPECT_EQ(output.Text(),
              std::string("snake: Cannot open the screen: ") + GetParam().line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, NoScreenTest,
    ::testing::Values(
        NoScreen{"DisplayThatDoesNotAnswer",
                 {"DISPLAY=:65000", "WAYLAND_DISPLAY"},
                 "the X display :65000 did not answer; no Wayland compositor (WAYLAND_DISPLAY is "
                 "not set)"},
        NoScreen{"NeitherNamed",
                 {"DISPLAY", "WAYLAND_DISPLAY"},
                 "no X display (DISPLAY is not set); no Wayland compositor (WAYLAND_DISPLAY is "
                 "not set)"}),
    [](const ::testing::TestParamInfo<NoScreen>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace e2e
