// A program that shows the installed board on the real screen, asks the SDL host for nothing
// beyond that, and checks that the host, once gone, left the process as it found it: the
// environment, what SIGPIPE, SIGTERM, SIGHUP and SIGINT do, which signals are blocked, and what a
// child started with fork and exec gets (its environment, its signals, its open files). Exits 0
// when everything is as before; otherwise says what changed and exits 1.
//
//   sdl_leaves_alone            the check
//   sdl_leaves_alone --state    prints the state of the process, as the child does

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "snake/board/Snake.h"
#include "snake/vcl/Application.h"
#include "snake/vcl/Form.h"
#include "snake/winsys/headless/HeadlessHost.h"
#include "snake/winsys/sdl/SdlHost.h"

extern char** environ;

using namespace vcl;

namespace {

constexpr int kSignals[] = {SIGPIPE, SIGTERM, SIGHUP, SIGINT};

// The environment, a variable a line, sorted; each signal's disposition; the blocked signals
// among them; and the open files, by number.
std::string State() {
    std::vector<std::string> lines;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        lines.push_back(std::string("environment ") + *variable);
    }
    std::sort(lines.begin(), lines.end());
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    for (const int signal : kSignals) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        const std::string disposition = action.sa_handler == SIG_DFL   ? "default"
                                        : action.sa_handler == SIG_IGN ? "ignored"
                                                                       : "handled";
        lines.push_back(std::string("signal ") + strsignal(signal) + ": " + disposition +
                        (sigismember(&blocked, signal) == 1 ? ", blocked" : ""));
    }
    if (DIR* files = opendir("/proc/self/fd")) {
        const int listing = dirfd(files);
        std::vector<int> open;
        while (const dirent* entry = readdir(files)) {
            if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != listing) {
                open.push_back(std::atoi(entry->d_name));
            }
        }
        closedir(files);
        std::sort(open.begin(), open.end());
        for (const int file : open) {
            lines.push_back("open file " + std::to_string(file));
        }
    }
    std::string state;
    for (const std::string& line : lines) {
        state += line + "\n";
    }
    return state;
}

// What a child started with fork and exec reports of itself.
std::string ChildState(const char* self) {
    int output[2];
    if (pipe(output) != 0) {
        return "no pipe for the child";
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execl(self, self, "--state", nullptr);
        _exit(127);
    }
    close(output[1]);
    std::string state;
    char buffer[4096];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) {
        state.append(buffer, static_cast<std::size_t>(got));
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state += "the child did not end well\n";
    }
    return state;
}

std::string Everything(const char* self) {
    return State() + "-- a child's:\n" + ChildState(self);
}

// The lines of `after` that `before` does not have, and the other way round.
void Tell(const std::string& before, const std::string& after) {
    std::istringstream was(before);
    std::istringstream is(after);
    std::vector<std::string> old;
    std::vector<std::string> now;
    for (std::string line; std::getline(was, line);) {
        old.push_back(line);
    }
    for (std::string line; std::getline(is, line);) {
        now.push_back(line);
    }
    for (const std::string& line : old) {
        if (std::find(now.begin(), now.end(), line) == now.end()) {
            std::fprintf(stderr, "sdl-leaves-alone: gone: %s\n", line.c_str());
        }
    }
    for (const std::string& line : now) {
        if (std::find(old.begin(), old.end(), line) == old.end()) {
            std::fprintf(stderr, "sdl-leaves-alone: new: %s\n", line.c_str());
        }
    }
}

class TBoardForm : public TForm {
public:
    explicit TBoardForm(TComponent* AOwner) : TForm(AOwner) {
        SetCaption("Board left alone");
        SetBounds(100, 100, 400, 300);
        auto* Board = new TSnake(nullptr);  // its parent, the form, frees it
        Board->SetParent(this);
        Board->SetSpeed(10);
        Board->SetOnGameOver(TNotifyEvent(this, &TBoardForm::BoardGameOver));
    }

private:
    void BoardGameOver(TObject*) { Application->Terminate(); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--state") == 0) {
        std::fputs(State().c_str(), stdout);
        return 0;
    }
    // As a program started from a terminal has them, so that a handler put in their place shows.
    for (const int signal : kSignals) {
        ::signal(signal, SIG_DFL);
    }
    const std::string before = Everything(argv[0]);

    try {
        winsys::InstallSdlHost();
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "sdl-leaves-alone: %s\n", Error.what());
        return 1;
    }
    TBoardForm* Form = nullptr;
    Application->CreateForm(Form);
    Application->Run();
    delete Form;
    // The SDL host goes.
    winsys::InstallHost(std::make_unique<winsys::HeadlessHost>());

    const std::string after = Everything(argv[0]);
    if (after != before) {
        Tell(before, after);
        return 1;
    }
    std::puts("sdl-leaves-alone: the board played a game, and the process is as it was");
    return 0;
}
