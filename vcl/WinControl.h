#pragma once

#include <vector>

#include "snake/vcl/Control.h"
#include "snake/vcl/Keyboard.h"
#include "snake/winsys/Export.h"
#include "snake/winsys/Messages.h"
#include "snake/winsys/WindowSystem.h"

namespace vcl {

// A control with a system window of its own, made when first needed. It can hold other
// controls and take the keyboard focus, and it frees its child controls when it is freed, the
// last inserted first.
class SNAKE_EXPORT TWinControl : public TControl, protected winsys::WindowHandler {
public:
    explicit TWinControl(TComponent* AOwner);
    // Frees the child controls, then the window.
    ~TWinControl() override;

    // The controls whose parent this is, in the order they were inserted; Index out of range
    // throws.
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(static_cast<std::size_t>(Index)); }

    // Whether Tab and the form's first focus stop here.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value) { FTabStop = Value; }
    // Its place, from 0, among its parent's windowed controls in the order that Tab and the
    // arrows visit them; a value out of range puts it last. Without a parent it reads what was
    // last written (-1 at first), and the control takes that place when it gets a parent.
    std::int32_t TabOrder() const;
    void SetTabOrder(std::int32_t Value);

    // The system window, made now if it does not exist yet. A control needs a parent with a
    // window (or a parent window) to have one.
    winsys::HWND Handle();
    bool HandleAllocated() const { return FHandle != winsys::HWND::Null; }  // without making it
    // Places a control that has no parent control inside a window made by other means.
    void SetParentWindow(winsys::HWND Value);
    winsys::HWND ParentWindow() const { return FParentWindow; }

    // As for any control; a window that exists follows at once.
    void SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth,
                   std::int32_t AHeight) override;
    TRect ClientRect() const override;
    void SetVisible(bool Value) override;
    void Invalidate() override;

    // Focus
    bool CanFocus() const;  // it and every parent visible and enabled
    bool Focused() const;   // it has the keyboard
    // Gives it the keyboard; its form makes it the active control.
    virtual void SetFocus();
    // The windowed controls inside this one, depth first, in tab order.
    void GetTabOrderList(std::vector<TWinControl*>& List) const;
    // The next (or previous) control after CurControl that can take the focus, going round.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop) const;

    // The size check: asked before a new size reaches the window; false keeps the old size.
    virtual bool CanResize(std::int32_t& NewWidth, std::int32_t& NewHeight);

    // Called with the control as sender for each key pressed or released while it has the
    // keyboard, before the control's own handling of it; a handler may change or clear Key.
    const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(TKeyEvent Value) { FOnKeyDown = Value; }
    const TKeyEvent& OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(TKeyEvent Value) { FOnKeyUp = Value; }

protected:
    struct TMessage {
        winsys::UINT Msg;
        winsys::WPARAM WParam;
        winsys::LPARAM LParam;
        winsys::LRESULT Result = 0;
    };

    // Everything the window receives passes through here; a class handles what it knows and
    // hands the rest to its base.
    virtual void WndProc(TMessage& Message);
    void DefaultHandler(TMessage& Message);

    // What Control publishes, and TabStop and TabOrder.
    void Publish(TPublishedTable& Table) override;

    // Describes the window to make. Top-level controls override it.
    virtual winsys::WindowParams CreateParams();
    virtual void CreateHandle();
    void DestroyHandle();

    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    // Whether the control handles Tab or arrow presses itself instead of letting the form move
    // the focus with them.
    virtual bool WantsKey(Word) const { return false; }
    // A navigation key offered to this control as the form; true when it was used.
    virtual bool DialogKey(Word Key, TShiftState Shift);

    // Paints the background and the graphic controls in the area the window system asks for.
    virtual void PaintWindow(const winsys::PaintStruct& Paint);
    void PaintControls(const winsys::DeviceContext& DC, const winsys::Rect& Area);

    // The outermost control: the form, for a control on one.
    TWinControl* TopParent();
    // Told, as the top parent, that a control inside it received the keyboard focus.
    virtual void FocusChanged(TWinControl* Control);
    // Told, as the top parent, that a control inside it is leaving its parent.
    virtual void ControlRemoved(TControl* Control);
    static TShiftState KeyDataToShiftState(winsys::LPARAM KeyData);

private:
    friend class TControl;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    winsys::LRESULT WindowProc(winsys::HWND hwnd, winsys::UINT message, winsys::WPARAM wParam,
                               winsys::LPARAM lParam) override;
    void HandleKey(TMessage& Message, bool Down);
    void CreateChildHandles();

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;  // the windowed ones among FControls, in tab order
    bool FTabStop = false;
    std::int32_t FTabOrder = -1;  // the place asked for while it has no parent
    winsys::HWND FHandle = winsys::HWND::Null;
    winsys::HWND FParentWindow = winsys::HWND::Null;
    TKeyEvent FOnKeyDown;
    TKeyEvent FOnKeyUp;
};

}  // namespace vcl
