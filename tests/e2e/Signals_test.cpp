#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "GameTest.h"
#include "XServer.h"

namespace e2e {
namespace {

using testing::HasSubstr;

struct Signal {
    const char* name;
    int number;
};

void PrintTo(const Signal& signal, std::ostream* out) {
    *out << signal.name;
}

// Whether the process has a handler of its own for `signal`: SigCgt in /proc/PID/status.
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("SigCgt:")) {
            const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
            return ((caught >> (signal - 1)) & 1U) != 0;
        }
    }
    return false;
}

// SIGTERM and SIGHUP, as at log-off or shut-down, and SIGINT, Ctrl+C in the terminal the game was
// started from, end the game as its close box does.
class SignalTest : public GameTest, public ::testing::WithParamInterface<Signal> {
protected:
    // Exit code 0, the window gone, no process left behind and nothing said on standard error.
    void ExpectEndedAsAfterAClose() {
        EXPECT_TRUE(EndedCleanly(*game_, kPatience)) << "after " << GetParam().name;
        EXPECT_EQ(x_.FindByName("Form1", game_->Pid()), 0u) << "the window is still there";
        EXPECT_EQ(output_.Text(), "");
    }

    Program::Launch WithOutput() const { return {{}, {}, output_.Path(), true}; }

    OutputFile output_;
};

TEST_P(SignalTest, EndsTheGameAsAClose) {
    StartGame(WithOutput());
    ASSERT_TRUE(WaitUntilActive()) << "the game's window never became the active one";
    ASSERT_TRUE(NextLeftAloneStep().has_value()) << "the game is not playing";

    kill(game_->Pid(), GetParam().number);
    ExpectEndedAsAfterAClose();
}

// From the moment the game watches for the signal, whether its window is up yet or not.
TEST_P(SignalTest, EndsTheGameDuringStartUp) {
    LaunchGame(WithOutput());
    ASSERT_TRUE(WaitUntil([&] {
        return game_->HasExited() || Catches(game_->Pid(), GetParam().number);
    })) << "the game never watched for "
        << GetParam().name;
    ASSERT_FALSE(game_->HasExited()) << DescribeStatus(*game_->WaitForExit(0ms));

    kill(game_->Pid(), GetParam().number);
    ExpectEndedAsAfterAClose();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest,
                         ::testing::Values(Signal{"SIGTERM", SIGTERM}, Signal{"SIGHUP", SIGHUP},
                                           Signal{"SIGINT", SIGINT}),
                         [](const ::testing::TestParamInfo<Signal>& param) {
                             return std::string(param.param.name);
                         });

// The X server going away ends the game at once: an exit code that is not 0 and one line that
// says why, neither the line twice nor a hang. The game runs on a server of the test's own.
TEST(LostDisplay, EndsTheGameAtOnceWithOneLine) {
    XServer server;
    OutputFile output;
    Program game(GameUnderTest(), {{}, {"DISPLAY=" + server.Name()}, output.Path(), true});
    {
        XDisplay x(server.Name().c_str());
        ASSERT_TRUE(WaitUntil([&] {
            if (game.HasExited()) {
                return true;
            }
            const XWindow window = x.FindByName("Form1", game.Pid());
            return window != 0 && x.IsShown(window);
        })) << "the game's window never came on the screen";
        ASSERT_FALSE(game.HasExited()) << DescribeStatus(*game.WaitForExit(0ms));
    }  // the test's own connection goes before the server does

    server.Kill();
    const auto status = game.WaitForExit(kPatience);
    ASSERT_TRUE(status.has_value()) << "the game hangs without its display";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << DescribeStatus(*status);
    const std::string said = output.Text();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_THAT(said, HasSubstr(server.Name())) << "the line does not name the display";
    EXPECT_TRUE(game.LeftBehind().empty()) << testing::PrintToString(game.LeftBehind());
}

}  // namespace
}  // namespace e2e
