/*
 * Ties a control to a system window that is made when Handle is first asked for. Bounds and
 * visibility live in the control until then; afterwards changes are passed to the window, and its
 * messages return through WindowProc to WndProc, which paints, records the bounds and routes keys.
 * FControls holds the child controls of both kinds, FTabList just those with windows, in tab
 * order. The topmost parent is told of focus changes and removals and is offered navigation keys.
 */
#include "snake/vcl/WinControl.h"

#include <algorithm>
#include <utility>

#include "snake/vcl/Application.h"
#include "snake/vcl/Exception.h"
#include "snake/vcl/GraphicControl.h"
#include "snake/vcl/PublishedTable.h"
#include "snake/winsys/Drawing.h"

namespace vcl {

using winsys::System;

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // Set before the window goes, so that code running during the teardown can tell; WndProc then
    // no longer calls CanResize.
    SetComponentState(csDestroying, true);
    // The window goes first, taking the child windows with it; then the child controls.
    DestroyHandle();
    while (!FControls.empty()) {
        // A child leaves this list as it is freed.
        delete FControls.back();
    }
}

void TWinControl::Publish(TPublishedTable& Table) {
    TControl::Publish(Table);
    Table.SetClassName("TWinControl");
    Table.AddBoolean(
        "TabStop", [this] { return TabStop(); }, [this](bool Value) { SetTabStop(Value); });
    Table.AddInteger(
        "TabOrder", [this] { return TabOrder(); },
        [this](std::int32_t Value) { SetTabOrder(Value); });
}

// The child's parent must already be set: SetTabOrder then turns the stored number into a place in
// FTabList, where it would otherwise just store it again. Only windowed children get that far.
void TWinControl::InsertControl(TControl* AControl) {
    FControls.push_back(AControl);
    auto* Child = dynamic_cast<TWinControl*>(AControl);
    if (Child == nullptr) {
        return;
    }
    // The place it was given while it had no parent, now that it has one.
    Child->SetTabOrder(std::exchange(Child->FTabOrder, -1));
    // If this control has no window yet, CreateChildHandles makes the child's window later, along
    // with its own.
    if (HandleAllocated()) {
        Child->Handle();
    }
}

void TWinControl::RemoveControl(TControl* AControl) {
    // Told first, while the child is still in both lists and its window has not been destroyed
    // here.
    TopParent()->ControlRemoved(AControl);
    if (auto* Child = dynamic_cast<TWinControl*>(AControl)) {
        Child->DestroyHandle();
        std::erase(FTabList, Child);
    }
    std::erase(FControls, AControl);
}

std::int32_t TWinControl::TabOrder() const {
    if (Parent() == nullptr) {
        return FTabOrder;
    }
    const std::vector<TWinControl*>& List = Parent()->FTabList;
    // With a parent, the order is the position in the parent's list, so inserting or removing a
    // sibling renumbers the rest without further work.
    return static_cast<std::int32_t>(std::find(List.begin(), List.end(), this) - List.begin());
}

void TWinControl::SetTabOrder(std::int32_t Value) {
    if (Parent() == nullptr) {
        FTabOrder = Value;
        return;
    }
    std::vector<TWinControl*>& List = Parent()->FTabList;
    std::erase(List, this);
    const auto Place = static_cast<std::size_t>(Value);
    // The place is checked against the list after the control has left it. Moving A to 2 in A, B,
    // C leaves B, C, so A goes to the end; a negative value also means the end.
    List.insert(Value >= 0 && Place < List.size() ? List.begin() + Value : List.end(), this);
}

// ---- The window -----------------------------------------------------------------------------

winsys::HWND TWinControl::Handle() {
    if (!HandleAllocated()) {
        CreateHandle();
    }
    return FHandle;
}

winsys::WindowParams TWinControl::CreateParams() {
    winsys::WindowParams Params;
    Params.kind = winsys::WindowKind::Child;
    // A parent control takes precedence over FParentWindow, which counts only for a control
    // without one.
    if (Parent() != nullptr) {
        Params.parent = Parent()->Handle();
    } else if (FParentWindow != winsys::HWND::Null) {
        Params.parent = FParentWindow;
    } else {
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    }
    Params.bounds = BoundsRect();
    Params.visible = Visible();
    Params.handler = this;
    return Params;
}

void TWinControl::CreateHandle() {
    const winsys::WindowParams Params = CreateParams();
    // FHandle must be set before the children's windows are made, because each child asks this
    // control for its handle to use as the parent window.
    FHandle = System().CreateWindow(Params);
    CreateChildHandles();
}

void TWinControl::CreateChildHandles() {
    for (TControl* Control : FControls) {
        if (auto* Child = dynamic_cast<TWinControl*>(Control)) {
            Child->Handle();
        }
    }
}

void TWinControl::DestroyHandle() {
    if (HandleAllocated()) {
        // WM_DESTROY clears the handles of this window and of every child window.
        System().DestroyWindow(FHandle);
        FHandle = winsys::HWND::Null;
    }
}

