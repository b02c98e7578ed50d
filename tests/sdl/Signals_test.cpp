#include <signal.h>
#include <unistd.h>

#include <array>
#include <string>
#include <thread>

#include "HostTest.h"

namespace sdltest {
namespace {

using namespace winsys;

struct Signal {
    const char* name;
    int number;
};

void PrintTo(const Signal& signal, std::ostream* out) {
    *out << signal.name;
}

constexpr std::array<int, 3> kEndSignals{SIGTERM, SIGHUP, SIGINT};

// The test program may have been started with SIGINT ignored (a job in the background of a
// script), which a host leaves as it finds it. So each test starts its host with the signals at
// their defaults, as in a program started from a terminal, and puts back what it found.
class SignalsTest : public ManagedHostTest {
protected:
    SignalsTest() {
        host_.reset();
        for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
            struct sigaction byDefault {};
            byDefault.sa_handler = SIG_DFL;
            sigaction(kEndSignals[i], &byDefault, &found_[i]);
        }
        host_ = std::make_unique<SdlHost>(SdlOptions{.signalsEndTheSession = true});
    }

    ~SignalsTest() override {
        host_.reset();
        for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
            sigaction(kEndSignals[i], &found_[i], nullptr);
        }
    }

private:
    std::array<struct sigaction, kEndSignals.size()> found_{};
};

class EndSignalTest : public SignalsTest, public ::testing::WithParamInterface<Signal> {};

// Sent from outside while the host waits, the signal ends the wait at once and comes out as the
// end of the session.
TEST_P(EndSignalTest, EndsTheSessionThroughTheWait) {
    Open("Signalled");
    Pump();
    const std::size_t before = Logged<EndSessionEvent>().size();
    const int signal = GetParam().number;
    SharedMoment sent;
    Helper sender([signal, &sent] {
        std::this_thread::sleep_for(100ms);
        sent.Note();
        return kill(getppid(), signal);
    });
    const Millis start = host_->Now();
    host_->Wait(start + 20000);
    const Millis waited = host_->Now() - start;
    const auto returned = std::chrono::steady_clock::now();
    EXPECT_EQ(sender.Join(), 0);

    EXPECT_LT(waited, 10000) << "the signal did not end the wait";
    EXPECT_LT(returned - sent.Noted(), kWaitLatitude) << "the signal did not end the wait";
    ASSERT_TRUE(WaitFor<EndSessionEvent>({}, 1s).has_value());
    EXPECT_EQ(Logged<EndSessionEvent>().size(), before + 1);
}

// SDL shows a message box from a process of its own and waits for it. A signal to the program
// while the box is up takes the box away, so that the program can end as asked.
TEST_P(EndSignalTest, TakesAMessageBoxAwayAndEndsTheSession) {
    const int signal = GetParam().number;
    Helper sender([signal] {
        XDisplay x;
        if (ShownWithin(x, "Snake ends", kLooksForABox) == 0) {
            return 2;
        }
        kill(getppid(), signal);
        if (GoneWithin(x, "Snake ends", 250)) {
            return 0;
        }
        CloseBoxWithReturn("Snake ends");  // fails the test rather than hang it
        return 3;
    });
    testing::internal::CaptureStderr();  // what the box could not say goes there
    host_->MessageBox("Snake ends", "The box is up.", MessageIcon::Information, {});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(sender.Join(), 0) << "2: no box came; 3: the signal left the box up";
    EXPECT_TRUE(WaitFor<EndSessionEvent>({}, 1s).has_value());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalTest,
                         ::testing::Values(Signal{"SIGTERM", SIGTERM}, Signal{"SIGHUP", SIGHUP},
                                           Signal{"SIGINT", SIGINT}),
                         [](const ::testing::TestParamInfo<Signal>& param) {
                             return std::string(param.param.name);
                         });

int gHangUps = 0;
void CountHangUp(int) {
    ++gHangUps;
}

// A signal the program was started with ignored stays ignored, and a handler the program had
// before the host comes back when the host goes.
TEST_F(SignalsTest, LeavesIgnoredSignalsAloneAndPutsBackHandlers) {
    host_.reset();
    signal(SIGINT, SIG_IGN);
    signal(SIGHUP, CountHangUp);
    gHangUps = 0;
    host_ = std::make_unique<SdlHost>(SdlOptions{.signalsEndTheSession = true});

    raise(SIGINT);
    host_->Wait(host_->Now() + 200);
    Pump();
    EXPECT_TRUE(Logged<EndSessionEvent>().empty()) << "an ignored SIGINT ended the session";

    host_.reset();
    raise(SIGHUP);
    EXPECT_EQ(gHangUps, 1);
    struct sigaction interrupt {};
    sigaction(SIGINT, nullptr, &interrupt);
    EXPECT_EQ(interrupt.sa_handler, SIG_IGN);
}

}  // namespace
}  // namespace sdltest
