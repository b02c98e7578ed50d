#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "snake/winsys/Export.h"

namespace vcl {

// A form description is text of this shape, one property per line:
//
//   object Form1: TForm1
//     Left = 192
//     Caption = 'Form1'          strings in single quotes, '' for a quote
//     Color = clBtnFace          identifiers; True and False are booleans
//     Font.Height = -11          32-bit integers; dotted names reach a sub-object
//     Font.Style = [fsBold]      sets of identifiers
//     object Child1: TChild      child components, nested
//     end
//   end
//
// Names, keywords and identifiers are case-sensitive.

enum class TFormValueKind : std::uint8_t { fvInteger, fvString, fvIdent, fvSet, fvBoolean };
using enum TFormValueKind;

struct SNAKE_EXPORT TFormValue {
    TFormValueKind Kind = fvInteger;
    std::int32_t Integer = 0;        // fvInteger
    bool Boolean = false;            // fvBoolean
    std::string Text;                // fvString: the text, quotes undone; fvIdent: the identifier
    std::vector<std::string> Items;  // fvSet: the identifiers in the order written

    static TFormValue OfInteger(std::int32_t Value);
    static TFormValue OfString(std::string Value);
    static TFormValue OfIdent(std::string Value);
    static TFormValue OfSet(std::vector<std::string> Value);
    static TFormValue OfBoolean(bool Value);

    friend bool operator==(const TFormValue&, const TFormValue&) = default;
};

// "an integer", "a string", ...: for messages.
SNAKE_EXPORT std::string_view KindName(TFormValueKind Kind);

struct TFormProperty {
    std::string Name;  // dotted where it reaches a sub-object: "Font.Height"
    TFormValue Value;
    int Line = 0;

    friend bool operator==(const TFormProperty&, const TFormProperty&) = default;
};

struct TFormObject {
    std::string Name;       // the component name
    std::string ClassName;  // the class to make it of
    int Line = 0;
    std::vector<TFormProperty> Properties;  // in the order written
    std::vector<TFormObject> Children;      // in the order written

    friend bool operator==(const TFormObject&, const TFormObject&) = default;
};

// Objects nest at most this deep, the outermost one counting as the first.
inline constexpr int kMaxFormNesting = 32;
// Larger text is refused before it is read.
inline constexpr std::size_t kMaxFormDescriptionSize = std::size_t{16} << 20;

// Reads the one object of a form description. Throws EReadError naming the line and the fault.
SNAKE_EXPORT TFormObject ReadFormDescription(std::string_view Text);

}  // namespace vcl
