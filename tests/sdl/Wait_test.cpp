#include <thread>

#include "HostTest.h"

namespace sdltest {
namespace {

using namespace winsys;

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

// That the wait sleeps through to the deadline, without waking up on the way, is a figure of
// bench/footprint (wake-ups per tick of the real game): how often a thread wakes up depends on
// the machine's load, which a test does not rule.
TEST_F(WaitTest, ReturnsAtTheDeadline) {
    const Millis until = host_->Now() + 300;
    host_->Wait(until);
    const Millis returned = host_->Now();

    EXPECT_GE(returned, until);
    EXPECT_LT(returned, until + 2000) << "far too late";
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

// A present of many pixels waits for the X server's answer, and the events that arrive before
// it are read with it: they are no longer on the connection, and the wait must not sleep
// through them.
TEST_F(WaitTest, EventsReadWhilePresentingEndTheWait) {
    x_.Tap("a");
    const Surface picture(kMainWindow.Width(), kMainWindow.Height(), 0xFFFFFF);
    host_->Present(opened_.window, picture, Rect{0, 0, picture.Width(), picture.Height()});
    const Millis start = host_->Now();
    host_->Wait(start + 20000);

    EXPECT_LT(host_->Now() - start, 10000) << "slept with the key already read";
    const auto key = WaitFor<KeyEvent>([](const KeyEvent& e) { return e.down; }, 1s);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->key, 'A');
}

// A loop with too much to do never waits: asking it for events still reads the connection now
// and then.
TEST_F(WaitTest, InputReachesALoopThatNeverWaits) {
    x_.Tap("a");
    std::optional<KeyEvent> key;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!key && std::chrono::steady_clock::now() < deadline) {
        if (const auto event = host_->NextEvent()) {
            if (const auto* pressed = std::get_if<KeyEvent>(&*event); pressed && pressed->down) {
                key = *pressed;
            }
        }
        std::this_thread::sleep_for(1ms);  // the work the loop is busy with
    }
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->key, 'A');
}

}  // namespace
}  // namespace sdltest
