/*
 * Starts a program in a process group of its own, waits for its end and tracks down the processes
 * it leaves. The constructor makes the test process adopt orphans, so a descendant that left the
 * group still turns up in /proc as a child of the test. Running holds the ids of the programs that
 * Program objects still own, and the searches skip them. EndedCleanly joins the two checks: exit
 * code 0, then nothing left behind.
 */
#include "Program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "BoardWatch.h"

extern char** environ;

namespace e2e {
namespace {

using namespace std::chrono_literals;

struct ProcessInfo {
    pid_t pid = 0;
    std::string name;
    pid_t parent = 0;
    pid_t group = 0;
    bool ended = false;  // a zombie, waiting to be reaped
};

// The programs of this process's Program objects still alive: children of the test, but none
// of them left behind by another.
std::set<pid_t>& Running() {
    static std::set<pid_t> running;
    return running;
}

// From /proc/PID/stat: the name is in parentheses and may itself hold spaces and parentheses.
std::optional<ProcessInfo> ReadProcess(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // A process can end between the listing of /proc and this read; it then counts as gone.
    if (!std::getline(file, line)) {
        return std::nullopt;
    }
    const auto open = line.find('(');
    // The last parenthesis closes the name: "42 (a) b) S 1 42" gives the name "a) b", and the
    // state, parent and group are read from what follows.
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return std::nullopt;
    }
    ProcessInfo info;
    info.pid = pid;
    info.name = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    rest >> state >> info.parent >> info.group;
    if (!rest || state == 'X') {
        return std::nullopt;
    }
    info.ended = state == 'Z';
    return info;
}

std::vector<ProcessInfo> AllProcesses() {
    std::vector<ProcessInfo> processes;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // Only entries made up of digits are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        if (auto info = ReadProcess(static_cast<pid_t>(std::stoi(name)))) {
            processes.push_back(*info);
        }
    }
    return processes;
}

// Without an equals sign find returns npos and the whole text is the name, so "DISPLAY=:0" and
// "DISPLAY" both give "DISPLAY".
std::string NameOf(const std::string& setting) {
    return setting.substr(0, setting.find('='));
}

// Starts from the test's own environment and applies the launch's settings in order. "NAME=value"
// replaces a variable and a bare "NAME" removes it. The session bus address is dropped before
// that, so an explicit setting can still supply one.
std::vector<std::string> Environment(const Program::Launch& launch) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (!launch.keepSessionBus && text.starts_with("DBUS_SESSION_BUS_ADDRESS=")) {
            continue;
        }
        variables.push_back(text);
    }
    for (const std::string& setting : launch.environment) {
        std::erase_if(variables, [&](const std::string& variable) {
            return NameOf(variable) == NameOf(setting);
        });
        if (setting.find('=') != std::string::npos) {
            variables.push_back(setting);
        }
    }
    return variables;
}

// Pointers into `strings`, ended by a null pointer, as exec wants them.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

Program::Program(const std::string& path, const Launch& launch) {
    // Orphans of the program come to this process instead of to init.
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        throw std::runtime_error(std::string("cannot become a subreaper: ") + std::strerror(errno));
    }
    std::vector<std::string> variables = Environment(launch);
    std::vector<std::string> arguments{path};
    arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
    // These arrays point into the strings of the two vectors above, which must stay unchanged
    // until posix_spawn has returned.
    const std::vector<char*> envp = Pointers(variables);
    const std::vector<char*> argv = Pointers(arguments);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (!launch.output.empty()) {
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, launch.output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Standard error shares the open file with standard output, so both streams land in it in
        // the order they are written.
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // Group 0 means a new group whose id is the child's own pid; that is what lets kill(-pid_)
    // reach the program and its children.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE}) {
        sigaddset(&signals, signal);
    }
    // Ignored signals and the signal mask are inherited through exec, so both are reset here;
    // otherwise the program would react to signals according to how the test was started.
    posix_spawnattr_setsigdefault(&attributes, &signals);
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    startedAt_ = std::chrono::steady_clock::now();
    const int error =
        posix_spawn(&pid_, path.c_str(), &files, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns its error instead of setting errno. The check waits until the attributes
    // and file actions are released, so they are freed on failure too.
    if (error != 0) {
        throw std::runtime_error("cannot start " + path + ": " + std::strerror(error));
    }
    Running().insert(pid_);
}