void TWinControl::SetParentWindow(winsys::HWND Value) {
    if (FParentWindow == Value) {
        return;
    }
    // The window is not moved to the new parent: it is destroyed, and the next call of Handle
    // makes one there.
    DestroyHandle();
    FParentWindow = Value;
}

void TWinControl::SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth,
                            std::int32_t AHeight) {
    // Without a window no WM_WINDOWPOSCHANGING is sent, so CanResize is not asked and the bounds
    // are taken as given.
    if (!HandleAllocated()) {
        UpdateBounds(ALeft, ATop, AWidth, AHeight);
        return;
    }
    // The window may refuse the size; its answer comes back through WM_WINDOWPOSCHANGED.
    System().SetWindowPos(FHandle, ALeft, ATop, AWidth, AHeight, 0);
}

TRect TWinControl::ClientRect() const {
    if (!HandleAllocated()) {
        return TControl::ClientRect();
    }
    return System().GetClientRect(FHandle);
}

void TWinControl::SetVisible(bool Value) {
    TControl::SetVisible(Value);
    if (HandleAllocated()) {
        System().ShowWindow(FHandle, Value ? winsys::ShowState::Normal : winsys::ShowState::Hidden);
    }
}

void TWinControl::Invalidate() {
    if (HandleAllocated()) {
        // The null rectangle stands for the whole client area. An opaque control asks for no
        // erasing of its background.
        System().InvalidateRect(FHandle, nullptr, !IsOpaque());
    }
}

// ---- Focus ----------------------------------------------------------------------------------

bool TWinControl::CanFocus() const {
    // One hidden or disabled ancestor is enough to rule out focus, so the whole chain of parents
    // is checked.
    for (const TWinControl* Control = this; Control != nullptr; Control = Control->Parent()) {
        if (!Control->Visible() || !Control->Enabled()) {
            return false;
        }
    }
    return true;
}

bool TWinControl::Focused() const {
    return HandleAllocated() && System().GetFocus() == FHandle;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) {
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    }
    System().SetFocus(Handle());
}

// Lists each child directly before its own descendants: if A holds A1 and A2 and is followed by B,
// the result is A, A1, A2, B.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
    for (TWinControl* Child : FTabList) {
        List.push_back(Child);
        Child->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop) const {
    std::vector<TWinControl*> List;
    GetTabOrderList(List);
    if (List.empty()) {
        return nullptr;
    }
    const auto Count = static_cast<std::ptrdiff_t>(List.size());
    std::ptrdiff_t Start = std::find(List.begin(), List.end(), CurControl) - List.begin();
    if (Start == Count) {
        // An unknown or null control starts one step outside the range: with 4 entries, forward
        // starts at 3 and looks at 0 first, while backward starts at 0 and looks at 3 first.
        Start = GoForward ? Count - 1 : 0;
    }
    // Going round from the current control, which is the last candidate.
    std::ptrdiff_t Index = Start;
    do {
        // Adding Count before subtracting keeps the dividend from going negative: from 0 of 4,
        // backward gives 3 % 4 = 3.
        Index = GoForward ? (Index + 1) % Count : (Index + Count - 1) % Count;
        TWinControl* Candidate = List[static_cast<std::size_t>(Index)];
        if (Candidate->CanFocus() && (!CheckTabStop || Candidate->TabStop())) {
            // The starting control is tested last, so it can be returned itself when no other one
            // qualifies.
            return Candidate;
        }
    } while (Index != Start);
    return nullptr;
}

TWinControl* TWinControl::TopParent() {
    TWinControl* Top = this;
    while (Top->Parent() != nullptr) {
        Top = Top->Parent();
    }
    return Top;
}

// ---- Messages -------------------------------------------------------------------------------

winsys::LRESULT TWinControl::WindowProc(winsys::HWND, winsys::UINT message, winsys::WPARAM wParam,
                                        winsys::LPARAM lParam) {
    TMessage Message{message, wParam, lParam};
    try {
        WndProc(Message);
    } catch (...) {
        // Exceptions stop here instead of unwinding into the window system; the caller then gets
        // whatever Result holds by that time.
        Application->HandleException(this);
    }
    return Message.Result;
}

void TWinControl::DefaultHandler(TMessage& Message) {
    Message.Result = HandleAllocated() ? System().DefWindowProc(FHandle, Message.Msg,
                                                                Message.WParam, Message.LParam)
                                       : 0;
}

