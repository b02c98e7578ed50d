/*
 * Turns form description text into a tree of TFormObject values in one forward pass.
 * ReadFormDescription checks the size and hands the text to TParser, which pulls tokens one at a
 * time from TLexer and holds each statement to its own line. Tokens only view the caller's text,
 * while the tree gets copies of names and strings, so the result does not depend on the input
 * staying alive. Faults in the text leave through Fail as an EReadError with a line number, and no
 * partial tree is returned.
 */
#include "snake/vcl/FormDescription.h"

#include <cstdio>
#include <utility>

#include "snake/vcl/ReadError.h"

namespace vcl {

// Like the other factories, sets only Kind and the member that goes with it. The rest must stay at
// their defaults, because the defaulted operator== compares all members, whatever the Kind.
TFormValue TFormValue::OfInteger(std::int32_t Value) {
    TFormValue Result;
    Result.Kind = fvInteger;
    Result.Integer = Value;
    return Result;
}

TFormValue TFormValue::OfString(std::string Value) {
    TFormValue Result;
    Result.Kind = fvString;
    Result.Text = std::move(Value);
    return Result;
}

TFormValue TFormValue::OfIdent(std::string Value) {
    TFormValue Result;
    Result.Kind = fvIdent;
    Result.Text = std::move(Value);
    return Result;
}

TFormValue TFormValue::OfSet(std::vector<std::string> Value) {
    TFormValue Result;
    Result.Kind = fvSet;
    Result.Items = std::move(Value);
    return Result;
}

TFormValue TFormValue::OfBoolean(bool Value) {
    TFormValue Result;
    Result.Kind = fvBoolean;
    Result.Boolean = Value;
    return Result;
}

std::string_view KindName(TFormValueKind Kind) {
    switch (Kind) {
        case fvInteger:
            return "an integer";
        case fvString:
            return "a string";
        case fvIdent:
            return "an identifier";
        case fvSet:
            return "a set";
        case fvBoolean:
            return "a boolean";
    }
    // Reached only if Kind holds a number that is none of the enumerators.
    return "a value";
}

namespace {

// Messages quote at most this much of the input, so that a huge token makes no huge message.
constexpr std::size_t kQuoteLimit = 40;

// A text of 40 bytes is quoted whole; one of 41 shows its first 40 and then three dots.
std::string Quoted(std::string_view Text) {
    std::string Result = "'";
    Result.append(Text.substr(0, kQuoteLimit));
    if (Text.size() > kQuoteLimit) {
        Result.append("...");
    }
    Result.push_back('\'');
    return Result;
}

// Taking an unsigned char keeps a byte such as 0xC3 from being sign-extended, so two digits are
// enough; with the prefix and the terminator that fills 5 of the 8 places.
std::string Hex(unsigned char Byte) {
    char Buffer[8];
    std::snprintf(Buffer, sizeof Buffer, "0x%02X", static_cast<unsigned>(Byte));
    return Buffer;
}

[[noreturn]] void Fail(int Line, const std::string& Fault) {
    throw EReadError(Line, Fault);
}

// Plain ASCII ranges, so the locale has no say and bytes above 0x7F never belong to a name. The
// underscore counts as a letter and may therefore start a name; a digit may not.
bool IsLetter(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}
bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}
bool IsNameChar(char C) {
    return IsLetter(C) || IsDigit(C);
}

// EndOfLine stands for whatever follows on a later line, where a statement must go on.
enum class TTokenKind { Name, Integer, String, Symbol, EndOfLine, EndOfText };

// Text points into the source and is valid only as long as that is. A default token is already the
// end-of-text token, which Next relies on.
struct TToken {
    TTokenKind Kind = TTokenKind::EndOfText;
    int Line = 0;
    std::string_view Text;  // as written
    std::int32_t Integer = 0;
    std::string Value;  // a string's text, quotes undone

    bool IsSymbol(char C) const { return Kind == TTokenKind::Symbol && Text[0] == C; }
    bool IsKeyword(std::string_view Word) const { return Kind == TTokenKind::Name && Text == Word; }
    // The lexer delivers Font.Name as a single Name token. Component names, class names, values
    // and set items must pass this test; only a property name may be dotted.
    bool IsPlainName() const {
        return Kind == TTokenKind::Name && Text.find('.') == std::string_view::npos;
    }
};

std::string Describe(const TToken& Token) {
    switch (Token.Kind) {
        case TTokenKind::Name:
            return Quoted(Token.Text);
        case TTokenKind::Integer:
            return "integer " + std::string(Token.Text);
        case TTokenKind::String:
            return "a string";
        case TTokenKind::Symbol:
            return Quoted(Token.Text);
        case TTokenKind::EndOfLine:
            return "the end of the line";
        case TTokenKind::EndOfText:
            break;
    }
    return "the end of the text";
}

// Splits the text into tokens; every character is looked at once.
class TLexer {
public:
    explicit TLexer(std::string_view Text) : FText(Text) {}

