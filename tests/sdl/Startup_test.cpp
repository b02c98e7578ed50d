#include <gmock/gmock.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "HostTest.h"
#include "snake/winsys/sdl/SdlError.h"

namespace sdltest {
namespace {

using namespace winsys;
using testing::HasSubstr;

// Sets or clears an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SdlHostStart, WithoutAScreenTheHostRefusesWithAReason) {
    {
        ScopedEnvironment display("DISPLAY", nullptr);
        ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
        ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
        try {
            SdlHost host;
            FAIL() << "a host started without a screen";
        } catch (const SdlError& error) {
            EXPECT_THAT(error.what(), HasSubstr("Cannot open the screen: "));
            EXPECT_GT(std::string(error.what()).size(),
                      std::string("Cannot open the screen: ").size());
        }
    }
    // Nothing of the failed start is left in the way.
    EXPECT_NO_THROW(SdlHost());
}

TEST(SdlHostStart, OneHostAtATime) {
    {
        SdlHost first;
        EXPECT_THROW(SdlHost(), SdlError);
    }
    EXPECT_NO_THROW(SdlHost());
}

// The processes that are this one's children, orphans it adopted included.
std::vector<std::string> Children() {
    std::vector<std::string> children;
    const std::string self = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        // pid (name) state ppid ...
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        std::string state;
        std::string parent;
        rest >> state >> parent;
        if (parent == self) {
            std::ifstream commandLine(entry.path() / "cmdline");
            std::string command;
            std::getline(commandLine, command, '\0');
            children.push_back(entry.path().filename().string() + " " + command);
        }
    }
    return children;
}

// With no session bus named, libdbus would start a bus daemon that outlives the program, unless
// the program keeps SDL away from D-Bus. Orphans of the child are handed to this process, so
// none can slip away unseen.
TEST(SdlHostStart, KeptAwayFromDBusLeavesNoProcessBehindWithoutASessionBus) {
    if (!std::filesystem::exists("/usr/bin/dbus-launch")) {
        GTEST_SKIP() << "dbus-launch is not installed: nothing could start a bus";
    }
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    Helper program([] {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        SdlHost host({.keepAwayFromDBus = true});
        HostWindowParams params;
        params.bounds = kMainWindow;
        params.caption = "Alone";
        const HostWindow window = host.CreateWindow(params);
        host.ShowWindow(window, ShowState::Normal);
        host.DestroyWindow(window);
        return 0;
    });
    EXPECT_EQ(program.Join(), 0);

    const std::vector<std::string> left = Children();
    EXPECT_THAT(left, testing::IsEmpty());
    for (const std::string& child : left) {
        const pid_t pid = std::stoi(child);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

TEST_F(ManagedHostTest, MessageBoxIsShownUntilTheUserClosesIt) {
    Helper person([] { return CloseBoxWithReturn("Snake trouble"); });
    host_->MessageBox("Snake trouble", "Something went wrong.", MessageIcon::Error);
    EXPECT_EQ(person.Join(), 0) << "2: no box came; 3: Return did not close it";
}

TEST_F(ManagedHostTest, MessageBoxThatCannotBeShownGoesToStandardError) {
    testing::internal::CaptureStderr();
    {
        // The box opens a connection of its own, which finds no display here.
        ScopedEnvironment display("DISPLAY", ":65000");
        host_->MessageBox("Snake", "Out of system resources", MessageIcon::Warning);
    }
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("Snake: Out of system resources"));
}

}  // namespace
}  // namespace sdltest