void TWinControl::WndProc(TMessage& Message) {
    using namespace winsys;
    switch (Message.Msg) {
        case WM_PAINT: {
            const PaintStruct Paint = System().BeginPaint(FHandle);
            PaintWindow(Paint);
            System().EndPaint(FHandle, Paint);
            return;
        }
        case WM_ERASEBKGND: {
            const auto* DC = reinterpret_cast<const DeviceContext*>(Message.WParam);
            FillRect(*DC, ClientRect(), ColorToPixel(Color()));
            // A nonzero result tells the system that the background has been erased.
            Message.Result = 1;
            return;
        }
        case WM_WINDOWPOSCHANGING: {
            auto* Pos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
            const TComponentState State = ComponentState();
            // Only a change of size is put to CanResize, and not while the control is loading or
            // being destroyed.
            if ((Pos->flags & SWP_NOSIZE) == 0 && !State.Contains(csLoading) &&
                !State.Contains(csDestroying)) {
                std::int32_t NewWidth = Pos->cx;
                std::int32_t NewHeight = Pos->cy;
                if (!CanResize(NewWidth, NewHeight)) {
                    // Refusing the size leaves the rest of the request alone, so a move asked for
                    // in the same call still happens.
                    Pos->flags |= SWP_NOSIZE;
                }
            }
            return;
        }
        case WM_WINDOWPOSCHANGED: {
            const auto* Pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
            // The bounds are recorded from what the window actually received, not from what
            // SetBounds asked for.
            UpdateBounds(Pos->x, Pos->y, Pos->cx, Pos->cy);
            return;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            HandleKey(Message, true);
            return;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            HandleKey(Message, false);
            return;
        case WM_SETFOCUS:
            TopParent()->FocusChanged(this);
            DefaultHandler(Message);
            return;
        case WM_DESTROY:
            // The default handling needs FHandle, so it must run before the handle is cleared.
            DefaultHandler(Message);
            FHandle = HWND::Null;
            return;
        default:
            DefaultHandler(Message);
            return;
    }
}

TShiftState TWinControl::KeyDataToShiftState(winsys::LPARAM KeyData) {
    TShiftState Shift;
    // Shift and Ctrl are read from the keyboard state, while Alt comes from a bit in the key
    // message itself.
    if (System().IsKeyDown(VK_SHIFT)) {
        Shift.Include(ssShift);
    }
    if (System().IsKeyDown(winsys::VK_CONTROL)) {
        Shift.Include(ssCtrl);
    }
    if ((KeyData & winsys::KF_ALTDOWN) != 0) {
        Shift.Include(ssAlt);
    }
    return Shift;
}

namespace {

// Tab (without Alt or Ctrl) and the arrows (without Alt) move the focus between controls.
bool IsNavigationKey(Word Key, TShiftState Shift) {
    if (Key == VK_TAB) {
        return !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl);
    }
    // The four arrow codes are consecutive, so one range check covers them.
    return Key >= VK_LEFT && Key <= VK_DOWN && !Shift.Contains(ssAlt);
}

}  // namespace

void TWinControl::HandleKey(TMessage& Message, bool Down) {
    Word Key = static_cast<Word>(Message.WParam);
    const TShiftState Shift = KeyDataToShiftState(Message.LParam);
    if (Down) {
        // A navigation key goes to the topmost parent only if this control does not want it. When
        // DialogKey accepts it, neither KeyDown nor the default handling sees it.
        if (IsNavigationKey(Key, Shift) && !WantsKey(Key) && TopParent()->DialogKey(Key, Shift)) {
            return;  // consumed
        }
        KeyDown(Key, Shift);
    } else {
        KeyUp(Key, Shift);
    }
    // KeyDown and KeyUp take Key by reference, so a handler that sets it to 0 suppresses the
    // default handling.
    if (Key != 0) {
        DefaultHandler(Message);
    }
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    FOnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    FOnKeyUp(this, Key, Shift);
}

bool TWinControl::DialogKey(Word, TShiftState) {
    // By default no key is consumed, so navigation keys carry on to KeyDown like the others.
    return false;
}

void TWinControl::FocusChanged(TWinControl*) {}

void TWinControl::ControlRemoved(TControl*) {}

bool TWinControl::CanResize(std::int32_t&, std::int32_t&) {
    return true;
}

// ---- Painting -------------------------------------------------------------------------------

void TWinControl::PaintWindow(const winsys::PaintStruct& Paint) {
    PaintControls(Paint.dc, Paint.rcPaint);
}

void TWinControl::PaintControls(const winsys::DeviceContext& DC, const winsys::Rect& Area) {
    // Only graphic controls are drawn here, since windowed children get a WM_PAINT of their own.
    // Going through the list in order puts later controls on top where they overlap.
    for (TControl* Control : FControls) {
        auto* Graphic = dynamic_cast<TGraphicControl*>(Control);
        if (Graphic == nullptr || !Graphic->Visible()) {
            continue;
        }
        const winsys::Rect Bounds = Graphic->BoundsRect();
        // Controls wholly outside the area to repaint are skipped.
        if (winsys::Intersect(Bounds, Area).IsEmpty()) {
            continue;
        }
        Graphic->Paint(DC.Child(Bounds));
    }
}

}  // namespace vcl
