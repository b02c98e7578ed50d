#include <fstream>
#include <string>
#include <thread>

#include "HostTest.h"

namespace sdltest {
namespace {

using namespace winsys;

// How often this thread has given up the processor: once per sleep, whatever woke it.
long Wakeups() {
    std::ifstream status("/proc/thread-self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
            return std::stol(line.substr(line.find(':') + 1));
        }
    }
    return -1;
}

// Types a key after a moment, from a process of its own, while the host waits.
int TypeSoon() {
    XDisplay x;
    std::this_thread::sleep_for(100ms);
    x.Tap("a");
    return 0;
}

class WaitTest : public ManagedHostTest {
protected:
    void SetUp() override {
        ManagedHostTest::SetUp();
        opened_ = Open("Waiting");
        // Lets what showing the window brought settle: done once 100 ms pass in silence.
        for (int round = 0; round < 30; ++round) {
            const std::size_t logged = log_.size();
            host_->Wait(host_->Now() + 100);
            Pump();
            if (log_.size() == logged) {
                break;
            }
        }
    }

    Opened opened_;
};

TEST_F(WaitTest, ReturnsAtTheDeadlineWithoutWakingUpBefore) {
    const long before = Wakeups();
    const Millis until = host_->Now() + 300;
    host_->Wait(until);
    const Millis returned = host_->Now();
    const long wakeups = Wakeups() - before;

    EXPECT_GE(returned, until);
    EXPECT_LT(returned, until + 2000) << "far too late";
    EXPECT_LT(wakeups, 10) << "a blocked wait sleeps once, a polling one every few ms";
    EXPECT_FALSE(host_->NextEvent().has_value());
}

TEST_F(WaitTest, DeadlineAlreadyPassedReturnsAtOnce) {
    const Millis start = host_->Now();
    host_->Wait(start - 50);
    host_->Wait(start);
    EXPECT_LT(host_->Now() - start, 100);
}

TEST_F(WaitTest, InputEndsTheWaitEarly) {
    for (const bool withDeadline : {true, false}) {
        SCOPED_TRACE(withDeadline ? "with a deadline" : "without one");
        Helper typist(TypeSoon);
        const Millis start = host_->Now();
        host_->Wait(withDeadline ? std::optional<Millis>(start + 20000) : std::nullopt);
        const Millis waited = host_->Now() - start;
        EXPECT_EQ(typist.Join(), 0);

        EXPECT_LT(waited, 10000);
        const auto key = WaitFor<KeyEvent>([](const KeyEvent& e) { return e.down; }, 1s);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->key, 'A');
        ASSERT_TRUE(WaitFor<KeyEvent>([](const KeyEvent& e) { return !e.down; }).has_value());
    }
}

}  // namespace
}  // namespace sdltest
