/*
 * Exercises the making of real forms from descriptions that contain child components. A test
 * stores its text with Describe, then has the form created; classes are found by name among the
 * registrations below, and values go in through what each class adds in Publish. The checks cover
 * ownership, parents, the loading state, the form's fields and what is left after a failure. The
 * application and the headless host are reset for each test, while the count of living boxes is
 * shared by them all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "snake/vcl/Application.h"
#include "snake/vcl/ClassRegistry.h"
#include "snake/vcl/Exception.h"
#include "snake/vcl/Form.h"
#include "snake/vcl/PublishedTable.h"
#include "snake/vcl/ReadError.h"
#include "snake/vcl/Resources.h"
#include "support/vcl/FreshApplication.h"

namespace vcl {
namespace {

using testing::ElementsAre;

// A windowed control that a description may place. It notes whether it was loading when its
// Tag was set, refuses every size once it has a window, and counts the boxes alive.
class TTestBox : public TWinControl {
public:
    // The constructor and destructor keep Alive in balance, which lets a test see boxes that a
    // failed form did not free.
    explicit TTestBox(TComponent* AOwner) : TWinControl(AOwner) { ++Alive; }
    ~TTestBox() override { --Alive; }

    // Leaves the proposed size alone and answers false, so a change that does consult it is
    // dropped. The count tells a refused change from one that was not checked at all.
    bool CanResize(std::int32_t&, std::int32_t&) override {
        ++SizeChecks;
        return false;
    }

    static inline int Alive = 0;
    std::int32_t Tag = 0;
    bool LoadingWhenTagged = false;
    int SizeChecks = 0;

protected:
    // The base goes first, so that Left, Width, TabOrder and the like are published too; the class
    // name is then replaced by the one that error messages show.
    void Publish(TPublishedTable& Table) override {
        TWinControl::Publish(Table);
        Table.SetClassName("TTestBox");
        Table.AddInteger(
            "Tag", [this] { return Tag; },
            [this](std::int32_t Value) {
                // The state is sampled inside the setter, since by the time a test can look at the
                // box the loading is over.
                Tag = Value;
                LoadingWhenTagged = ComponentState().Contains(csLoading);
            });
        // Publishes a constant without a setter, so that a description which writes it can be
        // refused.
        Table.AddInteger(
            "Serial", [] { return 7; }, nullptr);
    }
};

// A component that is no control.
class TTestThing : public TComponent {
public:
    using TComponent::TComponent;
    std::int32_t Tag = 0;

protected:
    void Publish(TPublishedTable& Table) override {
        TComponent::Publish(Table);
        Table.SetClassName("TTestThing");
        Table.AddInteger(
            "Tag", [this] { return Tag; }, [this](std::int32_t Value) { Tag = Value; });
    }
};

// Built at namespace scope, so the classes are registered before the tests run. The text must
// match the class name that a description writes after the colon.
const TClassRegistration BoxClass("TTestBox", &Construct<TTestBox>);
const TClassRegistration ThingClass("TTestThing", &Construct<TTestThing>);

// The form whose description each test writes, with a field for Box1 and one that no box fits.
class TBoxForm : public TForm {
public:
    using TForm::TForm;
    TTestBox* Box1 = nullptr;
    // Typed for a TTestThing on purpose: a box given the name Misfit has a field of its name that
    // cannot hold it, and the form must fail.
    TTestThing* Misfit = nullptr;

protected:
    // This override, like the initial values of the two fields, takes effect once construction has
    // got as far as TBoxForm. The description therefore has to be read after the constructors, not
    // in a base constructor.
    void Publish(TPublishedTable& Table) override {
        TForm::Publish(Table);
        Table.SetClassName("TBoxForm");
        Table.AddField("Box1", Box1);
        Table.AddField("Misfit", Misfit);
    }
};

// The same with its window made before its description is read, so that the boxes have theirs.
class TWindowedBoxForm : public TBoxForm {
public:
    explicit TWindowedBoxForm(TComponent* AOwner) : TBoxForm(AOwner) { Handle(); }
};

// Makes Text the description of TBoxForm.
void Describe(std::string Text) {
    // Static, so the text outlives the call and is still there when a form is created. Each call
    // replaces the description before it.
    static std::string Stored;
    Stored = std::move(Text);
    // The registration object ends with this function, yet the forms are made later, so the tests
    // count on the entry staying in place after it.
    const TResourceRegistration Registration("TBoxForm", Stored);
}

class FormChildren : public ::testing::Test {
protected:
    winsys::HeadlessHost& host = testing_support::ResetApplicationAndHost();
};

// Box1 writes Left twice, Inner sits inside Box1, Box2 moves itself in the tab order and Thing1 is
// no control, so one description covers order, nesting and both sorts of component.
TEST_F(FormChildren, MakesTheChildObjectsOnTheFormWithTheirValuesInTheOrderWritten) {
    Describe(
        "object BoxForm1: TBoxForm\n"
        "  Caption = 'Boxes'\n"
        "  object Box1: TTestBox\n"
        "    Left = 10\n"
        "    Top = 20\n"
        "    Width = 30\n"
        "    Height = 40\n"
        "    Left = 11\n"
        "    Tag = 1\n"
        "    object Inner: TTestBox\n"
        "      Tag = 2\n"
        "    end\n"
        "  end\n"
        "  object Box2: TTestBox\n"
        "    TabOrder = 0\n"
        "    Tag = 3\n"
        "  end\n"
        "  object Thing1: TTestThing\n"
        "    Tag = 4\n"
        "  end\n"
        "end\n");
    TBoxForm* Form = nullptr;
    Application->CreateForm(Form);
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Form->Caption(), "Boxes");

    // All of them owned by the form, in the order made; the controls placed where written.
    std::vector<std::string> Owned;
    for (int Index = 0; Index < Form->ComponentCount(); ++Index) {
        Owned.push_back(Form->Components(Index)->Name());
    }
    // Ownership is flat though the parents are nested: Inner belongs to the form like the others,
    // and comes right after the Box1 that contains it.
    EXPECT_THAT(Owned, ElementsAre("Box1", "Inner", "Box2", "Thing1"));
    auto& Box1 = dynamic_cast<TTestBox&>(*Form->Components(0));
    auto& Inner = dynamic_cast<TTestBox&>(*Form->Components(1));
    auto& Box2 = dynamic_cast<TTestBox&>(*Form->Components(2));
    auto& Thing1 = dynamic_cast<TTestThing&>(*Form->Components(3));
    EXPECT_EQ(Form->Box1, &Box1);
    EXPECT_EQ(Box1.Parent(), Form);
    EXPECT_EQ(Inner.Parent(), &Box1);
    EXPECT_EQ(Box2.Parent(), Form);
    // The second Left wins: 11 + 30 gives the right edge 41, and 20 + 40 gives the bottom edge 60.
    EXPECT_EQ(Box1.BoundsRect(), (TRect{11, 20, 41, 60}));
    EXPECT_EQ(Box1.Tag, 1);
    EXPECT_EQ(Inner.Tag, 2);
    EXPECT_EQ(Box2.Tag, 3);
    EXPECT_EQ(Thing1.Tag, 4);
    // Box2 asks for place 0, which pushes Box1 from 0 to 1.
    EXPECT_EQ(Box2.TabOrder(), 0);
    EXPECT_EQ(Box1.TabOrder(), 1);

    // Loading while their values were set, and no longer.
    for (const TTestBox* Box : {&Box1, &Inner, &Box2}) {
        EXPECT_TRUE(Box->LoadingWhenTagged) << Box->Name();
        EXPECT_FALSE(Box->ComponentState().Contains(csLoading)) << Box->Name();
    }
    EXPECT_FALSE(Thing1.ComponentState().Contains(csLoading));
    EXPECT_FALSE(Form->ComponentState().Contains(csLoading));
}

TEST_F(FormChildren, SizeCheckIsNotConsultedWhileTheDescriptionIsRead) {
    Describe(
        "object BoxForm1: TBoxForm\n"
        "  object Box1: TTestBox\n"
        "    Width = 30\n"
        "    Height = 40\n"
        "  end\n"
        "end\n");
    const std::unique_ptr<TWindowedBoxForm> Form(CreateForm<TWindowedBoxForm>(nullptr));
    TTestBox& Box = *Form->Box1;
    // Guards the test's meaning: the check is of interest for a box with a window, so a count of
    // zero would prove little if the box had none.
    ASSERT_TRUE(Box.HandleAllocated());
    EXPECT_EQ(Box.SizeChecks, 0);
    EXPECT_EQ(Box.Width(), 30);
    EXPECT_EQ(Box.Height(), 40);

    // Once loading is over the check applies. It is asked once, refuses 50, and the width stays at
    // 30.
    Box.SetWidth(50);
    EXPECT_EQ(Box.SizeChecks, 1);
    EXPECT_EQ(Box.Width(), 30);
}

struct TChildFaultCase {
    const char* Children;  // the lines between the form's `object` and `end`
    const char* Message;
};

// A description that fails leaves no form, no window and none of the components it made.
TEST_F(FormChildren, ABadChildFailsTheFormAndFreesWhatWasMade) {
    const TChildFaultCase Cases[] = {
        {"  object Box1: TTestBoks\n  end\n",
         "line 2: unknown class 'TTestBoks' for child 'Box1' of 'BoxForm1'"},
        {"  object Box1: TTestBox\n    Colour = 1\n  end\n",
         "line 3: unknown property 'Colour' in class 'TTestBox'"},
        {"  object Box1: TTestBox\n    Tag = 'one'\n  end\n",
         "line 3: property 'Tag' takes an integer, not a string"},
        {"  object Box1: TTestBox\n    Serial = 2\n  end\n",
         "line 3: property 'Serial' is read-only"},
        {"  object Box1: TTestBox\n  end\n  object Box1: TTestBox\n  end\n",
         "line 4: object 'Box1': a component named 'Box1' already exists"},
        {"  object Misfit: TTestBox\n  end\n",
         "line 2: object 'Misfit': the field 'Misfit' of class 'TBoxForm' cannot hold a "
         "TTestBox"},
        {"  object Thing1: TTestThing\n    object Box9: TTestBox\n    end\n  end\n",
         "line 3: object 'Box9': 'Thing1' cannot hold a control"},
        {"  object Box1: TTestBox\n    object Inner: TTestBox\n      Tag = 1\n    end\n  end\n"
         "  object Box2: TTestBox\n    Tag = True\n  end\n",
         "line 8: property 'Tag' takes an integer, not a boolean"},
    };
    for (const TChildFaultCase& Case : Cases) {
        const std::string Text =
            std::string("object BoxForm1: TBoxForm\n") + Case.Children + "end\n";
        Describe(Text);
        // The newest window before the attempt; if it is still the newest afterwards, no window
        // was made, not even for a short time.
        const winsys::HostWindow WindowsBefore = host.LastWindow();
        TBoxForm* Form = nullptr;
        try {
            Application->CreateForm(Form);
            ADD_FAILURE() << "made a form of " << Text;
        } catch (const EReadError& Error) {
            EXPECT_EQ(Error.Message(), Case.Message) << Text;
        }
        // The caller's pointer must not be left on a form that has been destroyed.
        EXPECT_EQ(Form, nullptr);
        EXPECT_EQ(Application->ComponentCount(), 0) << Text;
        EXPECT_EQ(Application->MainForm(), nullptr);
        EXPECT_EQ(host.LastWindow(), WindowsBefore) << "a window was made for " << Text;
        // Counts boxes from anywhere in the program, so it also depends on earlier cases and tests
        // having freed theirs.
        EXPECT_EQ(TTestBox::Alive, 0) << Text;
    }
}

// A field never points at a component that has gone.
TEST_F(FormChildren, AFieldIsEmptiedWhenItsComponentGoes) {
    Describe(
        "object BoxForm1: TBoxForm\n"
        "  object Box1: TTestBox\n"
        "  end\n"
        "  object Box2: TTestBox\n"
        "  end\n"
        "end\n");
    const std::unique_ptr<TBoxForm> Form(CreateForm<TBoxForm>(nullptr));
    ASSERT_NE(Form->Box1, nullptr);
    // Box2 has no field on the form, so its going must leave the field of Box1 alone.
    delete Form->Components(1);  // Box2
    EXPECT_NE(Form->Box1, nullptr);
    delete Form->Box1;
    EXPECT_EQ(Form->Box1, nullptr);
    // A component that is deleted directly also leaves its owner's list, so the form does not free
    // it a second time.
    EXPECT_EQ(Form->ComponentCount(), 0);
}

// Every property a form publishes reads back, by name, what was written by name.
TEST_F(FormChildren, AFormsPropertiesReadBackWhatWasWrittenByName) {
    Describe("object BoxForm1: TBoxForm\nend\n");
    const std::unique_ptr<TBoxForm> Form(CreateForm<TBoxForm>(nullptr));
    // Declared after the form and so destroyed before it, which keeps the table from outliving the
    // object it refers to.
    const TPublishedTable Table = Form->PublishedTable();
    const struct {
        const char* Name;
        TFormValue Value;
    } Cases[] = {
        {"Left", TFormValue::OfInteger(-5)},
        {"Top", TFormValue::OfInteger(6)},
        {"Width", TFormValue::OfInteger(300)},
        {"Height", TFormValue::OfInteger(200)},
        {"Enabled", TFormValue::OfBoolean(false)},
        {"TabStop", TFormValue::OfBoolean(true)},
        {"TabOrder", TFormValue::OfInteger(3)},
        {"Caption", TFormValue::OfString("Form 'one'")},
        {"Color", TFormValue::OfInteger(clRed)},
        {"AutoScroll", TFormValue::OfBoolean(false)},
        {"KeyPreview", TFormValue::OfBoolean(true)},
        {"OldCreateOrder", TFormValue::OfBoolean(true)},
        {"PixelsPerInch", TFormValue::OfInteger(120)},
        {"TextHeight", TFormValue::OfInteger(16)},
        {"BorderStyle", TFormValue::OfIdent("bsDialog")},
        {"BorderIcons", TFormValue::OfSet({"biSystemMenu", "biHelp"})},
        {"Position", TFormValue::OfIdent("poScreenCenter")},
        {"WindowState", TFormValue::OfIdent("wsMaximized")},
        {"FormStyle", TFormValue::OfIdent("fsStayOnTop")},
        {"Font.Charset", TFormValue::OfInteger(SYMBOL_CHARSET)},
        {"Font.Color", TFormValue::OfInteger(clNavy)},
        {"Font.Height", TFormValue::OfInteger(-13)},
        {"Font.Name", TFormValue::OfString("Sans")},
        {"Font.Style", TFormValue::OfSet({"fsBold", "fsUnderline"})},
    };
    for (const auto& Case : Cases) {
        // Each property is read straight after its own write, so a later write that affects an
        // earlier property cannot disturb the comparison.
        Table.SetProperty(Case.Name, Case.Value);
        EXPECT_EQ(Table.GetProperty(Case.Name), Case.Value) << Case.Name;
    }
    // Asks the form's own accessors as well, since a table could agree with itself without the
    // form having changed.
    EXPECT_EQ(Form->Caption(), "Form 'one'");
    EXPECT_EQ(Form->BorderStyle(), bsDialog);
    EXPECT_EQ(Form->Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
    // A constant's name is taken for a colour, which reads as its number.
    Table.SetProperty("Color", TFormValue::OfIdent("clBtnFace"));
    // The name goes in and the number comes out, so a colour written by name does not compare
    // equal to what was written.
    EXPECT_EQ(Table.GetProperty("Color"), TFormValue::OfInteger(clBtnFace));
}

}  // namespace
}  // namespace vcl
