#pragma once

#include <sys/types.h>

#include <string>

namespace e2e {

// A virtual X server of the test's own (Xvfb), with no window manager: a display that the test
// can take away from a program while it runs. Stopped, at the latest, by the destructor.
class XServer {
public:
    XServer();  // once the server accepts connections; throws when it does not start
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& Name() const { return name_; }  // ":N"
    // Ends the server at once: every connection to it is cut.
    void Kill();

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace e2e
