/*
 * Checks how ReadFormDescription turns the text of a form into a tree of TFormObject, and how it
 * refuses text that breaks the rules. Good input is compared with values, properties and trees
 * built by hand. Bad input goes through ReadFault, which turns the raised EReadError into its
 * message, so that the line number and the fault can be matched. The last tests probe nesting
 * depth, message length and text size, and take their limits from kMaxFormNesting and
 * kMaxFormDescriptionSize.
 */
#include "snake/vcl/FormDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "snake/vcl/ReadError.h"

namespace vcl {

// Readable failures for the tree.
void PrintTo(const TFormValue& Value, std::ostream* Out) {
    // GoogleTest finds PrintTo through the namespace of the argument's type, so these overloads
    // must stand in vcl itself; in the unnamed namespace below they would not be found. There is
    // no default: a kind without a case prints nothing.
    switch (Value.Kind) {
        case fvInteger:
            *Out << Value.Integer;
            break;
        case fvString:
            *Out << "'" << Value.Text << "'";
            break;
        case fvIdent:
            *Out << Value.Text;
            break;
        case fvBoolean:
            *Out << (Value.Boolean ? "True" : "False");
            break;
        case fvSet:
            *Out << "[";
            for (const std::string& Item : Value.Items) {
                *Out << Item << " ";
            }
            *Out << "]";
            break;
    }
}

void PrintTo(const TFormProperty& Property, std::ostream* Out) {
    *Out << Property.Line << ": " << Property.Name << " = ";
    PrintTo(Property.Value, Out);
}

// Prints counts, not contents, so two trees that differ deeper down can look alike in a failure;
// compare their Properties or Children to see where they part.
void PrintTo(const TFormObject& Object, std::ostream* Out) {
    *Out << Object.Line << ": object " << Object.Name << ": " << Object.ClassName << " ("
         << Object.Properties.size() << " properties, " << Object.Children.size() << " children)";
}

namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

const char* const kForm1 =
    "object Form1: TForm1\n"
    "  Left = 192\n"
    "  Top = 107\n"
    "  Width = 509\n"
    "  Height = 385\n"
    "  Caption = 'Form1'\n"
    "  Color = clBtnFace\n"
    "  Font.Charset = DEFAULT_CHARSET\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  OldCreateOrder = False\n"
    "  OnCreate = FormCreate\n"
    "  PixelsPerInch = 96\n"
    "  TextHeight = 13\n"
    "end\n";

TFormProperty Prop(int Line, std::string Name, TFormValue Value) {
    return TFormProperty{std::move(Name), std::move(Value), Line};
}

// The message of the EReadError that reading Text raises.
std::string ReadFault(std::string_view Text) {
    try {
        ReadFormDescription(Text);
    } catch (const EReadError& Error) {
        return Error.Message();
    }
    // ADD_FAILURE records the failure and goes on. FAIL or an ASSERT macro would return without a
    // value, which does not compile in a function that returns a string.
    ADD_FAILURE() << "read without a fault: " << Text;
    return {};
}

TEST(FormDescriptionTest, ReadsTheMainWindowIntoItsTree) {
    TFormObject Expected{"Form1", "TForm1", 1, {}, {}};
    Expected.Properties = {
        Prop(2, "Left", TFormValue::OfInteger(192)),
        Prop(3, "Top", TFormValue::OfInteger(107)),
        Prop(4, "Width", TFormValue::OfInteger(509)),
        Prop(5, "Height", TFormValue::OfInteger(385)),
        Prop(6, "Caption", TFormValue::OfString("Form1")),
        Prop(7, "Color", TFormValue::OfIdent("clBtnFace")),
        Prop(8, "Font.Charset", TFormValue::OfIdent("DEFAULT_CHARSET")),
        Prop(9, "Font.Color", TFormValue::OfIdent("clWindowText")),
        Prop(10, "Font.Height", TFormValue::OfInteger(-11)),
        Prop(11, "Font.Name", TFormValue::OfString("MS Sans Serif")),
        Prop(12, "Font.Style", TFormValue::OfSet({})),
        Prop(13, "OldCreateOrder", TFormValue::OfBoolean(false)),
        Prop(14, "OnCreate", TFormValue::OfIdent("FormCreate")),
        Prop(15, "PixelsPerInch", TFormValue::OfInteger(96)),
        Prop(16, "TextHeight", TFormValue::OfInteger(13)),
    };
    EXPECT_EQ(ReadFormDescription(kForm1), Expected);
}

struct TValueCase {
    const char* Written;
    TFormValue Expected;
};

TEST(FormDescriptionTest, ReadsEveryKindOfValue) {
    // Inside quotes a doubled quote stands for one: '''' is an opening quote, a pair that gives ',
    // and a closing quote. Case matters for booleans, so True is one but true is an identifier. A
    // set keeps its order and its duplicates. The smallest integer is spelled -2147483647 - 1
    // because 2147483648 does not fit a 32-bit int and would make the literal a wider type.
    const TValueCase Cases[] = {
        {"0", TFormValue::OfInteger(0)},
        {"-0", TFormValue::OfInteger(0)},
        {"007", TFormValue::OfInteger(7)},
        {"2147483647", TFormValue::OfInteger(2147483647)},
        {"-2147483648", TFormValue::OfInteger(-2147483647 - 1)},
        {"''", TFormValue::OfString("")},
        {"'It''s'", TFormValue::OfString("It's")},
        {"''''", TFormValue::OfString("'")},
        {"'a\tb = [c] end'", TFormValue::OfString("a\tb = [c] end")},
        {"'\xC3\xA9t\xC3\xA9'", TFormValue::OfString("\xC3\xA9t\xC3\xA9")},
        {"True", TFormValue::OfBoolean(true)},
        {"False", TFormValue::OfBoolean(false)},
        {"true", TFormValue::OfIdent("true")},
        {"_clNone2", TFormValue::OfIdent("_clNone2")},
        {"[]", TFormValue::OfSet({})},
        {"[ ]", TFormValue::OfSet({})},
        {"[fsBold]", TFormValue::OfSet({"fsBold"})},
        {"[fsBold,fsItalic , fsBold]", TFormValue::OfSet({"fsBold", "fsItalic", "fsBold"})},
    };
    for (const TValueCase& Case : Cases) {
        const TFormObject Object =
            ReadFormDescription(std::string("object A: TA\n  P = ") + Case.Written + "\nend");
        ASSERT_EQ(Object.Properties.size(), 1u) << Case.Written;
        EXPECT_EQ(Object.Properties[0].Value, Case.Expected) << Case.Written;
    }
}

TEST(FormDescriptionTest, ReadsChildObjectsInOrderWithTheirLines) {
    const TFormObject Form = ReadFormDescription(
        "\r\n"
        "object Form1: TForm1\r\n"
        "\tLeft=1\r\n"
        "  object Panel1: TPanel\n"
        "    object Button1: TButton\n"
        "      Caption = 'OK'\n"
        "    end\n"
        "    Tag = 5\n"
        "  end\n"
        "  object Label1: TLabel\n"
        "  end\n"
        "  Top = 2\n"
        "end\n"
        "\n");
    EXPECT_EQ(Form.Line, 2);
    ASSERT_EQ(Form.Properties.size(), 2u);
    EXPECT_EQ(Form.Properties[0], Prop(3, "Left", TFormValue::OfInteger(1)));
    // Top comes after both children in the text but belongs to the form, because each end goes
    // back to the enclosing object.
    EXPECT_EQ(Form.Properties[1], Prop(12, "Top", TFormValue::OfInteger(2)));
    ASSERT_EQ(Form.Children.size(), 2u);

    const TFormObject& Panel = Form.Children[0];
    EXPECT_EQ(Panel.Name, "Panel1");
    EXPECT_EQ(Panel.ClassName, "TPanel");
    EXPECT_EQ(Panel.Line, 4);
    // Comparing the whole list also catches the Caption of Button1 ending up in the panel.
    EXPECT_EQ(Panel.Properties, std::vector{Prop(8, "Tag", TFormValue::OfInteger(5))});
    ASSERT_EQ(Panel.Children.size(), 1u);
    EXPECT_EQ(Panel.Children[0].Name, "Button1");
    EXPECT_EQ(Panel.Children[0].Properties,
              std::vector{Prop(6, "Caption", TFormValue::OfString("OK"))});

    EXPECT_EQ(Form.Children[1].Name, "Label1");
    EXPECT_EQ(Form.Children[1].Line, 10);
    EXPECT_TRUE(Form.Children[1].Properties.empty());
}

// Text is a std::string because some cases hold a zero byte: their literals carry the s suffix,
// which keeps the full length, where a plain literal would be cut at the zero. Fault may be just a
// part of the message.
struct TReadFaultCase {
    std::string Text;
    int Line;
    const char* Fault;
};

TEST(FormDescriptionTest, RefusesBadTextNamingTheLineAndTheFault) {
    std::string WithoutEnd = kForm1;
    WithoutEnd.erase(WithoutEnd.rfind("end"));

    const TReadFaultCase Cases[] = {
        // The statement structure.
        {"", 1, "empty form description"},
        {"  \n\n", 3, "empty form description"},
        {"Left = 1\nend", 1, "expected 'object', found 'Left'"},
        {"object Form1 TForm1\nend", 1, "expected ':' after component name 'Form1'"},
        {"object : TForm1\nend", 1, "expected a component name after 'object'"},
        {"object Form1:\nTForm1\nend", 1, "expected a class name after ':'"},
        {"object Form1: TForms.TForm1\nend", 1, "expected a class name after ':'"},
        {"object A: TA Left = 1\nend", 1, "expected a line break before 'Left'"},
        {"object A: TA\n  Left = 1 Top = 2\nend", 2, "expected a line break before 'Top'"},
        {"object A: TA\n  Left 192\nend", 2, "expected '=' after property name 'Left'"},
        {"object A: TA\n  Top\n  = 1\nend", 2, "expected '=' after property name 'Top'"},
        {"object A: TA\n  Left =\n  192\nend", 2, "expected a value for property 'Left'"},
        {"object A: TA\n  Left = =\nend", 2, "expected a value for property 'Left', found '='"},
        {"object A: TA\n  Left = a.b\nend", 2, "dotted name 'a.b' is not a value"},
        {"object A: TA\n  12 = 1\nend", 2, "expected a property, 'object' or 'end', found integer"},
        {"object A: TA\n  'x' = 1\nend", 2, "expected a property, 'object' or 'end'"},
        {WithoutEnd, 16, "missing 'end' of object 'Form1' from line 1"},
        {"object A: TA\n  object B: TB\n  end\n", 3, "missing 'end' of object 'A'"},
        {"object A: TA\n  object B: TB\nend\n", 3, "missing 'end' of object 'A'"},
        {"object A: TA\nend\nend\n", 3, "text after the final 'end': 'end'"},
        {"object A: TA\nend x", 2, "text after the final 'end': 'x'"},
        {"object A: TA\nend\nobject B: TB\nend", 3, "text after the final 'end'"},
        // Strings.
        {"object A: TA\n  Caption = 'Form1\nend", 2, "unterminated string"},
        {"object A: TA\n  Caption = 'It''s\nend", 2, "unterminated string"},
        {"object A: TA\n  Caption = 'abc", 2, "unterminated string"},
        {"object A: TA\n  Caption = 'a\rb'\nend", 2, "unterminated string"},
        {"object A: TA\n  Caption = 'a\0b'\nend"s, 2, "control character 0x00 in string"},
        {"object A: TA\n  Caption = 'a\x1b[1m'\nend", 2, "control character 0x1B in string"},
        // Integers.
        {"object A: TA\n  Left = 2147483648\nend", 2, "integer out of 32-bit range: '2147483648'"},
        {"object A: TA\n  Left = -2147483649\nend", 2, "integer out of 32-bit range"},
        {"object A: TA\n  Left = 99999999999999999999999999\nend", 2,
         "integer out of 32-bit range"},
        {"object A: TA\n  Left = -\nend", 2, "expected digits after '-'"},
        {"object A: TA\n  Left = - 1\nend", 2, "expected digits after '-'"},
        {"object A: TA\n  Left = 12abc\nend", 2, "bad integer '12abc'"},
        {"object A: TA\n  Left = 1.5\nend", 2, "bad integer '1.5'"},
        // Names and characters.
        {"object A: TA\n  Font. = 1\nend", 2, "bad name 'Font.'"},
        {"object A: TA\n  Font.1 = 1\nend", 2, "bad name 'Font.'"},
        {"object A: TA\n  Left = $FF\nend", 2, "unexpected character '$'"},
        {"object A: TA\n  Left = 1 // why\nend", 2, "unexpected character '/'"},
        {"object A: TA\n  Caption = \"x\"\nend", 2, "unexpected character '\"'"},
        {"object A: TA\n  L\xC3\xA9"
         "ft = 1\nend",
         2, "unexpected byte 0xC3"},
        {"object A: TA\n\0\nend"s, 2, "unexpected byte 0x00"},
        {"object A: TA\n\f\nend", 2, "unexpected byte 0x0C"},
        // Sets.
        {"object A: TA\n  Font.Style = [fsBold\nend", 2, "unterminated set"},
        {"object A: TA\n  Font.Style = [fsBold,\n  fsItalic]\nend", 2, "unterminated set"},
        {"object A: TA\n  Font.Style = [", 2, "unterminated set"},
        {"object A: TA\n  Font.Style = [fsBold fsItalic]\nend", 2,
         "expected ',' or ']' in the set, found 'fsItalic'"},
        {"object A: TA\n  Font.Style = [fsBold,]\nend", 2,
         "expected an identifier in the set, found ']'"},
        {"object A: TA\n  Font.Style = [1]\nend", 2, "expected an identifier in the set"},
        {"object A: TA\n  Font.Style = ['a']\nend", 2, "expected an identifier in the set"},
        {"object A: TA\n  Font.Style = [a.b]\nend", 2, "expected an identifier in the set"},
        // Line breaks as written on other systems.
        {"object A: TA\r\n  Left 1\r\nend\r\n", 2, "expected '=' after property name"},
    };
    for (const TReadFaultCase& Case : Cases) {
        const std::string Message = ReadFault(Case.Text);
        EXPECT_THAT(Message, StartsWith("line " + std::to_string(Case.Line) + ": ")) << Case.Text;
        EXPECT_THAT(Message, HasSubstr(Case.Fault)) << Case.Text;
    }
}

// Builds Depth objects, each inside the one before. Level N opens on line N of the text, which is
// how the test below knows the line of the first object beyond the limit.
std::string Nested(int Depth) {
    std::string Text;
    for (int Level = 0; Level < Depth; ++Level) {
        Text += "object A: TA\n";
    }
    for (int Level = 0; Level < Depth; ++Level) {
        Text += "end\n";
    }
    return Text;
}

TEST(FormDescriptionTest, NestsObjectsUpToTheLimitAndNoDeeper) {
    const TFormObject* Object = nullptr;
    const TFormObject Form = ReadFormDescription(Nested(kMaxFormNesting));
    int Depth = 1;
    // Follows the first child down to the object that has none. Depth starts at 1 for the form
    // itself, so two nested objects take one step and give 2.
    for (Object = &Form; !Object->Children.empty(); Object = &Object->Children[0]) {
        ++Depth;
    }
    EXPECT_EQ(Depth, kMaxFormNesting);

    const std::string Limit = std::to_string(kMaxFormNesting);
    EXPECT_EQ(
        ReadFault(Nested(kMaxFormNesting + 1)),
        "line " + std::to_string(kMaxFormNesting + 1) + ": objects nested deeper than " + Limit);
    // Far too deep for a reader that recurses.
    EXPECT_THAT(ReadFault(Nested(200'000)), HasSubstr("objects nested deeper than " + Limit));
}

TEST(FormDescriptionTest, KeepsMessagesShortForHugeTokens) {
    // Far beyond any integer, yet the message may quote just the beginning of the token.
    const std::string Digits(100'000, '9');
    const std::string Message = ReadFault("object A: TA\n  Left = " + Digits + "\nend");
    EXPECT_THAT(Message, StartsWith("line 2: integer out of 32-bit range: '9999"));
    EXPECT_LT(Message.size(), 200u);

    const std::string Name(100'000, 'x');
    EXPECT_LT(ReadFault("object A: TA\n  " + Name + " 1\nend").size(), 200u);
}

TEST(FormDescriptionTest, ReadsLargeTextAndRefusesTooLargeText) {
    const std::string Caption(1'000'000, 'c');
    const TFormObject Form =
        ReadFormDescription("object A: TA\n  Caption = '" + Caption + "'\nend\n");
    ASSERT_EQ(Form.Properties.size(), 1u);
    EXPECT_EQ(Form.Properties[0].Value.Text, Caption);

    std::string TooLarge = Nested(1);
    // Pads a valid description with line breaks to one byte past the limit. Blank lines after the
    // final end are accepted, so the size is all there is to refuse.
    TooLarge.resize(kMaxFormDescriptionSize + 1, '\n');
    EXPECT_THAT(ReadFault(TooLarge), AllOf(StartsWith("line 1: "), HasSubstr("too large")));
}

}  // namespace
}  // namespace vcl
