#pragma once

#include <cstdint>
#include <string>

#include "snake/vcl/Color.h"
#include "snake/vcl/Object.h"
#include "snake/vcl/Set.h"
#include "snake/winsys/Export.h"

namespace vcl {

enum class TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using enum TFontStyle;
using TFontStyles = TSet<TFontStyle>;

using TFontCharset = std::uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SYMBOL_CHARSET = 2;

// A control's font. Nothing in this program draws text, so the font is held, not rendered.
class SNAKE_EXPORT TFont : public TObject {
public:
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value) { FCharset = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    // Negative: the character height without internal leading, in pixels.
    std::int32_t Height() const { return FHeight; }
    void SetHeight(std::int32_t Value) { FHeight = Value; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value) { FStyle = Value; }

private:
    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    std::int32_t FHeight = -11;
    std::string FName = "MS Sans Serif";
    TFontStyles FStyle;
};

}  // namespace vcl
