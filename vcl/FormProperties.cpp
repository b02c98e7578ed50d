#include <cstdint>
#include <vector>

#include "snake/vcl/Form.h"
#include "snake/vcl/PublishedTable.h"

// The form's published properties: what a form description may set, and the names of the values.

namespace vcl {

namespace {

// The set of the flags a description names, given as their numbers.
template <class E>
TSet<E> SetOf(const std::vector<std::int32_t>& Values) {
    TSet<E> Result;
    for (std::int32_t Value : Values) {
        Result.Include(static_cast<E>(Value));
    }
    return Result;
}

}  // namespace

void TForm::Publish(TPublishedTable& Table) {
    const TIdentToInt Colors = NamedValues({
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
    });
    Table.SetNameSetter([this](const std::string& Value) { SetName(Value); });
    Table.AddInteger("Left", [this](std::int32_t Value) { SetLeft(Value); });
    Table.AddInteger("Top", [this](std::int32_t Value) { SetTop(Value); });
    Table.AddInteger("Width", [this](std::int32_t Value) { SetWidth(Value); });
    Table.AddInteger("Height", [this](std::int32_t Value) { SetHeight(Value); });
    Table.AddString("Caption", [this](const std::string& Value) { SetCaption(Value); });
    Table.AddInteger(
        "Color", [this](std::int32_t Value) { SetColor(Value); }, Colors);
    Table.AddBoolean("Visible", [this](bool Value) { SetVisible(Value); });
    Table.AddBoolean("Enabled", [this](bool Value) { SetEnabled(Value); });
    Table.AddBoolean("AutoScroll", [this](bool Value) { SetAutoScroll(Value); });
    Table.AddBoolean("KeyPreview", [this](bool Value) { SetKeyPreview(Value); });
    Table.AddBoolean("OldCreateOrder", [this](bool Value) { SetOldCreateOrder(Value); });
    Table.AddInteger("PixelsPerInch", [this](std::int32_t Value) { SetPixelsPerInch(Value); });
    Table.AddInteger("TextHeight", [this](std::int32_t Value) { SetTextHeight(Value); });
    Table.AddEnumeration(
        "BorderStyle",
        NamedValues({{"bsNone", bsNone},
                     {"bsSingle", bsSingle},
                     {"bsSizeable", bsSizeable},
                     {"bsDialog", bsDialog},
                     {"bsToolWindow", bsToolWindow},
                     {"bsSizeToolWin", bsSizeToolWin}}),
        [this](std::int32_t Value) { SetBorderStyle(static_cast<TBorderStyle>(Value)); });
    Table.AddSet("BorderIcons",
                 NamedValues({{"biSystemMenu", static_cast<std::int32_t>(biSystemMenu)},
                              {"biMinimize", static_cast<std::int32_t>(biMinimize)},
                              {"biMaximize", static_cast<std::int32_t>(biMaximize)},
                              {"biHelp", static_cast<std::int32_t>(biHelp)}}),
                 [this](const std::vector<std::int32_t>& Values) {
                     SetBorderIcons(SetOf<TBorderIcon>(Values));
                 });
    Table.AddEnumeration(
        "Position",
        NamedValues({{"poDesigned", poDesigned},
                     {"poDefault", poDefault},
                     {"poDefaultPosOnly", poDefaultPosOnly},
                     {"poDefaultSizeOnly", poDefaultSizeOnly},
                     {"poScreenCenter", poScreenCenter}}),
        [this](std::int32_t Value) { SetPosition(static_cast<TPosition>(Value)); });
    Table.AddEnumeration(
        "WindowState",
        NamedValues(
            {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}}),
        [this](std::int32_t Value) { SetWindowState(static_cast<TWindowState>(Value)); });
    Table.AddEnumeration(
        "FormStyle",
        NamedValues({{"fsNormal", fsNormal},
                     {"fsMDIChild", fsMDIChild},
                     {"fsMDIForm", fsMDIForm},
                     {"fsStayOnTop", fsStayOnTop}}),
        [this](std::int32_t Value) { SetFormStyle(static_cast<TFormStyle>(Value)); });
    Table.AddInteger(
        "Font.Charset",
        [this](std::int32_t Value) { Font()->SetCharset(static_cast<TFontCharset>(Value)); },
        NamedValues({{"ANSI_CHARSET", ANSI_CHARSET},
                     {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                     {"SYMBOL_CHARSET", SYMBOL_CHARSET}}));
    Table.AddInteger(
        "Font.Color", [this](std::int32_t Value) { Font()->SetColor(Value); }, Colors);
    Table.AddInteger("Font.Height", [this](std::int32_t Value) { Font()->SetHeight(Value); });
    Table.AddString("Font.Name", [this](const std::string& Value) { Font()->SetName(Value); });
    Table.AddSet("Font.Style",
                 NamedValues({{"fsBold", static_cast<std::int32_t>(fsBold)},
                              {"fsItalic", static_cast<std::int32_t>(fsItalic)},
                              {"fsUnderline", static_cast<std::int32_t>(fsUnderline)},
                              {"fsStrikeOut", static_cast<std::int32_t>(fsStrikeOut)}}),
                 [this](const std::vector<std::int32_t>& Values) {
                     Font()->SetStyle(SetOf<TFontStyle>(Values));
                 });
    Table.AddEvent("OnCreate", [this](const TNotifyEvent& Value) { SetOnCreate(Value); });
}

}  // namespace vcl
