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
#include "snake/winsys/HostError.h"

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

// The reason names what was tried, in words of its own, with nothing from SDL's "not available".
TEST(SdlHostStart, WithoutAScreenTheHostRefusesNamingWhatItTried) {
    struct Case {
        const char* display;
        const char* compositor;
        const char* runtime;
        const char* drivers;  // SDL_VIDEODRIVER
        const char* reason;
    };
    const Case cases[] = {
        {nullptr, nullptr, "/tmp", nullptr,
         "no X display (DISPLAY is not set); no Wayland compositor (WAYLAND_DISPLAY is not set)"},
        {":65000", nullptr, nullptr, nullptr,
         "the X display :65000 did not answer; no Wayland compositor (WAYLAND_DISPLAY is not set)"},
        {nullptr, "wayland-65000", nullptr, nullptr,
         "no X display (DISPLAY is not set); no Wayland compositor (XDG_RUNTIME_DIR is not set)"},
        {nullptr, "wayland-65000", "/tmp", nullptr,
         "no X display (DISPLAY is not set); the Wayland compositor wayland-65000 did not answer"},
        // Only the drivers named are tried, in their order; empty names are no drivers.
        {":65000", nullptr, nullptr, ",wayland,,x11,",
         "no Wayland compositor (WAYLAND_DISPLAY is not set); the X display :65000 did not answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ScopedEnvironment display("DISPLAY", c.display);
        ScopedEnvironment wayland("WAYLAND_DISPLAY", c.compositor);
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.runtime);
        ScopedEnvironment driver("SDL_VIDEODRIVER", c.drivers);
        try {
            SdlHost host;
            ADD_FAILURE() << "a host started without a screen";
        } catch (const HostError& error) {
            EXPECT_EQ(error.what(), "Cannot open the screen: " + std::string(c.reason));
        }
    }
    // Nothing of the failed starts is left in the way.
    EXPECT_NO_THROW(SdlHost());
}

TEST(SdlHostStart, OneHostAtATime) {
    {
        SdlHost first;
        EXPECT_THROW(SdlHost(), HostError);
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
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/dbus-launch"))
        << "dbus-launch is not installed (scripts/deps installs it): without it nothing could "
           "start a bus, and the test would show nothing";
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
    host_->MessageBox("Snake trouble", "Something went wrong.", MessageIcon::Error, {});
    EXPECT_EQ(person.Join(), 0) << "2: no box came; 3: Return did not close it";
}

TEST_F(ManagedHostTest, MessageBoxThatCannotBeShownGoesToStandardError) {
    testing::internal::CaptureStderr();
    {
        // The box opens a connection of its own, which finds no display here.
        ScopedEnvironment display("DISPLAY", ":65000");
        host_->MessageBox("Snake", "Out of system resources", MessageIcon::Warning, {});
    }
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("Snake: Out of system resources"));
}

}  // namespace
}  // namespace sdltest
