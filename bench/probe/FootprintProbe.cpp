// Starts the game, or the bare program it is measured against, once on the current display and
// measures it from outside: the time from start to its window being mapped, and to its first
// complete picture on the screen, then, when asked, the processor time it and the X server use over
// some seconds of play with nothing pressed, and its peak memory just before its window is closed
// as a person would close it.
//
//   footprint_probe PROGRAM PLAY_SECONDS
//
// Prints one line of figures:
//   mapped_ms first_picture_ms start_cpu_ms peak_kb hwm_kb cpu_ticks cpu_ns x_cpu_ns play_ms
//   wakeups exit_code
// where start_cpu_ms is the processor time the program had used by its first picture (which,
// unlike the wall time, a loaded machine does not stretch), peak_kb the largest resident size
// over its whole life (from wait4), hwm_kb its VmHWM just before its window was closed, x_cpu_ns
// the processor time of the X server over the play (the display should be one of the program's
// own, so that the server works for nobody else) and wakeups how often the program's main
// thread, which runs its event loop, gave up the processor over the play: once for every sleep,
// whatever woke it.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "x11/XDisplay.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using x11test::XDisplay;
using x11test::XWindow;

constexpr std::uint32_t kButtonFace = 0xF0F0F0;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// A pixel of the 40-pixel strip above the board, and the middle of the board, in the client.
constexpr int kStripX = 400;
constexpr int kStripY = 20;
constexpr int kBoardX = 160;
constexpr int kBoardY = 140;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "footprint_probe: %s\n", message.c_str());
    std::exit(2);
}

// The window that the process `pid` made, once the window manager lists it among its clients:
// one round trip a look, so that looking often takes little from the program.
XWindow FindWindowOf(const XDisplay& x, pid_t pid) {
    for (const long client : x.Longs(x.Root(), "_NET_CLIENT_LIST", "WINDOW")) {
        const auto window = static_cast<XWindow>(client);
        if (x.Longs(window, "_NET_WM_PID", "CARDINAL") == std::vector<long>{pid}) {
            return window;
        }
    }
    return 0;
}

bool Shows(const XDisplay& x, XWindow window, int left, int top, std::uint32_t colour) {
    return x.Grab(window, {left, top, left + 1, top + 1}) == x11test::Pixels{colour};
}

// utime + stime, in clock ticks, of the whole process.
long long CpuTicks(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos) {
        Fail("cannot read /proc/" + std::to_string(pid) + "/stat");
    }
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    // Fields 3 to 13 come before utime (14) and stime (15).
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) {
            utime = std::stoll(field);
        } else if (number == 15) {
            stime = std::stoll(field);
        }
    }
    return utime + stime;
}

// The same in nanoseconds, summed over the process's threads: finer than clock ticks.
long long CpuNanoseconds(pid_t pid) {
    long long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream file(task.path() / "schedstat");
        long long onCpu = 0;
        if (file >> onCpu) {
            total += onCpu;
        }
    }
    return total;
}

// A number from /proc/PID/status, which speaks of the main thread where it speaks of a thread.
long StatusField(pid_t pid, const std::string& name) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::stol(line.substr(name.size() + 1));
        }
    }
    Fail("no " + name + " in /proc/" + std::to_string(pid) + "/status");
}

struct Ended {
    int exitCode = 0;
    long maxRssKilobytes = 0;
};

std::optional<Ended> WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            return Ended{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                         usage.ru_maxrss};
        }
        std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM PLAY_SECONDS\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1];
    const int playSeconds = std::atoi(argv[2]);
    std::optional<XDisplay> opened;
    try {
        opened.emplace();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
    XDisplay& x = *opened;
    const auto server = static_cast<pid_t>(x.ServerPid());
    if (server <= 0) {
        Fail("cannot tell which process the X server is (the display must be a local one)");
    }

    char* arguments[] = {argv[1], nullptr};
    pid_t pid = 0;
    const auto started = Clock::now();
    if (const int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments, environ);
        error != 0) {
        Fail("cannot start " + program + ": " + std::strerror(error));
    }

    // Looks every millisecond: the figure is the first look that shows the picture.
    XWindow client = 0;
    std::optional<double> mapped;
    std::optional<double> firstPicture;
    double startCpuMs = 0;
    const auto deadline = started + 10s;
    while (!firstPicture && Clock::now() < deadline) {
        if (client == 0) {
            client = FindWindowOf(x, pid);
        }
        if (client != 0 && !mapped && x.IsShown(client)) {
            mapped = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        }
        if (client != 0 && Shows(x, client, kStripX, kStripY, kButtonFace) &&
            Shows(x, client, kBoardX, kBoardY, kWhite)) {
            firstPicture =
                std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            mapped = mapped.value_or(*firstPicture);
            startCpuMs = static_cast<double>(CpuNanoseconds(pid)) / 1e6;
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            Fail("the program ended before it showed a picture");
        }
        std::this_thread::sleep_for(1ms);
    }
    if (!firstPicture) {
        kill(pid, SIGKILL);
        Fail("the program showed no picture within 10 s");
    }

    // Play starts once start-up is surely over: after the first tick.
    long long ticks = 0;
    long long nanoseconds = 0;
    long long serverNanoseconds = 0;
    long wakeups = 0;
    double playMs = 0;
    if (playSeconds > 0) {
        std::this_thread::sleep_for(1s);
        const auto playFrom = Clock::now();
        const long long ticksFrom = CpuTicks(pid);
        const long long nanosecondsFrom = CpuNanoseconds(pid);
        const long long serverFrom = CpuNanoseconds(server);
        const long wakeupsFrom = StatusField(pid, "voluntary_ctxt_switches");
        std::this_thread::sleep_for(std::chrono::seconds(playSeconds));
        ticks = CpuTicks(pid) - ticksFrom;
        nanoseconds = CpuNanoseconds(pid) - nanosecondsFrom;
        serverNanoseconds = CpuNanoseconds(server) - serverFrom;
        wakeups = StatusField(pid, "voluntary_ctxt_switches") - wakeupsFrom;
        playMs = std::chrono::duration<double, std::milli>(Clock::now() - playFrom).count();
    }

    const long highWater = StatusField(pid, "VmHWM");
    x.RequestClose(client);
    const auto ended = WaitForExit(pid, 5s);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        Fail("the program did not end when its window was closed");
    }
    std::printf("%.1f %.1f %.1f %ld %ld %lld %lld %lld %.0f %ld %d\n", *mapped, *firstPicture,
                startCpuMs, ended->maxRssKilobytes, highWater, ticks, nanoseconds,
                serverNanoseconds, playMs, wakeups, ended->exitCode);
    return 0;
}
