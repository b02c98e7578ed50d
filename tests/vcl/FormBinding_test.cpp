/*
 * Checks how a form description, once read into a tree, is bound to an object through a table of
 * named accessors. The text goes through ReadFormDescription, and ApplyFormDescription then sets
 * properties, hooks up events and asks the table's child maker for nested objects, raising
 * EReadError with a line number at a fault. The test form builds its table afresh on each call,
 * from closures that point back at the form, so a form must outlive its tables. Later tests use
 * the table directly, by name, where a refusal is an EPropertyError without a line, and build
 * trees by hand to reach the nesting limit.
 */
#include "snake/vcl/FormBinding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "snake/vcl/Exception.h"
#include "snake/vcl/ReadError.h"

namespace vcl {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Stand-ins for the constants that the graphics unit provides.
const TIdentMap kColors{{"clBtnFace", 0x0F}, {"clWindowText", 0x08}};
// The same numbers occur in several of these maps, so a name counts just for the property whose
// map lists it: clBtnFace is a known colour, yet Font.Charset refuses it.
const TIdentMap kCharsets{{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}};
// A set property receives these numbers, so [fsItalic, fsBold] arrives as 1, 0. The order here is
// also the order in which a set reads back.
const TIdentMap kFontStyles{{"fsBold", 0}, {"fsItalic", 1}, {"fsUnderline", 2}, {"fsStrikeOut", 3}};
// The values stop at 2, which leaves 7 free for the test of a value that has no name.
const TIdentMap kBorderStyles{{"bsNone", 0}, {"bsSingle", 1}, {"bsSizeable", 2}};

// A child that a description can place. Its parent pointer does not own anything and is null for a
// panel placed directly on the form, because the form's child maker passes nullptr.
class TTestPanel : public TObject {
public:
    TTestPanel(std::string Name, TTestPanel* Parent) : FName(std::move(Name)), FParent(Parent) {}
    std::string FName;
    TTestPanel* FParent;
    int FTag = 0;
};

// Publishes properties of every kind, as a form class does, and makes panels as children,
// nested to any depth; it owns them all.
class TTestForm : public TObject {
public:
    // Builds the table through the virtual DefineProperties, so a subclass adds to the same table.
    // The closures capture this: the table must not be used after the form is gone.
    TPublishedTable Table() {
        TPublishedTable Result("TTestForm");
        DefineProperties(Result);
        return Result;
    }

    // The temporary table lives until the whole call is over. What was bound stays behind in the
    // form itself, such as FOnCreate, which is called long after the table has gone.
    void Apply(std::string_view Text) { ApplyFormDescription(ReadFormDescription(Text), Table()); }

