/*
 * Builds a top-level window from its stored description, then handles its focus, showing and
 * closing. AfterConstruction has the description parsed and applied; ApplyFormDescription asks the
 * form's table for each nested object, and that request comes back to MakeChild, which creates the
 * component. The csLoading state covers this pass and is taken off before the OnCreate handler
 * runs. Later, WndProc turns activation and close messages into Activated and Close. The focus
 * methods share FActiveControl: FocusChanged and ControlRemoved keep it current, and Activated and
 * DialogKey start from it.
 */
#include "snake/vcl/Form.h"

#include "snake/vcl/Application.h"
#include "snake/vcl/ClassRegistry.h"
#include "snake/vcl/Exception.h"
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

// Kept out of the constructor because a virtual call made there would not reach a derived form's
// Publish.
void TForm::AfterConstruction() {
    ReadDescription();
    DoCreate();
}

void TForm::ReadDescription() {
    TPublishedTable Table = PublishedTable();
    const auto Text = FindResource(Table.ClassName());
    // Without a description the form keeps its defaults, and AfterConstruction still goes on to
    // DoCreate.
    if (!Text) {
        return;
    }
    Table.SetChildMaker([this, &Table](const std::string& ClassName, const std::string& Name) {
        return MakeChild(Table, *this, ClassName, Name);
    });
    SetComponentState(csLoading, true);
    try {
        ApplyFormDescription(ReadFormDescription(*Text), Table);
    } catch (...) {
        // Loading ends on failure too, before CreateForm's unique_ptr destroys the half-built
        // form.
        EndLoading();
        throw;
    }
    EndLoading();
}

std::unique_ptr<TPublishedTable> TForm::MakeChild(const TPublishedTable& Root, TComponent& Holder,
                                                  const std::string& ClassName,
                                                  const std::string& Name) {
    const TComponentConstructor Create = FindClass(ClassName);
    if (Create == nullptr) {
        return nullptr;
    }
    // Components at every depth are owned by the form, so a name must be unique in the whole
    // description, not just within its holder. Checking before Create means a duplicate makes
    // nothing.
    for (int Index = 0; Index < ComponentCount(); ++Index) {
        if (Components(Index)->Name() == Name) {
            throw Exception("a component named '" + Name + "' already exists");
        }
    }
    // Owned by the form from here on, the component goes with it if the description fails.
    TComponent* Child = Create(this);
    Child->SetComponentState(csLoading, true);
    if (auto* Control = dynamic_cast<TControl*>(Child)) {
        auto* Parent = dynamic_cast<TWinControl*>(&Holder);
        if (Parent == nullptr) {
            throw Exception("'" + Holder.Name() + "' cannot hold a control");
        }
        // The parent is set before the name and properties, which ApplyFormDescription applies
        // only after this method returns.
        Control->SetParent(Parent);
    }
    // The field is looked up in the form's table at any depth, because the form's class declares
    // the fields, not the holder.
    if (!Root.SetField(Name, Child)) {
        throw Exception("the field '" + Name + "' of class '" + Root.ClassName() +
                        "' cannot hold a " + ClassName);
    }
    auto Table = std::make_unique<TPublishedTable>(Child->PublishedTable());
    // Grandchildren come back here with Child as holder but the same Root, so Root must outlive
    // this table; it is a local of ReadDescription, which spans the whole pass.
    Table->SetChildMaker(
        [this, &Root, Child](const std::string& ChildClass, const std::string& ChildName) {
            return MakeChild(Root, *Child, ChildClass, ChildName);
        });
    return Table;
}

void TForm::EndLoading() {
    SetComponentState(csLoading, false);
    for (int Index = 0; Index < ComponentCount(); ++Index) {
        Components(Index)->SetComponentState(csLoading, false);
    }
}

void TForm::ComponentRemoved(TComponent* AComponent) {
    TScrollingWinControl::ComponentRemoved(AComponent);
    if (!AComponent->Name().empty()) {
        PublishedTable().ClearField(AComponent->Name());
    }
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
    // A hidden form only stores the state, since Show would also make it visible.
    if (HandleAllocated() && Visible()) {
        Show();
    }
}

void TForm::Show() {
    TControl::SetVisible(true);
    // Indexed by TWindowState, so the entries must keep that enum's order: wsMaximized is 2 and
    // picks the third.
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
    // Stored even if the focus cannot move now; Activated uses it when the window next becomes
    // active.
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
        // FocusChanged ignores the form itself, so a disabled active control is still remembered
        // after this.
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
    // Any key but Tab is handled as an arrow: right and down go forward, everything else goes
    // back.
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
