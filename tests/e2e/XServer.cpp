#include "XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace e2e {
namespace {

// Reads what Xvfb writes to the pipe once it accepts connections: its display number and a
// line end. Gives up after `limit` milliseconds without news.
std::string ReadDisplayNumber(int fd, int limit) {
    std::string number;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, limit) <= 0) {
            return {};
        }
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n') {
            return number;
        }
        number += c;
    }
}

}  // namespace

XServer::XServer() {
    int ends[2];
    if (pipe(ends) != 0) {
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addclose(&files, ends[0]);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments = {"Xvfb",      "-displayfd", std::to_string(ends[1]),
                                          "-screen",   "0",          "800x600x24",
                                          "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const int error = posix_spawnp(&pid_, "Xvfb", &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(ends[1]);
    if (error != 0) {
        close(ends[0]);
        throw std::runtime_error(std::string("cannot start Xvfb: ") + std::strerror(error));
    }
    const std::string number = ReadDisplayNumber(ends[0], 20000);
    close(ends[0]);
    if (number.empty()) {
        Kill();
        throw std::runtime_error("Xvfb did not start");
    }
    name_ = ":" + number;
}

XServer::~XServer() {
    Kill();
}

// Asked to end, the server cuts every connection and removes its socket and lock file; one
// that does not end in time is killed.
void XServer::Kill() {
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGTERM);
    bool reaped = false;
    for (int tries = 0; tries < 1000 && !reaped; ++tries) {
        reaped = waitpid(pid_, nullptr, WNOHANG) == pid_;
        if (!reaped) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (!reaped) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

}  // namespace e2e