    // The first character after the blanks decides the kind of token. The line is noted after
    // SkipSpace, so it is the line the token starts on. At the end of the text each further call
    // returns EndOfText again.
    TToken Next() {
        SkipSpace();
        TToken Token;
        Token.Line = FLine;
        if (FPos >= FText.size()) {
            return Token;
        }
        const char C = FText[FPos];
        if (IsLetter(C)) {
            ReadName(Token);
        } else if (IsDigit(C) || C == '-') {
            ReadInteger(Token);
        } else if (C == '\'') {
            ReadString(Token);
        } else if (C == '=' || C == ':' || C == '[' || C == ']' || C == ',') {
            Token.Kind = TTokenKind::Symbol;
            Token.Text = FText.substr(FPos, 1);
            ++FPos;
        } else if (C > ' ' && C < 0x7F) {
            Fail(FLine, "unexpected character " + Quoted(FText.substr(FPos, 1)));
        } else {
            Fail(FLine, "unexpected byte " + Hex(static_cast<unsigned char>(C)));
        }
        return Token;
    }

private:
    // Past the end this gives a zero character, which is no name character, digit, dot or quote,
    // so the scanning loops stop there without a bounds check of their own.
    char Peek(std::size_t Ahead = 0) const {
        return FPos + Ahead < FText.size() ? FText[FPos + Ahead] : '\0';
    }

    void SkipSpace() {
        while (FPos < FText.size()) {
            const char C = FText[FPos];
            // Only the line feed counts, so a carriage return and line feed pair makes one line.
            if (C == '\n') {
                ++FLine;
            } else if (C != ' ' && C != '\t' && C != '\r') {
                return;
            }
            ++FPos;
        }
    }

    // A name, or dotted names: Font.Name.
    void ReadName(TToken& Token) {
        const std::size_t Start = FPos;
        for (;;) {
            while (IsNameChar(Peek())) {
                ++FPos;
            }
            if (Peek() != '.') {
                break;
            }
            // A dot must lead to another name: both 'Font.' and 'Font.1' fail here. The quoted
            // part runs up to and including the dot, hence the + 1.
            if (!IsLetter(Peek(1))) {
                Fail(FLine, "bad name " + Quoted(FText.substr(Start, FPos + 1 - Start)));
            }
            ++FPos;
        }
        Token.Kind = TTokenKind::Name;
        Token.Text = FText.substr(Start, FPos - Start);
    }

    void ReadInteger(TToken& Token) {
        const std::size_t Start = FPos;
        const bool Negative = Peek() == '-';
        if (Negative) {
            ++FPos;
        }
        if (!IsDigit(Peek())) {
            Fail(FLine, "expected digits after '-'");
        }
        // Beyond this the digits cannot make a 32-bit integer, and nothing more is added up.
        constexpr std::int64_t Ceiling = std::int64_t{1} << 31;
        std::int64_t Magnitude = 0;
        while (IsDigit(Peek())) {
            // Magnitude is at most 2147483648 before the multiplication, so the result is at most
            // 21474836489 and fits in 64 bits. Digits after that are still consumed, so that the
            // message can quote the number as written.
            if (Magnitude <= Ceiling) {
                Magnitude = Magnitude * 10 + (Peek() - '0');
            }
            ++FPos;
        }
        if (IsNameChar(Peek()) || Peek() == '.') {
            // Takes in the rest of the word so that the message shows all of it, as with '12abc'
            // or '1.5'.
            while (IsNameChar(Peek()) || Peek() == '.') {
                ++FPos;
            }
            Fail(FLine, "bad integer " + Quoted(FText.substr(Start, FPos - Start)));
        }
        Token.Text = FText.substr(Start, FPos - Start);
        // The negative range reaches one further: -2147483648 passes, while 2147483648 without the
        // sign is refused. The sign is applied in 64 bits below, before narrowing.
        if (Magnitude > (Negative ? Ceiling : Ceiling - 1)) {
            Fail(FLine, "integer out of 32-bit range: " + Quoted(Token.Text));
        }
        Token.Kind = TTokenKind::Integer;
        Token.Integer = static_cast<std::int32_t>(Negative ? -Magnitude : Magnitude);
    }

