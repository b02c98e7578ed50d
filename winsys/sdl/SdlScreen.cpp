#include "snake/winsys/sdl/SdlScreen.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "snake/winsys/HostError.h"
#include "snake/winsys/sdl/X11.h"

namespace winsys {

std::string SdlReason() {
    const char* reason = SDL_GetError();
    return reason != nullptr && *reason != '\0' ? reason : "no reason given";
}

namespace {

// Sets environment variables for as long as it lives, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        for (auto saved = saved_.rbegin(); saved != saved_.rend(); ++saved) {
            if (saved->second) {
                setenv(saved->first.c_str(), saved->second->c_str(), 1);
            } else {
                unsetenv(saved->first.c_str());
            }
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // Unless `overwrite` is false and the variable is set already.
    void Set(const std::string& name, const std::string& value, bool overwrite = true) {
        const char* old = std::getenv(name.c_str());
        if (old != nullptr && !overwrite) {
            return;
        }
        saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The drivers to try, in turn: those SDL_VIDEODRIVER names, or else X11 (Xwayland included),
// where the window manager places and frames the window as asked, and then Wayland. Never one
// that draws nowhere.
std::vector<std::string> DriversToTry() {
    const std::string named = Variable("SDL_VIDEODRIVER");
    std::vector<std::string> drivers;
    // Split without a string stream, which would set up the C++ locale: 300 kB more at start-up.
    const std::string_view list = named.empty() ? std::string_view("x11,wayland") : named;
    for (const auto driver : std::views::split(list, ',')) {
        if (!driver.empty()) {
            drivers.emplace_back(driver.begin(), driver.end());
        }
    }
    return drivers;
}

// What stands in the way of trying a driver, when something does. Xlib with no display name and
// Wayland's library with no compositor named connect nowhere, and the latter prints a line of its
// own where no runtime folder is named.
std::optional<std::string> CannotTry(const std::string& driver) {
    if (driver == "x11" && Variable("DISPLAY").empty()) {
        return "no X display (DISPLAY is not set)";
    }
    if (driver == "wayland") {
        const std::string compositor = Variable("WAYLAND_DISPLAY");
        if (compositor.empty()) {
            return "no Wayland compositor (WAYLAND_DISPLAY is not set)";
        }
        if (!compositor.starts_with('/') && Variable("XDG_RUNTIME_DIR").empty()) {
            return "no Wayland compositor (XDG_RUNTIME_DIR is not set)";
        }
    }
    return std::nullopt;
}

// Why a driver that was tried could not start: what SDL says of these two names no screen.
std::string Failure(const std::string& driver) {
    if (driver == "x11") {
        return "the X display " + Variable("DISPLAY") + " did not answer";
    }
    if (driver == "wayland") {
        return "the Wayland compositor " + Variable("WAYLAND_DISPLAY") + " did not answer";
    }
    return driver + ": " + SdlReason();
}

}  // namespace

bool OpenScreen(const SdlOptions& options) {
    std::string failures;
    for (const std::string& driver : DriversToTry()) {
        if (const auto missing = CannotTry(driver)) {
            failures += (failures.empty() ? "" : "; ") + *missing;
            continue;
        }
        ScopedEnvironment starting;
        if (options.keepAwayFromDBus) {
            // An address of a kind libdbus does not know makes SDL's connections fail at once,
            // and SDL tries no more.
            starting.Set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
            starting.Set("DBUS_SYSTEM_BUS_ADDRESS", "disabled:");
        }
        if (driver == "x11") {
            if (options.skipComposeTable) {
                // A table the user names is still read.
                starting.Set("XCOMPOSEFILE", "/dev/null", false);
            }
            // Before SDL_Init, which keeps the handler in force for its connection.
            x11::IgnoreWakeUpsOfDestroyedWindows();
        }
        if (driver == "wayland" && !options.appId.empty()) {
            // Read as SDL opens the connection; every window gets it as its app ID.
            starting.Set("SDL_VIDEO_WAYLAND_WMCLASS", options.appId);
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            return std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
        }
        failures += (failures.empty() ? "" : "; ") + Failure(driver);
        SDL_Quit();
        x11::PutBackErrorHandler();
    }
    throw HostError::Failed("open the screen", failures);
}

}  // namespace winsys
