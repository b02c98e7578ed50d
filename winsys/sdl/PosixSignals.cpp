#include "snake/winsys/sdl/PosixSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "snake/winsys/HostError.h"

namespace winsys {
namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};

// What the watching thread is told, through the pipe. A record is written in one piece: a pipe
// never splits a write of up to PIPE_BUF bytes, so records from the handler and from the program
// never mix.
enum class Note : std::int32_t { Signal, ModalBegins, ModalEnds, Stop };
struct Record {
    Note note;
    std::int32_t value;  // the signal, or the thread that waits for a modal loop
};
static_assert(sizeof(Record) <= PIPE_BUF);

// Read by the signal handler, hence atomics that are free of locks.
std::atomic<int> gWriteEnd{-1};
std::atomic<pid_t> gOwner{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free);

// How often the processes a modal loop runs in are looked for again, once a signal came while
// it was up: one may be started only after the signal.
constexpr int kModalLookMs = 20;

std::array<struct sigaction, kSignals.size()> gPrevious{};
std::array<bool, kSignals.size()> gHandled{};

// Async-signal-safe: write() only.
void Post(Record record) {
    const int fd = gWriteEnd.load();
    if (fd >= 0) {
        const ssize_t written = write(fd, &record, sizeof record);
        (void)written;  // a full pipe holds thousands of notes; nothing to do about more
    }
}

extern "C" void OnEndSignal(int signal) {
    if (getpid() != gOwner.load()) {
        // A process forked from this one, still running this program's code: the signal
        // ends it, as it would have without the handler.
        ::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    const int saved = errno;
    Post({Note::Signal, signal});
    errno = saved;
}

// The processes that the thread `thread` of this process started and that still run.
std::vector<pid_t> ChildrenOf(pid_t thread) {
    std::ifstream list("/proc/self/task/" + std::to_string(thread) + "/children");
    std::vector<pid_t> children;
    for (pid_t child = 0; list >> child;) {
        children.push_back(child);
    }
    return children;
}

std::string Reason() {
    return std::strerror(errno);
}

}  // namespace

EndSignals::EndSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    if (gWriteEnd.load() >= 0) {
        throw HostError::Failed("watch for signals", "they are already watched in this program");
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw HostError::Failed("watch for signals", Reason());
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    // The handler must never block on a full pipe.
    fcntl(writeEnd_, F_SETFL, fcntl(writeEnd_, F_GETFL) | O_NONBLOCK);
    gOwner.store(getpid());
    gWriteEnd.store(writeEnd_);
    watcher_ = std::thread([this] { Watch(); });
    // Under AddressSanitizer a thread's start allocates: a process forked meanwhile (SDL's message
    // box, a test's helper) would inherit the allocator locked, and hang at its first allocation.
    watching_.wait(false);

    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        gHandled[i] = false;
        if (sigaction(kSignals[i], nullptr, &gPrevious[i]) != 0 ||
            gPrevious[i].sa_handler == SIG_IGN) {
            continue;
        }
        gHandled[i] = sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

EndSignals::~EndSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (gHandled[i]) {
            sigaction(kSignals[i], &gPrevious[i], nullptr);
            gHandled[i] = false;
        }
    }
    Post({Note::Stop, 0});
    watcher_.join();
    gWriteEnd.store(-1);
    close(writeEnd_);
    close(readEnd_);
}

void EndSignals::Watch() {
    // Whatever the thread that made this blocks, the signals can be taken here.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kSignals) {
        sigaddset(&signals, signal);
    }
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    watching_.store(true);
    watching_.notify_one();

    pid_t modal = 0;  // the thread that waits for a modal loop, while one runs
    bool ending = false;
    for (;;) {
        // Once a signal came while a modal loop runs, until it ends, its processes are ended
        // as they come.
        if (modal != 0 && ending) {
            EndModalProcesses(modal);
            pollfd notes{readEnd_, POLLIN, 0};
            if (poll(&notes, 1, kModalLookMs) == 0) {
                continue;
            }
        }
        Record record{};
        const ssize_t got = read(readEnd_, &record, sizeof record);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got != static_cast<ssize_t>(sizeof record)) {
            return;
        }
        switch (record.note) {
            case Note::Signal:
                onSignal_();
                ending = modal != 0;
                break;
            case Note::ModalBegins:
            case Note::ModalEnds:
                modal = record.note == Note::ModalBegins ? record.value : 0;
                ending = false;
                break;
            case Note::Stop:
                return;
        }
    }
}

void EndSignals::EndModalProcesses(pid_t thread) {
    const std::lock_guard lock(modalMutex_);
    for (const pid_t child : ChildrenOf(thread)) {
        if (std::find(beforeModal_.begin(), beforeModal_.end(), child) == beforeModal_.end()) {
            kill(child, SIGTERM);
        }
    }
}

EndSignals::ForkedModal::ForkedModal(EndSignals& signals) {
    const pid_t thread = gettid();
    {
        const std::lock_guard lock(signals.modalMutex_);
        signals.beforeModal_ = ChildrenOf(thread);
    }
    Post({Note::ModalBegins, static_cast<std::int32_t>(thread)});
}

EndSignals::ForkedModal::~ForkedModal() {
    Post({Note::ModalEnds, 0});
}

}  // namespace winsys
