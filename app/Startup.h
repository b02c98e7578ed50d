#pragma once

#include <functional>

// The game's start-up, the same on every host, once the program's entry point has put its host
// in place: the application, the main form, then the loop until the game ends. `beforeRun` may
// add to the forms before the loop starts. A fault on the way, which only the program's own
// resources can cause, is shown in the application's error box. Returns the exit code: 0, or
// 1 after a fault.
int RunGame(const std::function<void()>& beforeRun = {});
