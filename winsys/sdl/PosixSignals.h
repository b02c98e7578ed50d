#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace winsys {

// The signals that ask a program to end: SIGTERM and SIGHUP, which a desktop sends at log-off
// and shut-down, and SIGINT, Ctrl+C in a terminal. While an EndSignals lives, each of them
// becomes a call of `onSignal` on a thread of its own, made with the process's signal handlers
// out of the way: the handler only writes to a pipe, which that thread reads. A signal the
// process was started with ignored (a job in the background, nohup) stays ignored. One at a
// time per process.
//
// A process forked from this one without a new program (SDL's message box on X11) does not
// take the handlers over: these signals end it as they would by default. Nothing else of the
// process changes, and the handlers in force before come back when it goes.
class EndSignals {
public:
    explicit EndSignals(std::function<void()> onSignal);
    ~EndSignals();  // puts back the handlers that were in force before
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Held while the calling thread waits for a modal loop run by a process it forks, such as
    // a message box. A signal that comes meanwhile ends the processes this thread forks while
    // it is held, so that the wait ends and the program can end as asked; the signal's call is
    // made all the same.
    class ForkedModal {
    public:
        explicit ForkedModal(EndSignals& signals);
        ~ForkedModal();
        ForkedModal(const ForkedModal&) = delete;
        ForkedModal& operator=(const ForkedModal&) = delete;
    };

private:
    void Watch();
    // Ends the processes that `thread` started since its modal loop began.
    void EndModalProcesses(pid_t thread);

    std::function<void()> onSignal_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::mutex modalMutex_;
    std::vector<pid_t> beforeModal_;     // the modal thread's processes from before its loop
    std::atomic<bool> watching_{false};  // the watching thread has started
    std::thread watcher_;
};

}  // namespace winsys
