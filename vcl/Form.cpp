#include "snake/vcl/Form.h"

#include "snake/vcl/Application.h"
#include "snake/vcl/FormBinding.h"
#include "snake/vcl/FormDescription.h"
#include "snake/vcl/PublishedTable.h"
#include "snake/vcl/Resources.h"

namespace vcl {

using winsys::System;

TForm::TForm(TComponent* AOwner) : TScrollingWinControl(AOwner), FFont(std::make_unique<TFont>()) {
    TControl::SetVisible(false);
    SetColor(clBtnFace);
}

TForm::~TForm() = default;

void TForm::AfterConstruction() {
    ReadDescription();
    DoCreate();
}

void TForm::ReadDescription() {
    TPublishedTable Table("TForm");
    Publish(Table);
    const auto Text = FindResource(Table.ClassName());
    if (!Text) {
        return;
    }
    SetComponentState(csLoading, true);
    try {
        ApplyFormDescription(ReadFormDescription(*Text), Table);
    } catch (...) {
        SetComponentState(csLoading, false);
        throw;
    }
    SetComponentState(csLoading, false);
}

void TForm::DoCreate() {
    // A failing creation handler is reported, and the form goes on without what it left undone.
    try {
        FOnCreate(this);
    } catch (...) {
        Application->HandleException(this);
    }
}

winsys::WindowParams TForm::CreateParams() {
    winsys::WindowParams Params;
    Params.kind = winsys::WindowKind::TopLevel;
    Params.bounds = BoundsRect();
    Params.caption = FCaption;
    Params.title = Application->Title();
    Params.icon = Application->Icon();
    Params.sizeable = FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin;
    Params.minimizeBox = FBorderIcons.Contains(biSystemMenu) && FBorderIcons.Contains(biMinimize);
    Params.maximizeBox = FBorderIcons.Contains(biSystemMenu) && FBorderIcons.Contains(biMaximize);
    Params.visible = false;
    Params.handler = this;
    return Params;
}

void TForm::SetCaption(const std::string& Value) {
    FCaption = Value;
    if (HandleAllocated()) {
        System().SetWindowText(Handle(), FCaption);
    }
}

void TForm::SetWindowState(TWindowState Value) {
    FWindowState = Value;
    if (HandleAllocated() && Visible()) {
        Show();
    }
}

void TForm::Show() {
    TControl::SetVisible(true);
    static constexpr winsys::ShowState States[] = {
        winsys::ShowState::Normal, winsys::ShowState::Minimized, winsys::ShowState::Maximized};
    System().ShowWindow(Handle(), States[FWindowState]);
    UpdateScrollBars();
}

void TForm::Close() {
    if (Application->MainForm() == this) {
        Application->Terminate();
    } else {
        SetVisible(false);
    }
}

void TForm::SetActiveControl(TWinControl* Control) {
    FActiveControl = Control;
    if (Control != nullptr && HandleAllocated() && System().GetActiveWindow() == Handle() &&
        Control->CanFocus()) {
        Control->SetFocus();
    }
}

void TForm::Activated() {
    if (FActiveControl == nullptr) {
        FActiveControl = FindNextControl(nullptr, true, true);
    }
    if (FActiveControl != nullptr && FActiveControl->CanFocus()) {
        FActiveControl->SetFocus();
    } else {
        System().SetFocus(Handle());
    }
}

void TForm::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop)) {
        Next->SetFocus();
    }
}

bool TForm::DialogKey(Word Key, TShiftState Shift) {
    if (Key == VK_TAB) {
        SelectNext(FActiveControl, !Shift.Contains(ssShift), true);
        return true;
    }
    if (FActiveControl == nullptr) {
        return false;
    }
    SelectNext(FActiveControl, Key == VK_RIGHT || Key == VK_DOWN, false);
    return true;
}

void TForm::FocusChanged(TWinControl* Control) {
    if (Control != this) {
        FActiveControl = Control;
    }
}

void TForm::ControlRemoved(TControl* Control) {
    if (Control == FActiveControl) {
        FActiveControl = nullptr;
    }
}

void TForm::WndProc(TMessage& Message) {
    switch (Message.Msg) {
        case winsys::WM_ACTIVATE:
            if (Message.WParam != winsys::WA_INACTIVE) {
                Activated();
            } else {
                DefaultHandler(Message);
            }
            return;
        case winsys::WM_CLOSE:
            Close();
            return;
        case winsys::WM_QUERYENDSESSION:
            Message.Result = 1;  // no objection
            return;
        case winsys::WM_ENDSESSION:
            // The program ends with the session, as after a close of its main form.
            if (Message.WParam != 0 && Application->MainForm() == this) {
                Application->Terminate();
            }
            return;
        default:
            TScrollingWinControl::WndProc(Message);
            return;
    }
}

}  // namespace vcl
