/*
 * Makes a headless host, gives it to the window system and returns a reference to it.
 */
#include "support/winsys/HeadlessSystem.h"

#include <memory>
#include <utility>

#include "snake/winsys/WindowSystem.h"

namespace testing_support {

winsys::HeadlessHost& InstallHeadlessHost() {
    auto host = std::make_unique<winsys::HeadlessHost>();
    // Taken before the move, which leaves `host` null.
    winsys::HeadlessHost& installed = *host;
    winsys::InstallHost(std::move(host));
    return installed;
}

}  // namespace testing_support
