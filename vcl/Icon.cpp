/*
 * Turns the text form of an icon into a surface of pixels. The text is first cut into meaningful
 * lines that keep their original numbers, then read in a fixed order: size, palette, rows. The
 * line count is checked against the size before the palette and rows are indexed. The image is
 * built aside and stored last, so a fault anywhere leaves the previous icon in place.
 */
#include "snake/vcl/Icon.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "snake/vcl/ReadError.h"

namespace vcl {

namespace {

// The limit for each side, checked before the surface is made. The message about a bad size spells
// the number out, so the two must change together.
constexpr int kMaxIconSize = 256;

// Takes both letter cases, so 'b' and 'B' give 11. Any other character gives -1, which callers
// must test before using the result as a digit or an index.
int HexDigit(char C) {
    if (C >= '0' && C <= '9') {
        return C - '0';
    }
    if (C >= 'a' && C <= 'f') {
        return C - 'a' + 10;
    }
    if (C >= 'A' && C <= 'F') {
        return C - 'A' + 10;
    }
    return -1;
}

}  // namespace

void TIcon::LoadFromText(std::string_view Text) {
    // The meaningful lines, with their numbers.
    std::vector<std::pair<int, std::string_view>> Lines;
    // Counts every line, blank ones and comments included, so that errors point at the line as an
    // editor shows it.
    int Number = 0;
    while (!Text.empty()) {
        const std::size_t End = Text.find('\n');
        std::string_view Line = Text.substr(0, End);
        Text = End == std::string_view::npos ? std::string_view() : Text.substr(End + 1);
        ++Number;
        // Dropping the carriage return lets text with Windows line ends load. Leading spaces stay,
        // so an indented '#' does not start a comment.
        while (!Line.empty() && (Line.back() == '\r' || Line.back() == ' ')) {
            Line.remove_suffix(1);
        }
        if (!Line.empty() && Line.front() != '#') {
            Lines.emplace_back(Number, Line);
        }
    }
    if (Lines.empty()) {
        throw EReadError(Number, "the icon is empty");
    }

    int Width = 0;
    int Height = 0;
    {
        const auto [Line, Size] = Lines[0];
        const char* First = Size.data();
        const char* Last = Size.data() + Size.size();
        auto Parsed = std::from_chars(First, Last, Width);
        // Exactly one space must follow the width. The test against Last comes before the
        // dereference, since a line such as "32" ends right after the number.
        if (Parsed.ec != std::errc() || Parsed.ptr == Last || *Parsed.ptr != ' ') {
            throw EReadError(Line, "expected the width and the height");
        }
        Parsed = std::from_chars(Parsed.ptr + 1, Last, Height);
        if (Parsed.ec != std::errc() || Parsed.ptr != Last) {
            throw EReadError(Line, "expected the width and the height");
        }
        if (Width < 1 || Height < 1 || Width > kMaxIconSize || Height > kMaxIconSize) {
            throw EReadError(Line, "the size must be 1 to 256 pixels each way");
        }
    }
    // An icon 32 pixels high needs 1 + 16 + 32 = 49 meaningful lines. Demanding the exact count
    // keeps every index into Lines below in range.
    if (Lines.size() != 1 + 16 + static_cast<std::size_t>(Height)) {
        throw EReadError(Lines.back().first, "expected 16 palette entries and " +
                                                 std::to_string(Height) + " rows after the size");
    }

    std::array<winsys::Pixel, 16> Palette{};
    for (std::size_t I = 0; I < Palette.size(); ++I) {
        const auto [Line, Entry] = Lines[1 + I];
        winsys::Pixel Colour = 0;
        if (Entry.size() != 6) {
            throw EReadError(Line, "a palette entry is six hex digits, RRGGBB");
        }
        for (char C : Entry) {
            const int Digit = HexDigit(C);
            if (Digit < 0) {
                throw EReadError(Line, "a palette entry is six hex digits, RRGGBB");
            }
            // Each digit moves the earlier ones up by four bits, so "FF8000" becomes 0xFF8000,
            // with red in the highest of the three bytes.
            Colour = Colour << 4 | static_cast<winsys::Pixel>(Digit);
        }
        Palette[I] = Colour;
    }

    winsys::Surface Image(Width, Height, 0);
    for (int Y = 0; Y < Height; ++Y) {
        const auto [Line, Row] = Lines[17 + static_cast<std::size_t>(Y)];
        if (Row.size() != static_cast<std::size_t>(Width)) {
            throw EReadError(Line, "a row has one palette index per pixel, " +
                                       std::to_string(Width) + " in all");
        }
        for (int X = 0; X < Width; ++X) {
            const int Index = HexDigit(Row[static_cast<std::size_t>(X)]);
            if (Index < 0) {
                throw EReadError(Line, "a palette index is one hex digit");
            }
            Image.Row(Y)[X] = Palette[static_cast<std::size_t>(Index)];
        }
    }
    FImage = std::move(Image);
}

}  // namespace vcl
