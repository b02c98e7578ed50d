#include "snake/vcl/Application.h"

#include <cctype>
#include <filesystem>
#include <memory>

#include "snake/vcl/Exception.h"
#include "snake/vcl/Form.h"
#include "snake/vcl/Resources.h"
#include "snake/winsys/WindowSystem.h"

namespace vcl {

std::string TitleFromExecutable(const std::string& Path) {
    // The name after the last separator. No std::filesystem::path: its code lies apart in the
    // C++ runtime, and would bring 128 kB more of it into memory.
    constexpr char Separators[] = {'/', std::filesystem::path::preferred_separator, '\0'};
    const std::size_t Slash = Path.find_last_of(Separators);
    std::string Title = Slash == std::string::npos ? Path : Path.substr(Slash + 1);
    Title = Title.substr(0, Title.find('.'));
    for (std::size_t I = 1; I < Title.size(); ++I) {
        Title[I] = static_cast<char>(std::tolower(static_cast<unsigned char>(Title[I])));
    }
    return Title;
}

namespace {

std::unique_ptr<TApplication> MakeApplication() {
    // The window system is made first so that it outlives the application object, which frees
    // windows when the process ends.
    winsys::System();
    return std::make_unique<TApplication>(nullptr);
}

std::unique_ptr<TApplication> TheApplication = MakeApplication();

}  // namespace

TApplication* Application = TheApplication.get();

void RenewApplicationForTests() {
    TheApplication.reset();
    TheApplication = std::make_unique<TApplication>(nullptr);
    Application = TheApplication.get();
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
    DestroyComponents();
}

std::string TApplication::Title() const {
    return FTitle ? *FTitle : TitleFromExecutable(winsys::System().ExecutablePath());
}

void TApplication::Initialize() {
    if (const auto Text = FindResource("MAINICON")) {
        FIcon.LoadFromText(*Text);
    }
}

void TApplication::FormCreated(TForm* Form) {
    if (FMainForm == nullptr) {
        FMainForm = Form;
        Form->Handle();
    }
}

void TApplication::HandleException(TObject*) {
    try {
        throw;
    } catch (const std::exception& E) {
        ShowException(E);
    } catch (...) {
        ShowException(Exception("Unknown error"));
    }
}

void TApplication::ShowException(const std::exception& E) {
    // The box's own loop keeps the windows going, through the same handling as Run's.
    winsys::System().MessageBox(Title(), E.what(), winsys::MessageIcon::Error,
                                [this](const winsys::MSG& Msg) { ProcessMessage(Msg); });
}

void TApplication::ProcessMessage(const winsys::MSG& Msg) {
    if (Msg.message == winsys::WM_QUIT) {
        FTerminated = true;
        return;
    }
    try {
        winsys::System().DispatchMessage(Msg);
    } catch (...) {
        HandleException(this);
    }
}

void TApplication::ProcessMessages() {
    winsys::MSG Msg;
    while (!FTerminated && winsys::System().PeekMessage(Msg)) {
        ProcessMessage(Msg);
    }
}

void TApplication::HandleMessage() {
    winsys::MSG Msg;
    winsys::System().GetMessage(Msg);
    ProcessMessage(Msg);
}

void TApplication::Run() {
    if (FMainForm != nullptr) {
        FMainForm->Show();
    }
    while (!FTerminated) {
        HandleMessage();
    }
}

void TApplication::Terminate() {
    winsys::System().PostQuitMessage(0);
}

}  // namespace vcl