    std::string FName;
    int FLeft = 0;
    int FWidth = 0;
    // Has no setter in the table, so it must still be 3 after the attempts to write it.
    int FCount = 3;
    std::string FCaption;
    // Starts at -1, a number that none of the constant maps contains, so a test can tell a value
    // that was set from one that was left alone.
    int FColor = -1;
    int FFontCharset = -1;
    int FFontColor = -1;
    int FFontHeight = 0;
    std::string FFontName;
    // Starts with an element that kFontStyles does not have. Writing [] must therefore replace the
    // contents: a setter that was skipped for an empty set would leave the 99 and fail the test.
    std::vector<std::int32_t> FFontStyle{99};
    bool FVisible = true;
    int FBorderStyle = -1;
    TNotifyEvent FOnCreate;
    // Left, Width and Caption write here; the other setters do not, so a test of order has to use
    // those three.
    std::vector<std::string> FLog;  // the setters called, in order
    // Held by pointer because the closures and FParent keep raw panel addresses. When the vector
    // grows it moves the pointers, while the panels stay where they are.
    std::vector<std::unique_ptr<TTestPanel>> FPanels;
    TTestPanel* Panel1 = nullptr;  // a field for the child of that name

protected:
    virtual void DefineProperties(TPublishedTable& Table) {
        // An object refuses its name by throwing. The binder turns that into a read error that
        // starts with the line and the component name and ends with this message.
        Table.SetNameSetter([this](const std::string& Value) {
            if (Value == "Application") {
                throw Exception("name already in use");
            }
            FName = Value;
        });
        Table.AddInteger(
            "Left", [this] { return FLeft; },
            [this](std::int32_t Value) {
                FLeft = Value;
                FLog.push_back("Left=" + std::to_string(Value));
            });
        Table.AddInteger(
            "Width", [this] { return FWidth; },
            [this](std::int32_t Value) {
                // The check comes before the assignment, so a refused width leaves both FWidth and
                // the log as they were. Through a description the message gains the line and the
                // property name; through SetProperty the exception passes on unchanged.
                if (Value < 0) {
                    throw Exception("width must not be negative");
                }
                FWidth = Value;
                FLog.push_back("Width=" + std::to_string(Value));
            });
        // A null setter makes the property read-only. That is found before the value is looked at:
        // Count = 'x' is refused as read-only, not for being a string.
        Table.AddInteger(
            "Count", [this] { return FCount; }, nullptr);
        Table.AddString(
            "Caption", [this] { return FCaption; },
            [this](const std::string& Value) {
                FCaption = Value;
                FLog.push_back("Caption=" + Value);
            });
        // With a map of constants an integer property takes a number or a name, but it reads back
        // as the number: clWindowText goes in and 0x08 comes out.
        Table.AddInteger(
            "Color", [this] { return FColor; }, [this](std::int32_t Value) { FColor = Value; },
            kColors);
        // The dotted name is one key in the table. There is no property called Font behind it,
        // which is why a description that writes Font = 1 is refused as unknown.
        Table.AddInteger(
            "Font.Charset", [this] { return FFontCharset; },
            [this](std::int32_t Value) { FFontCharset = Value; }, kCharsets);
        Table.AddInteger(
            "Font.Color", [this] { return FFontColor; },
            [this](std::int32_t Value) { FFontColor = Value; }, kColors);
        Table.AddInteger(
            "Font.Height", [this] { return FFontHeight; },
            [this](std::int32_t Value) { FFontHeight = Value; });
        Table.AddString(
            "Font.Name", [this] { return FFontName; },
            [this](const std::string& Value) { FFontName = Value; });
        // Reading and writing work differently here. The getter is asked about one element at a
        // time, while the setter gets the whole list at once, in the order written.
        Table.AddSet(
            "Font.Style", kFontStyles,
            [this](std::int32_t Element) {
                return std::count(FFontStyle.begin(), FFontStyle.end(), Element) > 0;
            },
            [this](const std::vector<std::int32_t>& Value) { FFontStyle = Value; });
        Table.AddBoolean(
            "Visible", [this] { return FVisible; }, [this](bool Value) { FVisible = Value; });
        // Unlike an integer with constants, an enumeration refuses a number when a description
        // writes one. Reading gives the name, or the number if the map has no name for it.
        Table.AddEnumeration(
            "BorderStyle", kBorderStyles, [this] { return FBorderStyle; },
            [this](std::int32_t Value) { FBorderStyle = Value; });
        // An event is given a setter alone, so asking the table for its value raises
        // EPropertyError.
        Table.AddEvent("OnCreate", [this](const TNotifyEvent& Value) { FOnCreate = Value; });
        // Binds the member itself and not its present value: SetField and ClearField on the table
        // change the form's Panel1.
        Table.AddField("Panel1", Panel1);
        Table.SetChildMaker([this](const std::string& ClassName, const std::string& Name) {
            return PanelTable(ClassName, Name, nullptr);
        });
    }

private:
    // Makes a panel and returns the table through which its own properties and children are set.
    // An unknown class gives null, which the binder reports as an unknown class, and an exception
    // is reported under the object's name.
    std::unique_ptr<TPublishedTable> PanelTable(const std::string& ClassName,
                                                const std::string& Name, TTestPanel* Parent) {
        if (ClassName != "TTestPanel") {
            return nullptr;
        }
        // Thrown before anything is stored, so a refused panel does not appear in FPanels.
        if (Name == "Broken") {
            throw Exception("no room for it");
        }
        TTestPanel* Panel = FPanels.emplace_back(std::make_unique<TTestPanel>(Name, Parent)).get();
        auto Table = std::make_unique<TPublishedTable>("TTestPanel");
        Table->AddInteger(
            "Tag", [Panel] { return Panel->FTag; },
            [Panel](std::int32_t Value) { Panel->FTag = Value; });
        // The panel's child maker calls back into this function with the panel as parent, which is
        // how nesting works at any depth. The form still owns the result, whatever its parent.
        Table->SetChildMaker(
            [this, Panel](const std::string& ChildClass, const std::string& ChildName) {
                return PanelTable(ChildClass, ChildName, Panel);
            });
        return Table;
    }
};

// A form class of an application: its base's properties and one published method.
class TTestForm1 : public TTestForm {
public:
    // Keeps the sender of each call, so a test can see both that the method ran and what it was
    // given.
    void FormCreate(TObject* Sender) { FCreatedBy.push_back(Sender); }
    std::vector<TObject*> FCreatedBy;

protected:
    // The base must define its part first: it leaves the table with the name TTestForm, which is
    // then replaced. Without the new name a description of a TTestForm1 would be refused on its
    // first line.
    void DefineProperties(TPublishedTable& Table) override {
        TTestForm::DefineProperties(Table);
        Table.SetClassName("TTestForm1");
        // A description names a method as text. The binder looks FormCrate or FormCreate up among
        // the methods added here, so a member function that is not added cannot be bound.
        Table.AddMethod("FormCreate", TNotifyEvent(this, &TTestForm1::FormCreate));
    }
};

// The message of the EReadError that applying Text to a new TTestForm1 raises.
std::string ApplyFault(std::string_view Text) {
    // A new form for each call, so one fault leaves nothing behind for the next. An exception of
    // another type is not caught and fails the calling test.
    TTestForm1 Form;
    try {
        Form.Apply(Text);
    } catch (const EReadError& Error) {
        return Error.Message();
    }
    ADD_FAILURE() << "applied without a fault: " << Text;
    return {};
}

// Sets one or more properties of each kind the table publishes and compares what the setters
// received, with names turned into numbers: DEFAULT_CHARSET becomes 1 and bsSizeable becomes 2.
TEST(FormBindingTest, AppliesAFormDescriptionOfEveryKindOfValue) {
    TTestForm1 Form;
    Form.Apply(
        "object Form1: TTestForm1\n"
        "  Left = 192\n"
        "  Width = 509\n"
        "  Caption = 'Form1'\n"
        "  Color = clBtnFace\n"
        "  Font.Charset = DEFAULT_CHARSET\n"
        "  Font.Color = clWindowText\n"
        "  Font.Height = -11\n"
        "  Font.Name = 'MS Sans Serif'\n"
        "  Font.Style = []\n"
        "  Visible = False\n"
        "  BorderStyle = bsSizeable\n"
        "  OnCreate = FormCreate\n"
        "end\n");
    EXPECT_EQ(Form.FName, "Form1");
    EXPECT_EQ(Form.FLeft, 192);
    EXPECT_EQ(Form.FWidth, 509);
    EXPECT_EQ(Form.FCaption, "Form1");
    EXPECT_EQ(Form.FColor, 0x0F);
    EXPECT_EQ(Form.FFontCharset, 1);
    EXPECT_EQ(Form.FFontColor, 0x08);
    EXPECT_EQ(Form.FFontHeight, -11);
    EXPECT_EQ(Form.FFontName, "MS Sans Serif");
    EXPECT_TRUE(Form.FFontStyle.empty());
    EXPECT_FALSE(Form.FVisible);
    EXPECT_EQ(Form.FBorderStyle, 2);

    // Binding the event does not call it; calling it reaches this form's method.
    EXPECT_TRUE(Form.FCreatedBy.empty());
    // An ASSERT, because the next line calls the event and there would be no use in going on with
    // an empty one.
    ASSERT_TRUE(Form.FOnCreate);
    Form.FOnCreate(&Form);
    EXPECT_THAT(Form.FCreatedBy, ElementsAre(&Form));
}

TEST(FormBindingTest, SetsPropertiesInTheOrderWrittenTheLastOneWinning) {
    TTestForm1 Form;
    Form.Apply(
        "object Form1: TTestForm1\n"
        "  Caption = 'a'\n"
        "  Left = 1\n"
        "  Font.Style = [fsItalic, fsBold]\n"
        "  Width = 3\n"
        "  Left = 2\n"
        "end\n");
    // Left appears twice: a repeated property is set again, not merged or refused. Font.Style is
    // missing because its setter keeps no log.
    EXPECT_THAT(Form.FLog, ElementsAre("Caption=a", "Left=1", "Width=3", "Left=2"));
    EXPECT_EQ(Form.FLeft, 2);
    EXPECT_THAT(Form.FFontStyle, ElementsAre(1, 0));
}

struct TFaultCase {
    const char* Body;  // the lines between the form's `object` and `end`
    int Line;
    const char* Fault;
};

TEST(FormBindingTest, RefusesWhatTheObjectDoesNotPublishNamingTheLineAndTheFault) {
    // Names are matched in full and by case, so left is not Left. Where a line could fail for two
    // reasons, the expected text pins down which one is reported.
    const TFaultCase Cases[] = {
        {"  Foo = 1\n", 2, "unknown property 'Foo' in class 'TTestForm1'"},
        {"  left = 1\n", 2, "unknown property 'left'"},
        {"  Font = 1\n", 2, "unknown property 'Font'"},
        {"  Left = 'x'\n", 2, "property 'Left' takes an integer, not a string"},
        {"  Left = clBtnFace\n", 2, "property 'Left' takes an integer, not an identifier"},
        {"  Left = [ ]\n", 2, "property 'Left' takes an integer, not a set"},
        {"  Left = 1\n  Caption = 12\n", 3, "property 'Caption' takes a string, not an integer"},
        {"  Caption = Form1\n", 2, "property 'Caption' takes a string, not an identifier"},
        {"  Visible = 1\n", 2, "property 'Visible' takes True or False, not an integer"},
        {"  Visible = Yes\n", 2, "property 'Visible' takes True or False, not an identifier"},
        {"  Color = 'red'\n", 2, "property 'Color' takes an integer or a constant name"},
        {"  Color = True\n", 2, "takes an integer or a constant name, not a boolean"},
        {"  Color = clBtnFase\n", 2, "unknown value 'clBtnFase' for property 'Color'"},
        {"  Font.Charset = clBtnFace\n", 2,
         "unknown value 'clBtnFace' for property 'Font.Charset'"},
        {"  Font.Style = fsBold\n", 2, "property 'Font.Style' takes a set, not an identifier"},
        {"  Font.Style = [fsBold, fsHeavy]\n", 2,
         "unknown element 'fsHeavy' in the set for property 'Font.Style'"},
        {"  BorderStyle = 2\n", 2, "property 'BorderStyle' takes an identifier, not an integer"},
        {"  BorderStyle = bsThick\n", 2, "unknown value 'bsThick' for property 'BorderStyle'"},
        {"  OnCreate = FormCrate\n", 2,
         "no published method 'FormCrate' in class 'TTestForm1' for event 'OnCreate'"},
        {"  OnCreate = 'FormCreate'\n", 2, "property 'OnCreate' takes a method name, not a string"},
        {"  Width = -1\n", 2, "property 'Width': width must not be negative"},
        {"  Count = 4\n", 2, "property 'Count' is read-only"},
        {"  Count = 'x'\n", 2, "property 'Count' is read-only"},
        {"  object Broken: TTestPanel\n  end\n", 2, "object 'Broken': no room for it"},
        {"  object Button1: TButton\n  end\n", 2,
         "unknown class 'TButton' for child 'Button1' of 'Form1'"},
        {"  object Panel1: TTestPanel\n    object Label1: TLabel\n    end\n  end\n", 3,
         "unknown class 'TLabel' for child 'Label1' of 'Panel1'"},
        {"  object Panel1: TTestPanel\n    Tag = 1\n    Caption = 'x'\n  end\n", 4,
         "unknown property 'Caption' in class 'TTestPanel'"},
    };
    for (const TFaultCase& Case : Cases) {
        const std::string Text = std::string("object Form1: TTestForm1\n") + Case.Body + "end\n";
        const std::string Message = ApplyFault(Text);
        // The line is checked as a prefix and the fault as a part of the message, so a case may
        // give just the telling piece of a long message.
        EXPECT_THAT(Message, StartsWith("line " + std::to_string(Case.Line) + ": ")) << Text;
        EXPECT_THAT(Message, HasSubstr(Case.Fault)) << Text;
    }
}

TEST(FormBindingTest, RefusesAComponentNameThatTheObjectRefuses) {
    EXPECT_EQ(ApplyFault("\nobject Application: TTestForm1\nend\n"),
              "line 2: component name 'Application': name already in use");
}

TEST(FormBindingTest, ASubclassRenamesTheTableAndAddsItsMethods) {
    TTestForm Base;
    EXPECT_EQ(Base.Table().ClassName(), "TTestForm");
    Base.Apply("object Form1: TTestForm\n  Left = 5\nend\n");
    EXPECT_EQ(Base.FLeft, 5);
    // The base publishes the event OnCreate but no methods, so the same line that binds for
    // TTestForm1 fails here.
    EXPECT_THROW(Base.Apply("object Form1: TTestForm\n  OnCreate = FormCreate\nend\n"), EReadError);

    // The class in the text must be the table's own name. A description of the base class is
    // refused for the subclass, even though the subclass has all its properties.
    EXPECT_EQ(ApplyFault("object Form1: TTestForm\n  Left = 5\nend\n"),
              "line 1: object 'Form1' is of class 'TTestForm', expected 'TTestForm1'");
}

TEST(FormBindingTest, MakesChildrenDepthFirstAndKeepsWhatWasMadeBeforeAFault) {
    TTestForm1 Form;
    Form.Apply(
        "object Form1: TTestForm1\n"
        "  object Panel1: TTestPanel\n"
        "    Tag = 1\n"
        "    object Panel2: TTestPanel\n"
        "      Tag = 2\n"
        "    end\n"
        "  end\n"
        "  object Panel3: TTestPanel\n"
        "    Tag = 3\n"
        "  end\n"
        "  Left = 7\n"
        "end\n");
    // The panels stand in the order they were made: Panel2, inside Panel1, comes before Panel3.
    // The count is asserted because the next lines index the vector.
    ASSERT_EQ(Form.FPanels.size(), 3u);
    const TTestPanel& Panel1 = *Form.FPanels[0];
    const TTestPanel& Panel2 = *Form.FPanels[1];
    const TTestPanel& Panel3 = *Form.FPanels[2];
    EXPECT_EQ(Panel1.FName, "Panel1");
    EXPECT_EQ(Panel1.FParent, nullptr);
    EXPECT_EQ(Panel1.FTag, 1);
    EXPECT_EQ(Panel2.FName, "Panel2");
    EXPECT_EQ(Panel2.FParent, &Panel1);
    EXPECT_EQ(Panel2.FTag, 2);
    EXPECT_EQ(Panel3.FName, "Panel3");
    EXPECT_EQ(Panel3.FParent, nullptr);
    EXPECT_EQ(Panel3.FTag, 3);
    // The form's own properties come before its children.
    EXPECT_EQ(Form.FLeft, 7);

    TTestForm1 Broken;
    EXPECT_THROW(Broken.Apply("object Form1: TTestForm1\n"
                              "  Left = 4\n"
                              "  object Panel1: TTestPanel\n"
                              "    Tag = 1\n"
                              "  end\n"
                              "  object Panel2: TTestPanel\n"
                              "    Tag = 'two'\n"
                              "  end\n"
                              "end\n"),
                 EReadError);
    EXPECT_EQ(Broken.FLeft, 4);
    // Panel2 is there although its Tag failed: an object is made first and its properties are set
    // afterwards, and nothing is undone at a fault.
    ASSERT_EQ(Broken.FPanels.size(), 2u);
    EXPECT_EQ(Broken.FPanels[0]->FTag, 1);
}

// Read by name, a property gives what a description would write for its value; written by name,
// a value is checked as a description's is, and a refusal names the property.
TEST(FormBindingTest, ReadsAndWritesPropertiesByName) {
    TTestForm1 Form;
    // The table can be const and still write, since the setters it holds change the form and not
    // the table.
    const TPublishedTable Table = Form.Table();
    Table.SetProperty("Left", TFormValue::OfInteger(-5));
    Table.SetProperty("Color", TFormValue::OfIdent("clWindowText"));
    Table.SetProperty("Caption", TFormValue::OfString("it's"));
    Table.SetProperty("Visible", TFormValue::OfBoolean(false));
    Table.SetProperty("BorderStyle", TFormValue::OfIdent("bsSingle"));
    Table.SetProperty("Font.Style", TFormValue::OfSet({"fsStrikeOut", "fsBold"}));
    EXPECT_EQ(Form.FLeft, -5);
    EXPECT_EQ(Table.GetProperty("Left"), TFormValue::OfInteger(-5));
    EXPECT_EQ(Table.GetProperty("Color"), TFormValue::OfInteger(0x08));
    EXPECT_EQ(Table.GetProperty("Caption"), TFormValue::OfString("it's"));
    EXPECT_EQ(Table.GetProperty("Visible"), TFormValue::OfBoolean(false));
    EXPECT_EQ(Table.GetProperty("BorderStyle"), TFormValue::OfIdent("bsSingle"));
    // The elements in the order of their names, not as written.
    EXPECT_EQ(Table.GetProperty("Font.Style"), TFormValue::OfSet({"fsBold", "fsStrikeOut"}));
    EXPECT_EQ(Table.GetProperty("Count"), TFormValue::OfInteger(3));
    // An enumeration's value without a name reads as its number.
    Form.FBorderStyle = 7;
    EXPECT_EQ(Table.GetProperty("BorderStyle"), TFormValue::OfInteger(7));

    // The same refusals as in a description, but compared whole: called by name there is no line
    // to put in front.
    const struct {
        const char* Name;
        TFormValue Value;
        const char* Message;
    } Refusals[] = {
        {"Count", TFormValue::OfInteger(4), "property 'Count' is read-only"},
        {"Left", TFormValue::OfString("1"), "property 'Left' takes an integer, not a string"},
        {"Top", TFormValue::OfInteger(1), "unknown property 'Top' in class 'TTestForm1'"},
        {"BorderStyle", TFormValue::OfIdent("bsThick"),
         "unknown value 'bsThick' for property 'BorderStyle'"},
    };
    for (const auto& Refusal : Refusals) {
        try {
            Table.SetProperty(Refusal.Name, Refusal.Value);
            // Reached when the write was not refused; a refusal jumps straight to the handler.
            ADD_FAILURE() << "wrote " << Refusal.Name;
        } catch (const EPropertyError& Error) {
            EXPECT_EQ(Error.Message(), Refusal.Message);
        }
    }
    EXPECT_EQ(Form.FCount, 3);
    EXPECT_EQ(Form.FLeft, -5);
    // A setter's own refusal passes on as it is.
    EXPECT_THROW(Table.SetProperty("Width", TFormValue::OfInteger(-1)), Exception);
    EXPECT_EQ(Form.FWidth, 0);

    try {
        Table.GetProperty("OnCreate");
        ADD_FAILURE() << "read an event";
    } catch (const EPropertyError& Error) {
        EXPECT_EQ(Error.Message(), "property 'OnCreate' is an event and cannot be read");
    }
    EXPECT_THROW(Table.GetProperty("Top"), EPropertyError);
}

// A field takes an object of its own class or null, and nothing else.
TEST(FormBindingTest, AFieldHoldsOnlyObjectsOfItsClass) {
    TTestForm1 Form;
    const TPublishedTable Table = Form.Table();
    TTestPanel Panel("Panel1", nullptr);
    EXPECT_TRUE(Table.SetField("Panel1", &Panel));
    EXPECT_EQ(Form.Panel1, &Panel);
    EXPECT_TRUE(Table.SetField("Panel2", &Panel));  // no such field: nothing to fit

    TTestForm Other;
    // TTestForm is a TObject but no TTestPanel. SetField answers false and leaves the earlier
    // pointer in place instead of clearing it.
    EXPECT_FALSE(Table.SetField("Panel1", &Other));
    EXPECT_EQ(Form.Panel1, &Panel);

    Table.ClearField("Panel1");
    EXPECT_EQ(Form.Panel1, nullptr);
}

// A tree built in code, not read, can nest deeper than the reader allows.
TFormObject NestedPanels(int Depth) {
    // Depth counts the form itself, so Depth 1 is a form without children and Depth 3 is a form
    // with two panels, one inside the other. Each object gets its own depth as its line number.
    TFormObject Root{"Form1", "TTestForm1", 1, {}, {}};
    TFormObject* Innermost = &Root;
    for (int Level = 1; Level < Depth; ++Level) {
        Innermost->Children.push_back(TFormObject{"P", "TTestPanel", Level + 1, {}, {}});
        // The pointer stays good while the tree grows, because each Children list receives a
        // single element and so is not reallocated afterwards.
        Innermost = &Innermost->Children.back();
    }
    return Root;
}

TEST(FormBindingTest, AppliesObjectsNestedUpToTheReadersLimitAndNoDeeper) {
    TTestForm1 Form;
    ApplyFormDescription(NestedPanels(kMaxFormNesting), Form.Table());
    // One fewer than the limit, as the form takes the first level.
    EXPECT_EQ(Form.FPanels.size(), static_cast<std::size_t>(kMaxFormNesting - 1));

    TTestForm1 Deeper;
    try {
        ApplyFormDescription(NestedPanels(kMaxFormNesting + 1), Deeper.Table());
        ADD_FAILURE() << "applied a tree nested too deep";
    } catch (const EReadError& Error) {
        // The fault lies with the first object past the limit, whose line equals its depth:
        // kMaxFormNesting + 1.
        EXPECT_EQ(Error.Message(), "line " + std::to_string(kMaxFormNesting + 1) +
                                       ": objects nested deeper than " +
                                       std::to_string(kMaxFormNesting));
    }
}

}  // namespace
}  // namespace vcl
