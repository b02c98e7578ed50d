#include "snake/winsys/sdl/EndSignals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "snake/winsys/sdl/SdlError.h"

namespace winsys {
namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};

// What the watching thread is told, through the pipe. A record is written in one piece: a pipe
// never splits a write of up to PIPE_BUF bytes, so records from the handler, from forked
// processes and from the program never mix.
enum class Note : std::int32_t { Signal, Forked, ModalBegins, ModalEnds, Stop };
struct Record {
    Note note;
    std::int32_t value;  // the signal, or the forked process
};
static_assert(sizeof(Record) <= PIPE_BUF);

// Read by the signal handler and by forked processes, hence atomics that are free of locks.
std::atomic<int> gWriteEnd{-1};
std::atomic<pid_t> gOwner{0};
std::atomic<bool> gReportForks{false};
std::atomic<pthread_t> gModalThread{};  // whose forks are reported
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free &&
              std::atomic<pthread_t>::is_always_lock_free);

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

// In the child, the thread that called fork() carries on with the same identity.
extern "C" void AfterForkInChild() {
    if (gReportForks.load() && pthread_equal(pthread_self(), gModalThread.load()) != 0) {
        Post({Note::Forked, static_cast<std::int32_t>(getpid())});
    }
}

std::string Reason() {
    return std::strerror(errno);
}

}  // namespace

EndSignals::EndSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    if (gWriteEnd.load() >= 0) {
        throw SdlError("Signals are already watched in this program");
    }
    static std::once_flag forkHandler;
    std::call_once(forkHandler, [] { pthread_atfork(nullptr, nullptr, AfterForkInChild); });

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw SdlError("Cannot watch for signals: " + Reason());
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) {
        const std::string reason = Reason();
        close(readEnd_);
        close(writeEnd_);
        throw SdlError("Cannot watch for signals: " + reason);
    }
    // The handler must never block on a full pipe.
    fcntl(writeEnd_, F_SETFL, fcntl(writeEnd_, F_GETFL) | O_NONBLOCK);
    gOwner.store(getpid());
    gWriteEnd.store(writeEnd_);
    watcher_ = std::thread([this] { Watch(); });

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
    gReportForks.store(false);
    Post({Note::Stop, 0});
    watcher_.join();
    gWriteEnd.store(-1);
    close(writeEnd_);
    close(readEnd_);
    close(wake_);
}

void EndSignals::Drain() {
    eventfd_t count = 0;
    eventfd_read(wake_, &count);
}

void EndSignals::Watch() {
    // Whatever the thread that made this blocks, the signals can be taken here.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kSignals) {
        sigaddset(&signals, signal);
    }
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);

    bool modal = false;
    bool ending = false;
    std::vector<pid_t> forked;
    for (;;) {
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
                eventfd_write(wake_, 1);
                onSignal_();
                if (modal) {
                    ending = true;
                    for (const pid_t child : forked) {
                        kill(child, SIGTERM);
                    }
                }
                break;
            case Note::Forked:
                // Forked while the modal loop was starting; ended at once if a signal came
                // before it did.
                if (modal) {
                    forked.push_back(static_cast<pid_t>(record.value));
                    if (ending) {
                        kill(static_cast<pid_t>(record.value), SIGTERM);
                    }
                }
                break;
            case Note::ModalBegins:
            case Note::ModalEnds:
                modal = record.note == Note::ModalBegins;
                ending = false;
                forked.clear();
                break;
            case Note::Stop:
                return;
        }
    }
}

EndSignals::ForkedModal::ForkedModal(EndSignals&) {
    Post({Note::ModalBegins, 0});
    gModalThread.store(pthread_self());
    gReportForks.store(true);
}

EndSignals::ForkedModal::~ForkedModal() {
    gReportForks.store(false);
    Post({Note::ModalEnds, 0});
}

}  // namespace winsys
