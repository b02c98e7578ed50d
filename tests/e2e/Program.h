#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A program under test, started as a child process, in a process group of its own, with the
// signals that end a program at their defaults and none blocked, as from a terminal (a test
// runner may have started the tests with SIGINT ignored). The test
// process adopts whatever the program leaves orphaned (it is a subreaper), so that a daemon the
// program started shows up here even after it detached. The destructor ends and reaps whatever
// is still running, but not the other programs the test started and still holds.
class Program {
public:
    // How the program is started.
    struct Launch {
        std::vector<std::string> arguments;  // after the program's name
        // NAME=VALUE, set on top of the test's own; NAME alone takes the variable away.
        std::vector<std::string> environment;
        std::string output;  // a file for its standard output and error; none: the test's
        // Without it the program starts without DBUS_SESSION_BUS_ADDRESS, as from a session
        // that has no bus.
        bool keepSessionBus = true;
    };

    explicit Program(const std::string& path, bool keepSessionBus = true)
        : Program(path, Launch{{}, {}, {}, keepSessionBus}) {}
    Program(const std::string& path, const Launch& launch);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t Pid() const { return pid_; }
    std::chrono::steady_clock::time_point StartedAt() const { return startedAt_; }

    bool HasExited();
    // The wait status once the program has ended; nothing when `limit` passed first.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);

    // Every other process still in the program's group or orphaned to the test, as
    // "PID NAME"; the program itself is not listed.
    std::vector<std::string> LeftBehind() const;

private:
    void KillLeftBehind();

    pid_t pid_ = -1;
    std::optional<int> status_;
    std::chrono::steady_clock::time_point startedAt_;
};

// A file for a program's standard output and error, read by the test and removed after it.
class OutputFile {
public:
    OutputFile();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& Path() const { return path_; }
    std::string Text() const;

private:
    std::string path_;
};

// The game built here, or the one SNAKE_PROGRAM names: an installed copy, say.
std::string GameUnderTest();

// "exit code N", "killed by signal N", for messages.
std::string DescribeStatus(int status);

// Whether the program ended within `limit` with exit code 0 and then, soon, left no process
// behind: how a game ends after a close.
::testing::AssertionResult EndedCleanly(Program& program, std::chrono::milliseconds limit);

}  // namespace e2e
