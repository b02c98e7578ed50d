#include "Program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

using namespace std::chrono_literals;

struct ProcessInfo {
    pid_t pid = 0;
    std::string name;
    pid_t parent = 0;
    pid_t group = 0;
};

// From /proc/PID/stat: the name is in parentheses and may itself hold spaces and parentheses.
std::optional<ProcessInfo> ReadProcess(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line)) {
        return std::nullopt;
    }
    const auto open = line.find('(');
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
    if (!rest || state == 'Z' || state == 'X') {
        return std::nullopt;
    }
    return info;
}

std::vector<ProcessInfo> AllProcesses() {
    std::vector<ProcessInfo> processes;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        if (auto info = ReadProcess(static_cast<pid_t>(std::stoi(name)))) {
            processes.push_back(*info);
        }
    }
    return processes;
}

std::vector<std::string> Environment(bool keepSessionBus) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (!keepSessionBus && text.starts_with("DBUS_SESSION_BUS_ADDRESS=")) {
            continue;
        }
        variables.push_back(text);
    }
    return variables;
}

}  // namespace

Program::Program(const std::string& path, bool keepSessionBus) {
    // Orphans of the program come to this process instead of to init.
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        throw std::runtime_error(std::string("cannot become a subreaper: ") + std::strerror(errno));
    }
    std::vector<std::string> variables = Environment(keepSessionBus);
    std::vector<char*> envp;
    for (auto& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string argument0 = path;
    char* argv[] = {argument0.data(), nullptr};

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    startedAt_ = std::chrono::steady_clock::now();
    const int error = posix_spawn(&pid_, path.c_str(), nullptr, &attributes, argv, envp.data());
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        throw std::runtime_error("cannot start " + path + ": " + std::strerror(error));
    }
}

Program::~Program() {
    if (!HasExited()) {
        kill(-pid_, SIGKILL);
        WaitForExit(5s);
    }
    KillLeftBehind();
}

bool Program::HasExited() {
    if (status_) {
        return true;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
    }
    return status_.has_value();
}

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
        if (process.pid == pid_) {
            continue;
        }
        if (process.group == pid_ || process.parent == getpid()) {
            found.push_back(std::to_string(process.pid) + " " + process.name);
        }
    }
    return found;
}

void Program::KillLeftBehind() {
    kill(-pid_, SIGKILL);
    for (const auto& process : AllProcesses()) {
        if (process.parent == getpid()) {
            kill(process.pid, SIGKILL);
        }
    }
    // Reap the orphans adopted; each was killed above.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t reaped = waitpid(-1, nullptr, WNOHANG);
        if (reaped < 0) {
            break;
        }
        if (reaped == 0) {
            std::this_thread::sleep_for(5ms);
        }
    }
}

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

}  // namespace e2e