    // 'text', where '' stands for one quote. A string ends on its line.
    void ReadString(TToken& Token) {
        const std::size_t Start = FPos;
        ++FPos;
        for (;;) {
            // The position is tested itself, because Peek gives the same zero for the end as for a
            // zero byte in the text. That byte is reported below as a control character instead.
            if (FPos >= FText.size() || Peek() == '\n' || Peek() == '\r') {
                Fail(FLine, "unterminated string");
            }
            const char C = Peek();
            if (C == '\'') {
                // A quote not followed by another closes the string. 'it''s' gives it's, two
                // quotes alone give an empty string, and four give a single quote.
                if (Peek(1) != '\'') {
                    ++FPos;
                    break;
                }
                FPos += 2;
                Token.Value += '\'';
                continue;
            }
            // As a signed char, a byte from 0x80 up would be negative and pass for a control
            // character. Unsigned, it is accepted, so UTF-8 text goes through unchanged.
            const auto Byte = static_cast<unsigned char>(C);
            if ((Byte < 0x20 && C != '\t') || Byte == 0x7F) {
                Fail(FLine, "control character " + Hex(Byte) + " in string");
            }
            Token.Value += C;
            ++FPos;
        }
        Token.Kind = TTokenKind::String;
        Token.Text = FText.substr(Start, FPos - Start);
    }

    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 1;
};

// Reads objects with a stack of its own rather than by recursion, so that no input can exhaust
// the call stack; every statement stands on one line.
class TParser {
public:
    explicit TParser(std::string_view Text) : FLexer(Text) {}

    TFormObject Read() {
        TToken Token = FLexer.Next();
        if (Token.Kind == TTokenKind::EndOfText) {
            Fail(Token.Line, "empty form description");
        }
        if (!Token.IsKeyword("object")) {
            Fail(Token.Line, "expected 'object', found " + Describe(Token));
        }
        // The objects whose 'end' has not been read, outermost first; properties and finished
        // children go to the last one.
        std::vector<TFormObject> Open;
        Open.push_back(ReadHeader(Token.Line));
        int LastLine = Token.Line;
        TFormObject Result;
        while (!Open.empty()) {
            Token = FLexer.Next();
            if (Token.Kind == TTokenKind::EndOfText) {
                // Reported at the last statement read, with the name and starting line of the
                // innermost open object to show which one lacks its 'end'.
                Fail(LastLine, "missing 'end' of object " + Quoted(Open.back().Name) +
                                   " from line " + std::to_string(Open.back().Line));
            }
            // NextOnLine keeps a statement on the line it began on, so comparing with the previous
            // statement's first line is enough to find two on one line.
            if (Token.Line == LastLine) {
                Fail(Token.Line, "expected a line break before " + Describe(Token));
            }
            LastLine = Token.Line;
            // Both keywords are tested before the general name case, so a property cannot be
            // called 'end' or 'object'.
            if (Token.IsKeyword("end")) {
                // Moved out before pop_back destroys the element; after that, back() is the
                // parent. Siblings close in the order they are written, so Children keeps that
                // order.
                TFormObject Done = std::move(Open.back());
                Open.pop_back();
                if (Open.empty()) {
                    Result = std::move(Done);
                } else {
                    Open.back().Children.push_back(std::move(Done));
                }
            } else if (Token.IsKeyword("object")) {
                // Open includes the outermost object, so 32 levels are accepted and the header of
                // a 33rd is refused.
                if (Open.size() >= static_cast<std::size_t>(kMaxFormNesting)) {
                    Fail(Token.Line,
                         "objects nested deeper than " + std::to_string(kMaxFormNesting));
                }
                Open.push_back(ReadHeader(Token.Line));
            } else if (Token.Kind == TTokenKind::Name) {
                Open.back().Properties.push_back(ReadProperty(Token));
            } else {
                Fail(Token.Line,
                     "expected a property, 'object' or 'end', found " + Describe(Token));
            }
        }
        Token = FLexer.Next();
        if (Token.Kind != TTokenKind::EndOfText) {
            Fail(Token.Line, "text after the final 'end': " + Describe(Token));
        }
        return Result;
    }

private:
    // The next token, if it stands on Line too.
    TToken NextOnLine(int Line) {
        TToken Token = FLexer.Next();
        if (Token.Kind != TTokenKind::EndOfText && Token.Line != Line) {
            Token.Kind = TTokenKind::EndOfLine;
        }
        return Token;
    }

