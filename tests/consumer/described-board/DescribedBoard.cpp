// A program whose window's form description holds the installed board. The board enters its
// class into the framework's registry from a file of its own that nothing calls; only the
// board's link option keeps that file in a program that links the board statically, and without
// it the description could not be read. The program reads and writes the board's published
// properties by name, and checks that a description with a bad board fails with the line and the
// fault. Exits 0 when everything held; otherwise names the first thing that did not and exits 1.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "snake/board/Snake.h"
#include "snake/vcl/Application.h"
#include "snake/vcl/Exception.h"
#include "snake/vcl/Form.h"
#include "snake/vcl/PublishedTable.h"
#include "snake/vcl/ReadError.h"
#include "snake/vcl/Resources.h"

using namespace vcl;

namespace {

void Expect(bool Held, const std::string& What) {
    if (!Held) {
        std::fprintf(stderr, "described-board: %s\n", What.c_str());
        std::exit(1);
    }
}

// A window with one board, which its field Board holds once the description is read.
class TGameForm : public TForm {
public:
    using TForm::TForm;
    TSnake* Board = nullptr;

protected:
    void Publish(TPublishedTable& Table) override {
        TForm::Publish(Table);
        Table.SetClassName("TGameForm");
        Table.AddField("Board", Board);
    }
};

const TResourceRegistration GameFormDescription("TGameForm", R"(object GameForm: TGameForm
  Caption = 'A described board'
  Width = 400
  Height = 300
  object Board: TSnake
    Left = 12
    Top = 34
    TabOrder = 0
    Speed = 250
  end
end
)");

// The same window, but its description writes the board's score.
class TBadForm : public TGameForm {
public:
    using TGameForm::TGameForm;

protected:
    void Publish(TPublishedTable& Table) override {
        TGameForm::Publish(Table);
        Table.SetClassName("TBadForm");
    }
};

const TResourceRegistration BadFormDescription("TBadForm", R"(object BadForm: TBadForm
  object Board: TSnake
    Speed = 250
    Score = 3
  end
end
)");

void ExpectProperty(const TPublishedTable& Table, const char* Name, std::int32_t Value) {
    const TFormValue Read = Table.GetProperty(Name);
    Expect(Read == TFormValue::OfInteger(Value), std::string("the board's ") + Name + " reads " +
                                                     std::to_string(Read.Integer) + ", not " +
                                                     std::to_string(Value));
}

}  // namespace

int main() {
    // No host is installed: the window lives on the window system's headless fallback.
    TGameForm* Form = nullptr;
    try {
        Application->CreateForm(Form);
    } catch (const Exception& Error) {
        Expect(false, std::string("the description was not read: ") + Error.what());
    }
    Expect(Form->Board != nullptr, "the form's field Board holds nothing");
    Expect(Form->Board->Parent() == Form, "the board is not placed on the form");
    Expect(Form->Board->Name() == "Board", "the board is not named Board");

    const TPublishedTable Board = Form->Board->PublishedTable();
    Expect(Board.ClassName() == "TSnake", "the board publishes as " + Board.ClassName());
    ExpectProperty(Board, "Speed", 250);
    ExpectProperty(Board, "Left", 12);
    ExpectProperty(Board, "Top", 34);
    ExpectProperty(Board, "Width", 320);
    ExpectProperty(Board, "Height", 200);
    ExpectProperty(Board, "TabOrder", 0);
    ExpectProperty(Board, "Score", 0);

    Board.SetProperty("Speed", TFormValue::OfInteger(-1));
    ExpectProperty(Board, "Speed", -1);
    try {
        Board.SetProperty("Score", TFormValue::OfInteger(1));
        Expect(false, "the score was written by name");
    } catch (const EPropertyError& Error) {
        Expect(Error.Message() == "property 'Score' is read-only",
               "writing the score says: " + Error.Message());
    }

    TBadForm* Bad = nullptr;
    try {
        Application->CreateForm(Bad);
        Expect(false, "a description that writes the board's score was read");
    } catch (const EReadError& Error) {
        Expect(Error.Message() == "line 4: property 'Score' is read-only",
               "the bad description failed with: " + Error.Message());
    }
    Expect(Bad == nullptr, "the failed form is still referenced");
    Expect(Application->ComponentCount() == 1, "the failed form was kept");

    std::puts("described-board: the board was placed by its class name and read by name");
    return 0;
}
