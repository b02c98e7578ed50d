// Feeds arbitrary bytes to the form description reader and, where they read, applies them to an
// object that publishes a property of every kind and makes panels and boards, nested, as its
// children. Only EReadError may come out, and its message must name the line. A description that
// reads must read the same once written out again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "snake/vcl/Exception.h"
#include "snake/vcl/FormBinding.h"
#include "snake/vcl/FormDescription.h"
#include "snake/vcl/ReadError.h"

namespace {

using namespace vcl;

// The numbers only have to differ within a map: the form adds up the colour, charset and border
// values in one sum and keeps the style elements in a list.
const TIdentMap kColors{{"clBtnFace", 0x0F}, {"clWindowText", 0x08}};
const TIdentMap kCharsets{{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}};
const TIdentMap kFontStyles{{"fsBold", 0}, {"fsItalic", 1}, {"fsUnderline", 2}, {"fsStrikeOut", 3}};
const TIdentMap kBorderStyles{{"bsNone", 0}, {"bsSingle", 1}, {"bsSizeable", 2}};

// A panel, or a stand-in for the game board with its published properties.
struct TFuzzChild {
    // Backs Tag in a panel, and Left, Top and TabOrder together in a board, where the last one
    // applied wins.
    std::int32_t FTag = 0;
    std::string FCaption;
    std::int32_t FSpeed = 400;
};

// The main window's properties, and panels and boards nested in each other as children.
class TFuzzForm : public TObject {
public:
    // The callbacks hold `this`, so the object must stay where it is for as long as the table is
    // used. The integer and enumeration properties share FSum: a getter returns the running total,
    // not what its own property was last given.
    TPublishedTable Table() {
        TPublishedTable Result("TForm1");
        Result.SetNameSetter([this](const std::string& Value) { FName = Value; });
        for (const char* Name :
             {"Left", "Top", "Width", "Height", "Font.Height", "PixelsPerInch", "TextHeight"}) {
            Result.AddInteger(
                Name, [this] { return static_cast<std::int32_t>(FSum); },
                [this](std::int32_t Value) {
                    // Makes a setter fail with a plain Exception: Left = -100001 throws, -100000
                    // is still added. What leaves ApplyFormDescription must be an EReadError with
                    // a line all the same, since the fuzz target catches nothing else there.
                    if (Value < -100000) {
                        throw Exception("out of range");
                    }
                    FSum += Value;
                });
        }
        const auto Sum = [this] { return static_cast<std::int32_t>(FSum); };
        const auto Add = [this](std::int32_t Value) { FSum += Value; };
        Result.AddInteger("Color", Sum, Add, kColors);
        Result.AddInteger("Font.Color", Sum, Add, kColors);
        Result.AddInteger("Font.Charset", Sum, Add, kCharsets);
        Result.AddString(
            "Caption", [this] { return FText; },
            [this](const std::string& Value) { FText = Value; });
        Result.AddString(
            "Font.Name", [this] { return FText; },
            [this](const std::string& Value) { FText = Value; });
        // Elements travel as the numbers of kFontStyles: [fsBold, fsUnderline] stands for 0 and 2.
        // The getter is asked about one element at a time, while the setter replaces the whole
        // list.
        Result.AddSet(
            "Font.Style", kFontStyles,
            [this](std::int32_t Element) {
                return std::find(FStyle.begin(), FStyle.end(), Element) != FStyle.end();
            },
            [this](const std::vector<std::int32_t>& Value) { FStyle = Value; });
        Result.AddBoolean(
            "OldCreateOrder", [this] { return FFlag; }, [this](bool Value) { FFlag = Value; });
        Result.AddEnumeration("BorderStyle", kBorderStyles, Sum, Add);
        // OnCreate and the method FormCreate belong together: a description that says OnCreate =
        // FormCreate has a published method to bind to, and the fuzz target fires the event at the
        // end.
        Result.AddEvent("OnCreate", [this](const TNotifyEvent& Value) { FOnCreate = Value; });
        Result.AddMethod("FormCreate", TNotifyEvent(this, &TFuzzForm::FormCreate));
        Result.SetChildMaker([this](const std::string& ClassName, const std::string& Name) {
            return ChildTable(ClassName, Name);
        });
        return Result;
    }

    void FormCreate(TObject*) { ++FCreated; }

    TNotifyEvent FOnCreate;

private:
    // Makes the child and the table that publishes it, or returns null for a class other than the
    // two. The form keeps the child, the caller the table.
    std::unique_ptr<TPublishedTable> ChildTable(const std::string& ClassName,
                                                const std::string& Name) {
        if (ClassName != "TPanel" && ClassName != "TSnake") {
            return nullptr;
        }
        // Another failure raised from inside a callback: a child named as the form is. Names are
        // not compared among the children themselves.
        if (Name == FName) {
            throw Exception("a component named '" + Name + "' already exists");
        }
        // The callbacks below keep this raw pointer. It stays good when FChildren grows, because
        // the vector moves the unique_ptrs and not the children they own.
        TFuzzChild* Child = FChildren.emplace_back(std::make_unique<TFuzzChild>()).get();
        auto Table = std::make_unique<TPublishedTable>(ClassName);
        if (ClassName == "TPanel") {
            Table->AddInteger(
                "Tag", [Child] { return Child->FTag; },
                [Child](std::int32_t Value) { Child->FTag = Value; });
            Table->AddString(
                "Caption", [Child] { return Child->FCaption; },
                [Child](const std::string& Value) { Child->FCaption = Value; });
        } else {
            for (const char* Property : {"Left", "Top", "TabOrder"}) {
                Table->AddInteger(
                    Property, [Child] { return Child->FTag; },
                    [Child](std::int32_t Value) { Child->FTag = Value; });
            }
            Table->AddInteger(
                "Speed", [Child] { return Child->FSpeed; },
                [Child](std::int32_t Value) { Child->FSpeed = Value; });
            // Has a getter but a null setter, so descriptions that try to assign Score are
            // exercised too.
            Table->AddInteger(
                "Score", [] { return 0; }, nullptr);
        }
        // Children of children come back to the same function, so FChildren holds those of every
        // depth in one flat list; the nesting exists only in the tables.
        Table->SetChildMaker([this](const std::string& ChildClass, const std::string& ChildName) {
            return ChildTable(ChildClass, ChildName);
        });
        return Table;
    }

