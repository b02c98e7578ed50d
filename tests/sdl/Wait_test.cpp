#include <thread>

#include "HostTest.h"

namespace sdltest {
namespace {

using namespace winsys;

using Clock = std::chrono::steady_clock;

// Types a key after a moment, from a process of its own, while the host waits, and notes when.
int TypeSoon(SharedMoment& typed) {
    XDisplay x;
    std::this_thread::sleep_for(100ms);
    typed.Note();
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
// Timed by the host's clock and by the test's own, so that a host clock of the wrong pace, whose
// wait would agree with it, fails too.
TEST_F(WaitTest, ReturnsAtTheDeadline) {
    const auto begun = Clock::now();
    const Millis until = host_->Now() + 300;
    host_->Wait(until);
    const auto took = Clock::now() - begun;
    const Millis returned = host_->Now();

    EXPECT_GE(returned, until);
    EXPECT_LT(returned, until + 1000) << "far too late";
    // The host's clock counts whole milliseconds: its 300 may be 299 and a little more.
    EXPECT_GE(took, 299ms);
    EXPECT_LT(took, 300ms + kWaitLatitude) << "far too late";
    EXPECT_FALSE(host_->NextEvent().has_value());
}

TEST_F(WaitTest, DeadlineAlreadyPassedReturnsAtOnce) {
    const auto begun = Clock::now();
    const Millis start = host_->Now();
    host_->Wait(start - 50);
    host_->Wait(start);
    EXPECT_LT(host_->Now() - start, 100);
    EXPECT_LT(Clock::now() - begun, 100ms);
}

TEST_F(WaitTest, InputEndsTheWaitEarly) {
    for (const bool withDeadline : {true, false}) {
        SCOPED_TRACE(withDeadline ? "with a deadline" : "without one");
        SharedMoment typed;
        Helper typist([&typed] { return TypeSoon(typed); });
        const Millis start = host_->Now();
        host_->Wait(withDeadline ? std::optional<Millis>(start + 20000) : std::nullopt);
        const Millis waited = host_->Now() - start;
        const auto returned = Clock::now();
        EXPECT_EQ(typist.Join(), 0);

        EXPECT_LT(waited, 10000);
        EXPECT_LT(returned - typed.Noted(), kWaitLatitude) << "the key did not end the wait";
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
    const LentPixels lent =
        Paint(opened_.window, Surface(kMainWindow.Width(), kMainWindow.Height(), 0xFFFFFF));
    host_->Present(opened_.window, Rect{0, 0, lent.surface.Width(), lent.surface.Height()});
    const auto begun = Clock::now();
    const Millis start = host_->Now();
    host_->Wait(start + 20000);

    EXPECT_LT(host_->Now() - start, 10000) << "slept with the key already read";
    EXPECT_LT(Clock::now() - begun, kWaitLatitude) << "slept with the key already read";
    const auto key = WaitFor<KeyEvent>([](const KeyEvent& e) { return e.down; }, 1s);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->key, 'A');
}

// A loop with too much to do never waits: asking it for events still reads the connection now
// and then.
TEST_F(WaitTest, InputReachesALoopThatNeverWaits) {
    x_.Tap("a");
    std::optional<KeyEvent> key;
    const auto deadline = Clock::now() + 5s;
    while (!key && Clock::now() < deadline) {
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
