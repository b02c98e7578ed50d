/*
 * Starts Windows programs through the Wine loader and turns what they print into values the tests
 * can check. A game launch is kept in game_ and polled until its X window shows, which sets
 * client_ for the tests' grabs and keys. Queries run a helper under Wine to its end, with its
 * output sent to a file that is then read back and split into names and values. Each output file's
 * path is recorded as it is handed out, so that the end of the test can remove it.
 */
#include "WineGame.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e {

namespace {

std::string WineLoader() {
    const char* named = std::getenv("WINE");
    // An empty WINE counts as unset.
    return named != nullptr && *named != '\0' ? named : "/usr/lib/wine/wine";
}

// Whether the program at `path` is a 32-bit one: its PE header names the i386 machine.
bool Is32Bit(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::uint32_t header = 0;
    std::uint16_t machine = 0;
    // A PE file holds at 0x3c the offset of its header; the machine field follows the header's
    // four-byte signature, hence the 4 added below.
    file.seekg(0x3c);
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    file.seekg(header + 4);
    file.read(reinterpret_cast<char*>(&machine), sizeof machine);
    // A file that is missing or too short leaves the stream failed, and so counts as not 32-bit.
    return file && machine == 0x14c;
}

}  // namespace

std::string WineGameTest::OutputFile(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests that run side by side apart. Asking twice for the
    // same name in one test gives the same path, so a second WindowInfo overwrites the first one's
    // output.
    outputFiles_.push_back(::testing::TempDir() + "wine-e2e-" + std::to_string(getpid()) + "-" +
                           test->name() + "-" + name + ".txt");
    return outputFiles_.back();
}

void WineGameTest::TearDown() {
    if (HasFailure()) {
        return;
    }
    for (const std::string& file : outputFiles_) {
        std::remove(file.c_str());
    }
}

std::string WineGameTest::Output(const std::string& file) const {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<Program> WineGameTest::Wine(const std::vector<std::string>& arguments,
                                            const std::string& output,
                                            const std::vector<std::string>& environment) const {
    return std::make_unique<Program>(WineLoader(),
                                     Program::Launch{arguments, environment, output, true});
}

std::optional<int> WineGameTest::RunWine(const std::vector<std::string>& arguments,
                                         const std::string& output,
                                         const std::vector<std::string>& environment) const {
    std::vector<std::string> argv{WineLoader()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The test's own environment, less what `environment` sets anew.
    std::vector<std::string> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string setting = *variable;
        // The name keeps its equals sign, so that setting "WINE=" does not also drop "WINEDEBUG=".
        const std::string name = setting.substr(0, setting.find('=') + 1);
        if (std::none_of(environment.begin(), environment.end(),
                         [&](const std::string& set) { return set.starts_with(name); })) {
            envp.push_back(setting);
        }
    }
    envp.insert(envp.end(), environment.begin(), environment.end());
    // The pointers lead into the strings' own buffers, so argv and envp must stay unchanged until
    // the spawn; both arrays must end in a null.
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (auto& text : strings) {
            result.push_back(text.data());
        }
        result.push_back(nullptr);
        return result;
    };
    const std::vector<char*> argp = pointers(argv);
    const std::vector<char*> envpp = pointers(envp);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open, so that errors land in the same file as the output.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argp[0], &files, nullptr, argp.data(), envpp.data());
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) {
        return std::nullopt;
    }
    int status = 0;
    // WNOHANG keeps the wait from blocking, so that the patience can run out.
    if (WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, kWinePatience)) {
        return status;
    }
    kill(pid, SIGKILL);
    // Reaps the killed loader, which would otherwise stay a zombie.
    waitpid(pid, &status, 0);
    return std::nullopt;
}

void WineGameTest::StartGame(const std::vector<std::string>& start) {
    std::vector<std::string> arguments = start;
    arguments.push_back(GameUnderTest());
    const std::string output = OutputFile("game");
    game_ = Wine(arguments, output);
    // Through start, or when the 64-bit loader is given a 32-bit program, the program is a
    // process of Wine's own, not the one started here.
    const bool handedOn = WineLoader().ends_with("64") && Is32Bit(GameUnderTest());
    const std::optional<long> pid =
        start.empty() && !handedOn ? std::optional<long>(game_->Pid()) : std::nullopt;
    const bool shown = WaitUntil(
        [&] {
            // An early exit ends the wait at once; the assertion below then fails with Wine's
            // output instead of after the full patience.
            if (game_->HasExited()) {
                return true;
            }
            client_ = x_.FindByName("Form1", pid);
            return client_ != 0 && x_.IsShown(client_);
        },
        kWinePatience);
    ASSERT_TRUE(shown && client_ != 0 && x_.IsShown(client_))
        << "the game's window did not show; Wine said:\n"
        << Output(output);
}

std::map<std::string, std::string> WineGameTest::WindowInfo(
    const std::string& caption, bool mayBeMissing, const std::vector<std::string>& options) {
    const std::string output = OutputFile("info");
    std::vector<std::string> arguments{WINDOW_INFO, caption};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const auto status = RunWine(arguments, output);
    std::map<std::string, std::string> info;
    if (!status || *status != 0) {
        // Exit code 1 is the helper's "no such window"; a timeout, a signal or another code fails
        // the test even when the window may be missing.
        if (mayBeMissing && status && WIFEXITED(*status) && WEXITSTATUS(*status) == 1) {
            return info;
        }
        ADD_FAILURE() << "window_info " << caption << ": "
                      << (status ? DescribeStatus(*status) : "did not end") << "\n"
                      << Output(output);
        return info;
    }
    std::istringstream lines(Output(output));
    for (std::string line; std::getline(lines, line);) {
        // The helper's Windows text output ends its lines in "\r\n", and getline takes only the
        // "\n".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Splits at the first equals sign, so "caption=a=b" gives "a=b" for "caption".
        if (const auto equals = line.find('='); equals != std::string::npos) {
            info[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return info;
}

std::optional<winsys::Rect> ParseRect(const std::string& text) {
    winsys::Rect rect;
    std::istringstream in(text);
    // "0 40 320 280" gives Left 0, Top 40, Right 320, Bottom 280; fewer than four numbers, as in
    // the empty text of a missing entry, give nothing.
    if (!(in >> rect.Left >> rect.Top >> rect.Right >> rect.Bottom)) {
        return std::nullopt;
    }
    return rect;
}

}  // namespace e2e