    std::string FName;
    std::string FText;
    // Wider than the values added, so that a long run of large ones does not overflow it; the
    // getters cut it to 32 bits, and 2147483647 + 1 reads as -2147483648.
    std::int64_t FSum = 0;
    std::vector<std::int32_t> FStyle;
    bool FFlag = false;
    int FCreated = 0;
    std::vector<std::unique_ptr<TFuzzChild>> FChildren;
};

// Gives a value in the notation the reader accepts, so that reading it again yields an equal
// value.
std::string Written(const TFormValue& Value) {
    switch (Value.Kind) {
        case fvInteger:
            return std::to_string(Value.Integer);
        case fvString: {
            std::string Result = "'";
            for (const char C : Value.Text) {
                Result += C;
                // A quote inside a string is doubled: it's becomes 'it''s'. Left single, it would
                // end the string early.
                if (C == '\'') {
                    Result += C;
                }
            }
            return Result + "'";
        }
        case fvIdent:
            return Value.Text;
        case fvBoolean:
            return Value.Boolean ? "True" : "False";
        case fvSet: {
            std::string Result = "[";
            for (std::size_t Index = 0; Index < Value.Items.size(); ++Index) {
                Result += (Index == 0 ? "" : ", ") + Value.Items[Index];
            }
            return Result + "]";
        }
    }
    // Reached only when Kind is none of the cases above. Without a default label, a compiler can
    // warn when a kind is added and not handled here.
    std::abort();
}

// Nesting is bounded by the reader, so recursion is safe here.
void Write(const TFormObject& Object, std::string& Out) {
    // Nothing is indented: the object and end lines alone carry the nesting. Properties come
    // before children, and each child closes with its own end.
    Out += "object " + Object.Name + ": " + Object.ClassName + "\n";
    for (const TFormProperty& Property : Object.Properties) {
        Out += Property.Name + " = " + Written(Property.Value) + "\n";
    }
    for (const TFormObject& Child : Object.Children) {
        Write(Child, Out);
    }
    Out += "end\n";
}

// Equal but for the lines, which writing out changes.
bool SameTree(const TFormObject& A, const TFormObject& B) {
    // The counts are compared first, so the loops below can index B by the sizes of A.
    if (A.Name != B.Name || A.ClassName != B.ClassName ||
        A.Properties.size() != B.Properties.size() || A.Children.size() != B.Children.size()) {
        return false;
    }
    for (std::size_t Index = 0; Index < A.Properties.size(); ++Index) {
        if (A.Properties[Index].Name != B.Properties[Index].Name ||
            A.Properties[Index].Value != B.Properties[Index].Value) {
            return false;
        }
    }
    for (std::size_t Index = 0; Index < A.Children.size(); ++Index) {
        if (!SameTree(A.Children[Index], B.Children[Index])) {
            return false;
        }
    }
    return true;
}

// "line N: fault", N a line number from 1.
bool NamesTheLine(std::string_view Message) {
    constexpr std::string_view Prefix = "line ";
    if (Message.substr(0, Prefix.size()) != Prefix) {
        return false;
    }
    std::size_t Pos = Prefix.size();
    if (Pos >= Message.size() || Message[Pos] < '1' || Message[Pos] > '9') {
        return false;
    }
    while (Pos < Message.size() && Message[Pos] >= '0' && Message[Pos] <= '9') {
        ++Pos;
    }
    return Message.substr(Pos, 2) == ": " && Message.size() > Pos + 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    // The input need not end in a null byte and may contain some, hence the explicit size.
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    TFormObject Form;
    try {
        Form = ReadFormDescription(Text);
    } catch (const EReadError& Error) {
        if (!NamesTheLine(Error.what())) {
            std::abort();
        }
        // Refusing the input with a proper message is a good outcome, and there is no tree to go
        // on with.
        return 0;
    }

    std::string Again;
    Write(Form, Again);
    // Stands outside any try on purpose: an EReadError here means the reader refuses the text of a
    // tree it produced itself, and escaping ends the run as a failure.
    if (!SameTree(Form, ReadFormDescription(Again))) {
        std::abort();
    }

    TFuzzForm Object;
    try {
        ApplyFormDescription(Form, Object.Table());
    } catch (const EReadError& Error) {
        if (!NamesTheLine(Error.what())) {
            std::abort();
        }
    }
    // Fired even if applying failed half-way or the description never set OnCreate, so the event
    // has to bear being called in those states as well.
    Object.FOnCreate(&Object);
    return 0;
}
