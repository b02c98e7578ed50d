#pragma once

#include <exception>
#include <new>
#include <optional>
#include <string>

#include "snake/vcl/Component.h"
#include "snake/vcl/Icon.h"
#include "snake/winsys/Export.h"
#include "snake/winsys/Messages.h"

namespace vcl {

class TForm;

// The application object: the program's title, its message loop and its error report.
class SNAKE_EXPORT TApplication : public TComponent {
public:
    // There is one, Application; a program makes none of its own.
    explicit TApplication(TComponent* AOwner);
    // Frees the forms it owns.
    ~TApplication() override;

    // By default the executable's file name without its folder, cut at its first dot, with
    // every character after the first in lower case. The host tells the file, so the default
    // is that of the host installed when the title is read.
    std::string Title() const;
    void SetTitle(const std::string& Value) { FTitle = Value; }

    // Loads the icon from the resource MAINICON, when the program has one.
    void Initialize();
    // The icon every form's window shows; null without one.
    const winsys::Surface* Icon() const { return FIcon.Empty() ? nullptr : &FIcon.Image(); }

    // Makes a form of class T owned by the application and stores it in Reference before its
    // constructor runs; the first form made becomes the main form, and its window is made at
    // once, hidden. When construction fails, Reference is cleared and the failure passes on.
    template <class T>
    void CreateForm(T*& Reference);
    // The first form made; closing it ends Run.
    TForm* MainForm() const { return FMainForm; }

    // Reports the exception being handled: a message box with its message, the title as
    // caption and an error icon. Call it from a catch block.
    void HandleException(TObject* Sender);
    // The same for an exception at hand.
    void ShowException(const std::exception& E);

    // Handles every message that is pending now, without waiting.
    void ProcessMessages();
    // Waits for the next message and handles it.
    void HandleMessage();
    // Shows the main form, then handles messages until Terminate.
    void Run();
    // Ends Run once the message in hand is handled.
    void Terminate();
    bool Terminated() const { return FTerminated; }

private:
    void ProcessMessage(const winsys::MSG& Msg);

    void FormCreated(TForm* Form);

    std::optional<std::string> FTitle;
    TIcon FIcon;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
};

template <class T>
void TApplication::CreateForm(T*& Reference) {
    void* Memory = ::operator new(sizeof(T));
    Reference = static_cast<T*>(Memory);
    try {
        ::new (Memory) T(this);
    } catch (...) {
        Reference = nullptr;
        ::operator delete(Memory);
        throw;
    }
    try {
        Reference->AfterConstruction();
    } catch (...) {
        delete Reference;
        Reference = nullptr;
        throw;
    }
    FormCreated(Reference);
}

// The application object of the process, made before main runs and freed after it returns.
extern SNAKE_EXPORT TApplication* Application;

// For tests, which each start as a fresh process does: frees the application object with the
// forms it owns and makes a new one in its place. The program keeps one from start to end.
void RenewApplicationForTests();

// The default title for an executable at `Path`.
SNAKE_EXPORT std::string TitleFromExecutable(const std::string& Path);

}  // namespace vcl
