/*
 * Fills a table with named getters and setters bound to one form, so that a reader of form
 * descriptions can set properties without knowing the class. Base-class entries go in first, then
 * the form's own. Each entry calls the form's ordinary accessors, converting between typed values
 * and the plain integers that the table carries for enumerations and sets. The lambdas capture the
 * form's address, so the table must not be used once the form is gone.
 */
#include <cstdint>
#include <vector>

#include "snake/vcl/Form.h"
#include "snake/vcl/PublishedTable.h"

// The form's published properties: what a form description may set, what can be read and written
// by name, and the names of the values.

namespace vcl {

namespace {

// The set of the flags a description names, given as their numbers.
template <class E>
TSet<E> SetOf(const std::vector<std::int32_t>& Values) {
    // Starts from a fresh set, so flags missing from Values are absent from the result. The cast
    // is unchecked: the numbers must be enumerators of E, which holds here because AddSet passes
    // on only numbers from its element list.
    TSet<E> Result;
    for (std::int32_t Value : Values) {
        Result.Include(static_cast<E>(Value));
    }
    return Result;
}

}  // namespace

void TForm::Publish(TPublishedTable& Table) {
    // The base goes first because adding a property under an existing name replaces the earlier
    // entry: what follows can override an inherited property. The class name set next is the one
    // shown in messages about unknown properties and methods.
    TScrollingWinControl::Publish(Table);
    Table.SetClassName("TForm");
    // These names are accepted when a colour is written; reading a colour back gives its number.
    // Each AddInteger call that takes this list gets its own copy, so the list may end with this
    // function.
    const TIdentMap Colors{
        {"clBlack", clBlack},
        {"clMaroon", clMaroon},
        {"clGreen", clGreen},
        {"clOlive", clOlive},
        {"clNavy", clNavy},
        {"clPurple", clPurple},
        {"clTeal", clTeal},
        {"clGray", clGray},
        {"clSilver", clSilver},
        {"clRed", clRed},
        {"clLime", clLime},
        {"clYellow", clYellow},
        {"clBlue", clBlue},
        {"clFuchsia", clFuchsia},
        {"clAqua", clAqua},
        {"clWhite", clWhite},
        {"clBtnFace", clBtnFace},
        {"clWindow", clWindow},
        {"clWindowText", clWindowText},
        {"clBtnText", clBtnText},
        {"clBtnShadow", clBtnShadow},
        {"clBtnHighlight", clBtnHighlight},
        {"cl3DDkShadow", cl3DDkShadow},
        {"clHighlight", clHighlight},
        {"clHighlightText", clHighlightText},
        {"clGrayText", clGrayText},
        {"clScrollBar", clScrollBar},
    };
    Table.AddString(
        "Caption", [this] { return Caption(); },
        [this](const std::string& Value) { SetCaption(Value); });
    Table.AddInteger(
        "Color", [this] { return Color(); }, [this](std::int32_t Value) { SetColor(Value); },
        Colors);
    Table.AddBoolean(
        "AutoScroll", [this] { return AutoScroll(); },
        [this](bool Value) { SetAutoScroll(Value); });
    Table.AddBoolean(
        "KeyPreview", [this] { return KeyPreview(); },
        [this](bool Value) { SetKeyPreview(Value); });
    Table.AddBoolean(
        "OldCreateOrder", [this] { return OldCreateOrder(); },
        [this](bool Value) { SetOldCreateOrder(Value); });
    // No constant names are passed here, so an identifier is refused and only an integer is taken.
    Table.AddInteger(
        "PixelsPerInch", [this] { return PixelsPerInch(); },
        [this](std::int32_t Value) { SetPixelsPerInch(Value); });
    Table.AddInteger(
        "TextHeight", [this] { return TextHeight(); },
        [this](std::int32_t Value) { SetTextHeight(Value); });
    // A description must give one of these names; a bare integer is refused. The setter therefore
    // receives only numbers listed here, which makes the cast back to the enumeration valid. A new
    // style needs an entry here before a description can use it.
    Table.AddEnumeration(
        "BorderStyle",
        {{"bsNone", bsNone},
         {"bsSingle", bsSingle},
         {"bsSizeable", bsSizeable},
         {"bsDialog", bsDialog},
         {"bsToolWindow", bsToolWindow},
         {"bsSizeToolWin", bsSizeToolWin}},
        [this] { return BorderStyle(); },
        [this](std::int32_t Value) { SetBorderStyle(static_cast<TBorderStyle>(Value)); });
    // The setter gets the whole new set, not a change to the old one. A description with
    // [biSystemMenu, biMinimize] passes just those two, so biMaximize and biHelp are not in the
    // set handed to SetBorderIcons.
    Table.AddSet(
        "BorderIcons",
        {{"biSystemMenu", static_cast<std::int32_t>(biSystemMenu)},
         {"biMinimize", static_cast<std::int32_t>(biMinimize)},
         {"biMaximize", static_cast<std::int32_t>(biMaximize)},
         {"biHelp", static_cast<std::int32_t>(biHelp)}},
        [this](std::int32_t Element) {
            return BorderIcons().Contains(static_cast<TBorderIcon>(Element));
        },
        [this](const std::vector<std::int32_t>& Values) {
            SetBorderIcons(SetOf<TBorderIcon>(Values));
        });
    Table.AddEnumeration(
        "Position",
        {{"poDesigned", poDesigned},
         {"poDefault", poDefault},
         {"poDefaultPosOnly", poDefaultPosOnly},
         {"poDefaultSizeOnly", poDefaultSizeOnly},
         {"poScreenCenter", poScreenCenter}},
        [this] { return Position(); },
        [this](std::int32_t Value) { SetPosition(static_cast<TPosition>(Value)); });
    Table.AddEnumeration(
        "WindowState",
        {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}},
        [this] { return WindowState(); },
        [this](std::int32_t Value) { SetWindowState(static_cast<TWindowState>(Value)); });
    Table.AddEnumeration(
        "FormStyle",
        {{"fsNormal", fsNormal},
         {"fsMDIChild", fsMDIChild},
         {"fsMDIForm", fsMDIForm},
         {"fsStayOnTop", fsStayOnTop}},
        [this] { return FormStyle(); },
        [this](std::int32_t Value) { SetFormStyle(static_cast<TFormStyle>(Value)); });
    // The dotted name is one plain key; the table does not split it at the dot. Charsets other
    // than the three named can still be given as integers.
    Table.AddInteger(
        "Font.Charset", [this] { return Font()->Charset(); },
        [this](std::int32_t Value) { Font()->SetCharset(static_cast<TFontCharset>(Value)); },
        {{"ANSI_CHARSET", ANSI_CHARSET},
         {"DEFAULT_CHARSET", DEFAULT_CHARSET},
         {"SYMBOL_CHARSET", SYMBOL_CHARSET}});
    // Font() is called at each access instead of being captured once, so the entry works on
    // whatever font the form has at that moment.
    Table.AddInteger(
        "Font.Color", [this] { return Font()->Color(); },
        [this](std::int32_t Value) { Font()->SetColor(Value); }, Colors);
    Table.AddInteger(
        "Font.Height", [this] { return Font()->Height(); },
        [this](std::int32_t Value) { Font()->SetHeight(Value); });
    Table.AddString(
        "Font.Name", [this] { return Font()->Name(); },
        [this](const std::string& Value) { Font()->SetName(Value); });
    // Some names share the fs prefix with FormStyle, but each property looks only in its own list:
    // fsBold is unknown to FormStyle, and fsNormal is unknown here.
    Table.AddSet(
        "Font.Style",
        {{"fsBold", static_cast<std::int32_t>(fsBold)},
         {"fsItalic", static_cast<std::int32_t>(fsItalic)},
         {"fsUnderline", static_cast<std::int32_t>(fsUnderline)},
         {"fsStrikeOut", static_cast<std::int32_t>(fsStrikeOut)}},
        [this](std::int32_t Element) {
            return Font()->Style().Contains(static_cast<TFontStyle>(Element));
        },
        [this](const std::vector<std::int32_t>& Values) {
            Font()->SetStyle(SetOf<TFontStyle>(Values));
        });
    // An event can be set but not read. Its value is a method name, looked up when the property is
    // set, so the method may be added to the table after this call.
    Table.AddEvent("OnCreate", [this](const TNotifyEvent& Value) { SetOnCreate(Value); });
}

}  // namespace vcl
