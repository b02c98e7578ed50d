#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "snake/vcl/Font.h"
#include "snake/vcl/NotifyEvent.h"
#include "snake/vcl/ScrollingWinControl.h"
#include "snake/vcl/Set.h"
#include "snake/winsys/Export.h"

namespace vcl {

class TPublishedTable;

enum TBorderStyle : std::uint8_t {
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin
};
enum class TBorderIcon : std::uint8_t {
    biSystemMenu = 1,
    biMinimize = 2,
    biMaximize = 4,
    biHelp = 8
};
using enum TBorderIcon;
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition : std::uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter
};
enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle : std::uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

// A top-level window. Made through CreateForm (or TApplication::CreateForm), it takes the
// framework's defaults, then the form description stored under its class name, then runs
// OnCreate. The description's child objects are made by class name from the class registry,
// owned by the form and placed on the object they are written in; a fault in the description
// fails the creation, and the form goes with everything made so far. It is hidden until shown. When
// it becomes active it gives the keyboard focus to its active control, choosing the first tab stop
// the first time; Tab, Shift+Tab and the arrows move the focus among its controls. Closing the main
// form ends the application, and so does the end of the session (log-off, shut-down), to which a
// form raises no objection.
class SNAKE_EXPORT TForm : public TScrollingWinControl {
public:
    // Hidden, with the framework's defaults. Make a form through CreateForm, which then reads
    // its description and runs OnCreate; bounds set here are the frame's, on the screen.
    explicit TForm(TComponent* AOwner);
    // Frees the child controls and the window.
    ~TForm() override;

    // The title-bar text, UTF-8; a change shows at once.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    // The form's font, held for its description; nothing here draws text.
    TFont* Font() const { return FFont.get(); }
    // The frame and its boxes, as the window is made: only bsSizeable and bsSizeToolWin let the
    // user resize it; minimise and maximise boxes need biSystemMenu too.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value) { FBorderStyle = Value; }
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value) { FBorderIcons = Value; }
    // Held for the description; the window opens where Left and Top say.
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    // Normal, minimised or maximised; a change shows at once on a shown form.
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value);
    // The rest are held for the description and change nothing on the screen.
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value) { FFormStyle = Value; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
    std::int32_t PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(std::int32_t Value) { FPixelsPerInch = Value; }
    std::int32_t TextHeight() const { return FTextHeight; }
    void SetTextHeight(std::int32_t Value) { FTextHeight = Value; }

    // Called with the form as sender once its description has been read; an error it raises
    // goes to the application's error report and the form goes on.
    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent Value) { FOnCreate = Value; }

    // The control that has, or will have, the keyboard when the form is active.
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Control);

    // Makes the window if need be and shows it in its WindowState.
    void Show();
    // Ends the application for its main form; hides any other form.
    void Close();
    // Moves the focus to the next (or previous) control that can take it.
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    // The second half of construction, once the most derived class is complete: reads the
    // form description and runs OnCreate.
    void AfterConstruction();

protected:
    // What a form description may set on this form. A derived form names its class and adds its
    // published methods, and the fields that are to hold the components its description makes.
    void Publish(TPublishedTable& Table) override;
    // Empties the field that holds a component leaving the form.
    void ComponentRemoved(TComponent* AComponent) override;

    winsys::WindowParams CreateParams() override;
    void WndProc(TMessage& Message) override;
    bool DialogKey(Word Key, TShiftState Shift) override;
    void FocusChanged(TWinControl* Control) override;
    void ControlRemoved(TControl* Control) override;

private:
    void ReadDescription();
    // Makes the component of a child object of the description: of a class from the registry,
    // owned by this form, and placed on Holder if it is a control. Root is the form's table.
    std::unique_ptr<TPublishedTable> MakeChild(const TPublishedTable& Root, TComponent& Holder,
                                               const std::string& ClassName,
                                               const std::string& Name);
    void EndLoading();
    void DoCreate();
    void Activated();

    std::string FCaption;
    std::unique_ptr<TFont> FFont;
    TBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    TFormStyle FFormStyle = fsNormal;
    bool FKeyPreview = false;
    bool FOldCreateOrder = false;
    std::int32_t FPixelsPerInch = 96;
    std::int32_t FTextHeight = 13;
    TNotifyEvent FOnCreate;
    TWinControl* FActiveControl = nullptr;
};

// Makes a form of class T owned by AOwner, complete with its description and OnCreate.
template <class T>
T* CreateForm(TComponent* AOwner) {
    auto Form = std::make_unique<T>(AOwner);
    Form->AfterConstruction();
    return Form.release();
}

}  // namespace vcl