Program::~Program() {
    if (!HasExited()) {
        kill(-pid_, SIGKILL);
        WaitForExit(5s);
    }
    // Needed even when the program ended by itself, since its children may have outlived it.
    KillLeftBehind();
}

bool Program::HasExited() {
    if (status_) {
        return true;
    }
    int status = 0;
    // A child can be reaped only once, so the status is kept for later calls. While the program
    // runs, waitpid returns 0 and nothing is stored.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
    }
    return status_.has_value();
}

// Looks at least once, so a limit of 0 ms just asks for the present state. The result is empty
// when the program is still running at the limit.
std::optional<int> Program::WaitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!HasExited() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    return status_;
}

std::vector<std::string> Program::LeftBehind() const {
    std::vector<std::string> found;
    for (const auto& process : AllProcesses()) {
        // Ended processes that merely wait to be reaped do not count as left behind, nor do
        // programs owned by other Program objects.
        if (process.pid == pid_ || process.ended || Running().contains(process.pid)) {
            continue;
        }
        // The group finds children that stayed with the program; the parent finds orphans that
        // moved to another group and were adopted by the test.
        if (process.group == pid_ || process.parent == getpid()) {
            found.push_back(std::to_string(process.pid) + " " + process.name);
        }
    }
    return found;
}

void Program::KillLeftBehind() {
    // From here on the program's own pid is treated like any leftover, so the loop below also
    // reaps it if it is still a child.
    Running().erase(pid_);
    kill(-pid_, SIGKILL);
    // Each orphan adopted is killed and reaped by its own id, so that no other program's end is
    // taken from the Program that waits for it.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Takes several passes: a process just killed may not be ready to reap yet, and its own
    // children are adopted only once it is dead. The loop stops after a pass that finds none, or
    // after five seconds.
    for (;;) {
        bool left = false;
        for (const auto& process : AllProcesses()) {
            if (process.parent == getpid() && !Running().contains(process.pid)) {
                kill(process.pid, SIGKILL);
                waitpid(process.pid, nullptr, WNOHANG);
                left = true;
            }
        }
        if (!left || std::chrono::steady_clock::now() >= deadline) {
            return;
        }
        std::this_thread::sleep_for(5ms);
    }
}

OutputFile::OutputFile() {
    path_ = (std::filesystem::temp_directory_path() / "snake-e2e-output-XXXXXX").string();
    // mkstemp creates the file and writes its real name over the X's in path_. The descriptor is
    // not needed, because the program opens the file by its path.
    const int fd = mkstemp(path_.data());
    if (fd < 0) {
        throw std::runtime_error("cannot make a file for the program's output");
    }
    close(fd);
}

OutputFile::~OutputFile() {
    std::filesystem::remove(path_);
}

std::string OutputFile::Text() const {
    std::ifstream file(path_);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string GameUnderTest() {
    const char* named = std::getenv("SNAKE_PROGRAM");
    // An empty variable counts as unset.
    return named != nullptr && *named != '\0' ? named : SNAKE_EXECUTABLE;
}

// Takes the raw status from waitpid, not an exit code: on Linux 256 reads as "exit code 1" and 9
// as killed by signal 9.
std::string DescribeStatus(int status) {
    if (WIFEXITED(status)) {
        return "exit code " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    }
    return "wait status " + std::to_string(status);
}

::testing::AssertionResult EndedCleanly(Program& program, std::chrono::milliseconds limit) {
    // The limit applies to each of the two waits, so the whole check can take up to about twice as
    // long.
    const auto status = program.WaitForExit(limit);
    if (!status) {
        return ::testing::AssertionFailure() << "the program is still running";
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        return ::testing::AssertionFailure()
               << "the program ended with " << DescribeStatus(*status);
    }
    // Its children may take a moment longer to go.
    std::vector<std::string> left;
    const bool none = WaitUntil(
        [&] {
            // Each poll overwrites the list, so the failure message names what the last look
            // found.
            left = program.LeftBehind();
            return left.empty();
        },
        limit);
    if (!none) {
        return ::testing::AssertionFailure() << "left behind: " << ::testing::PrintToString(left);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace e2e
