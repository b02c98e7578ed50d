#pragma once

#include <cstdint>

#include "snake/vcl/Component.h"
#include "snake/vcl/NotifyEvent.h"
#include "snake/winsys/Export.h"
#include "snake/winsys/Messages.h"

namespace vcl {

// Calls OnTimer every Interval milliseconds on the window thread. The system timer runs while
// Enabled is true, Interval is not 0 and OnTimer is bound; every change of the three starts it
// again from zero. An error raised by OnTimer goes to the application's error report and the
// timer ticks on. Freeing the timer stops it.
class SNAKE_EXPORT TTimer : public TComponent, private winsys::WindowHandler {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    std::uint32_t Interval() const { return FInterval; }
    void SetInterval(std::uint32_t Value);
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Value);

protected:
    virtual void Timer();

private:
    winsys::LRESULT WindowProc(winsys::HWND hwnd, winsys::UINT message, winsys::WPARAM wParam,
                               winsys::LPARAM lParam) override;
    // Raises EOutOfResources when the system has no timer left to give.
    void UpdateTimer();

    bool FEnabled = true;
    std::uint32_t FInterval = 1000;
    TNotifyEvent FOnTimer;
    winsys::HWND FWindowHandle = winsys::HWND::Null;
};

}  // namespace vcl