    // object Name: ClassName
    TFormObject ReadHeader(int Line) {
        TFormObject Object;
        Object.Line = Line;
        TToken Token = NextOnLine(Line);
        if (!Token.IsPlainName()) {
            Fail(Line, "expected a component name after 'object', found " + Describe(Token));
        }
        Object.Name = Token.Text;
        Token = NextOnLine(Line);
        if (!Token.IsSymbol(':')) {
            Fail(Line, "expected ':' after component name " + Quoted(Object.Name) + ", found " +
                           Describe(Token));
        }
        Token = NextOnLine(Line);
        if (!Token.IsPlainName()) {
            Fail(Line, "expected a class name after ':', found " + Describe(Token));
        }
        Object.ClassName = Token.Text;
        return Object;
    }

    // Name = Value
    TFormProperty ReadProperty(const TToken& NameToken) {
        const int Line = NameToken.Line;
        TFormProperty Property;
        Property.Name = NameToken.Text;
        Property.Line = Line;
        TToken Token = NextOnLine(Line);
        if (!Token.IsSymbol('=')) {
            Fail(Line, "expected '=' after property name " + Quoted(Property.Name) + ", found " +
                           Describe(Token));
        }
        Token = NextOnLine(Line);
        switch (Token.Kind) {
            case TTokenKind::Integer:
                Property.Value = TFormValue::OfInteger(Token.Integer);
                break;
            case TTokenKind::String:
                Property.Value = TFormValue::OfString(std::move(Token.Value));
                break;
            case TTokenKind::Name:
                if (!Token.IsPlainName()) {
                    Fail(Line, "dotted name " + Quoted(Token.Text) + " is not a value");
                }
                // The match is exact: 'true' in lower case becomes an identifier.
                if (Token.Text == "True" || Token.Text == "False") {
                    Property.Value = TFormValue::OfBoolean(Token.Text == "True");
                } else {
                    Property.Value = TFormValue::OfIdent(std::string(Token.Text));
                }
                break;
            case TTokenKind::Symbol:
                if (Token.IsSymbol('[')) {
                    Property.Value = TFormValue::OfSet(ReadSetItems(Line));
                    break;
                }
                // Any symbol but '[' is reported just like a missing value. Fail does not return,
                // so the switch never leaves with Value unset.
                [[fallthrough]];
            case TTokenKind::EndOfLine:
            case TTokenKind::EndOfText:
                Fail(Line, "expected a value for property " + Quoted(Property.Name) + ", found " +
                               Describe(Token));
        }
        return Property;
    }

    // [a, b, c] after its '['
    std::vector<std::string> ReadSetItems(int Line) {
        std::vector<std::string> Items;
        TToken Token = NextOnLine(Line);
        if (Token.IsSymbol(']')) {
            return Items;
        }
        // Each round starts with Token where an item should be. '[]' has already returned empty,
        // but in '[a, ]' the bracket arrives here and is refused. Repeated items are all kept, in
        // order.
        for (;;) {
            if (Token.Kind == TTokenKind::EndOfLine || Token.Kind == TTokenKind::EndOfText) {
                Fail(Line, "unterminated set");
            }
            if (!Token.IsPlainName()) {
                Fail(Line, "expected an identifier in the set, found " + Describe(Token));
            }
            Items.emplace_back(Token.Text);
            Token = NextOnLine(Line);
            if (Token.IsSymbol(']')) {
                return Items;
            }
            if (Token.Kind == TTokenKind::EndOfLine || Token.Kind == TTokenKind::EndOfText) {
                Fail(Line, "unterminated set");
            }
            if (!Token.IsSymbol(',')) {
                Fail(Line, "expected ',' or ']' in the set, found " + Describe(Token));
            }
            Token = NextOnLine(Line);
        }
    }

    TLexer FLexer;
};

}  // namespace

TFormObject ReadFormDescription(std::string_view Text) {
    if (Text.size() > kMaxFormDescriptionSize) {
        Fail(1, "form description too large: " + std::to_string(Text.size()) + " bytes, at most " +
                    std::to_string(kMaxFormDescriptionSize));
    }
    return TParser(Text).Read();
}

}  // namespace vcl
