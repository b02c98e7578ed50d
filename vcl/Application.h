#pragma once

#include <exception>
#include <string>

#include "vcl/Component.h"
#include "winsys/Messages.h"

namespace vcl {

// The application object: the program's title, its message loop and its error report.
class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // By default the executable's file name without its folder, cut at its first dot, with
    // every character after the first in lower case.
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }

    // Reports the exception being handled: a message box with its message, the title as
    // caption and an error icon. Call it from a catch block.
    void HandleException(TObject* Sender);
    void ShowException(const std::exception& E);

    // Handles every message that is pending now, without waiting.
    void ProcessMessages();
    // Waits for the next message and handles it.
    void HandleMessage();
    // Handles messages until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }

private:
    void ProcessMessage(const winsys::MSG& Msg);

    std::string FTitle;
    bool FTerminated = false;
};

// The application object of the process, made before main runs and freed after it returns.
extern TApplication* Application;

// The default title for an executable at `Path`.
std::string TitleFromExecutable(const std::string& Path);

}  // namespace vcl
