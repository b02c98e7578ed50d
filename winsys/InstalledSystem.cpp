#include <memory>
#include <utility>

#include "snake/winsys/WindowSystem.h"
#include "snake/winsys/headless/HeadlessHost.h"

// The process's window system: the one on the host that was installed or, where nobody
// installed one, on a headless host, so that a control lives in a plain program. Only this file
// knows both the window system and a host.

namespace winsys {
namespace {

std::unique_ptr<WindowSystem>& Installed() {
    static std::unique_ptr<WindowSystem> system;
    return system;
}

}  // namespace

WindowSystem& System() {
    auto& system = Installed();
    if (!system) {
        system = std::make_unique<WindowSystem>(std::make_unique<HeadlessHost>());
    }
    return *system;
}

WindowSystem& InstallHost(std::unique_ptr<Host> host) {
    auto& system = Installed();
    system.reset();
    system = std::make_unique<WindowSystem>(std::move(host));
    return *system;
}

}  // namespace winsys
