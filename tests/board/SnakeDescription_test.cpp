/*
 * Builds forms from textual descriptions that contain a board, and checks that the board's
 * published properties can be set from the text and by name. DescribeBoard registers the text for
 * TBoardForm, Application->CreateForm reads it, and the form's published field receives the
 * finished board. The failing descriptions must raise EReadError with the line at fault and leave
 * no form, window or timer behind. DescribeBoard therefore has to run before each CreateForm.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "snake/board/Snake.h"
#include "snake/vcl/Application.h"
#include "snake/vcl/Exception.h"
#include "snake/vcl/Form.h"
#include "snake/vcl/PublishedTable.h"
#include "snake/vcl/ReadError.h"
#include "snake/vcl/Resources.h"
#include "snake/winsys/WindowSystem.h"
#include "support/board/BoardPicture.h"
#include "support/board/ProcessState.h"
#include "support/winsys/TimerHog.h"

using namespace vcl;
using namespace testing_support;

namespace {

// A form that another program might describe, with a field for its board.
class TBoardForm : public TForm {
public:
    using TForm::TForm;
    // Filled in while the description is read, through the field of the same name that Publish
    // adds.
    TSnake* Board = nullptr;

protected:
    void Publish(TPublishedTable& Table) override {
        // The base class goes first, so that the form's own properties are in the table and the
        // class name set next replaces the inherited one.
        TForm::Publish(Table);
        Table.SetClassName("TBoardForm");
        Table.AddField("Board", Board);
    }
};

// Makes TBoardForm's description a window holding one board with the lines given.
void DescribeBoard(const std::string& BoardLines) {
    // Static, because the text is needed after this function returns, when CreateForm reads it.
    // Each call replaces the text of the call before.
    static std::string Stored;
    Stored =
        "object BoardForm1: TBoardForm\n"
        "  Left = 100\n"
        "  Top = 50\n"
        "  Width = 400\n"
        "  Height = 300\n"
        "  object Board: TSnake\n" +
        BoardLines +
        "  end\n"
        "end\n";
    const TResourceRegistration Registration("TBoardForm", Stored);
}

using SnakeDescription = FreshProcessTest;

TEST_F(SnakeDescription, PlacesABoardThatPlaysAtTheDescribedSpeed) {
    DescribeBoard(
        "    Left = 8\n"
        "    Top = 16\n"
        "    TabOrder = 0\n"
        "    Speed = 200\n");
    TBoardForm* Form = nullptr;
    Application->CreateForm(Form);
    TSnake* Board = Form->Board;
    ASSERT_NE(Board, nullptr);
    EXPECT_EQ(Board->Name(), "Board");
    EXPECT_EQ(Board->Parent(), Form);
    EXPECT_EQ(Board->Owner(), Form);
    // The description gives no size, so the board keeps its 320 by 200: 8 + 320 is 328 and 16 +
    // 200 is 216.
    EXPECT_EQ(Board->BoundsRect(), (TRect{8, 16, 328, 216}));
    EXPECT_EQ(Board->TabOrder(), 0);
    EXPECT_EQ(Board->Speed(), 200);

    Form->Show();
    Application->ProcessMessages();
    EXPECT_TRUE(Board->Focused()) << "the only tab stop takes the keyboard";
    const auto Shown = [&] { return PictureAt(host.Window(host.LastWindow()).presented, 8, 16); };
    host.Advance(199);
    Application->ProcessMessages();
    EXPECT_TRUE(SamePicture(Shown(), Plain(kWhite)));
    host.Advance(1);
    Application->ProcessMessages();
    EXPECT_TRUE(SamePicture(Shown(), Expected({{11, 10}, {12, 10}, {13, 10}, {0, 0}})));

    host.ReleaseKey(VK_UP);
    // The release is queued before the tick falls due and is handled first, so this tick already
    // turns the head from (13, 10) to (13, 9).
    host.Advance(200);
    Application->ProcessMessages();
    EXPECT_TRUE(SamePicture(Shown(), Expected({{12, 10}, {13, 10}, {13, 9}, {0, 0}})));
}

// What a description writes goes through the same published table that code may use by name.
TEST_F(SnakeDescription, SpeedAndScoreAreReadByNameAndOnlySpeedIsWritten) {
    TComponent Owner(nullptr);
    auto* Board = new TSnake(&Owner);
    // The table reads and writes this very board, so it must not be used once Owner has freed it.
    const TPublishedTable Table = Board->PublishedTable();
    EXPECT_EQ(Table.ClassName(), "TSnake");
    EXPECT_EQ(Table.GetProperty("Speed"), TFormValue::OfInteger(400));
    EXPECT_EQ(Table.GetProperty("Score"), TFormValue::OfInteger(0));

    // Its 32 bits pass through unchanged, as the member's do.
    for (const std::int32_t Speed : {250, 0, -1, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()}) {
        Table.SetProperty("Speed", TFormValue::OfInteger(Speed));
        EXPECT_EQ(Board->Speed(), Speed);
        EXPECT_EQ(Table.GetProperty("Speed"), TFormValue::OfInteger(Speed));
    }

    // The first food lies at (0, 0): up before step 1, left before step 11, eaten at step 22.
    Board->SetDirection(sdUp);
    // From (12, 10), steps 1 to 10 bring the head up to row 0, and steps 11 to 22 take it 12
    // columns left to column 0.
    for (int Step = 1; Step <= 22; ++Step) {
        if (Step == 11) {
            Board->SetDirection(sdLeft);
        }
        Board->Step();
    }
    ASSERT_EQ(Board->Score(), 1);
    EXPECT_EQ(Table.GetProperty("Score"), TFormValue::OfInteger(1));
    try {
        Table.SetProperty("Score", TFormValue::OfInteger(5));
        // ADD_FAILURE does not leave the test, so the score is still checked below if the write
        // goes through.
        ADD_FAILURE() << "wrote the score";
    } catch (const EPropertyError& Error) {
        EXPECT_EQ(Error.Message(), "property 'Score' is read-only");
    }
    EXPECT_EQ(Board->Score(), 1);

    // The notifications are not published.
    EXPECT_THROW(Table.GetProperty("OnEat"), EPropertyError);
    EXPECT_THROW(Table.SetProperty("OnGameOver", TFormValue::OfIdent("FormCreate")),
                 EPropertyError);
}

struct TFaultCase {
    const char* BoardLines;
    const char* Message;
};

// A bad board in a description fails the form: no window, and no board or timer left behind.
TEST_F(SnakeDescription, ABadBoardFailsTheFormNamingTheLineAndTheFault) {
    const TFaultCase Cases[] = {
        {"    Speed = 'fast'\n", "line 7: property 'Speed' takes an integer, not a string"},
        {"    Speed = 200\n    Score = 3\n", "line 8: property 'Score' is read-only"},
        {"    OnEat = FormCreate\n", "line 7: unknown property 'OnEat' in class 'TSnake'"},
        {"    Color = clRed\n", "line 7: unknown property 'Color' in class 'TSnake'"},
        {"    Left = 8\n    object Inner: TSnak\n    end\n",
         "line 8: unknown class 'TSnak' for child 'Inner' of 'Board'"},
    };
    for (const TFaultCase& Case : Cases) {
        DescribeBoard(Case.BoardLines);
        // The newest window's handle serves as a mark: if it is the same after the failure, no
        // window was made in between.
        const winsys::HostWindow WindowsBefore = host.LastWindow();
        TBoardForm* Form = nullptr;
        try {
            Application->CreateForm(Form);
            ADD_FAILURE() << "made a form with a board of\n" << Case.BoardLines;
        } catch (const EReadError& Error) {
            EXPECT_EQ(Error.Message(), Case.Message);
        }
        EXPECT_EQ(Form, nullptr);
        EXPECT_EQ(Application->ComponentCount(), 0);
        EXPECT_EQ(host.LastWindow(), WindowsBefore);
        EXPECT_EQ(winsys::System().TimerCount(), 0u) << "a board's timer outlived its form";
    }
}

TEST_F(SnakeDescription, ABoardWithoutATimerFailsTheFormAndLeavesNothingBehind) {
    DescribeBoard("    Speed = 200\n");
    TimerHog Hog;
    // Counted after Hog has taken its timers, so an equal count at the end means that the failed
    // form neither kept nor released one.
    const std::size_t Timers = winsys::System().TimerCount();
    TBoardForm* Form = nullptr;
    try {
        Application->CreateForm(Form);
        ADD_FAILURE() << "made a form without a timer for its board";
    } catch (const EReadError& Error) {
        EXPECT_EQ(Error.Message(), "line 6: object 'Board': Not enough timers available");
    }
    EXPECT_EQ(Form, nullptr);
    EXPECT_EQ(Application->ComponentCount(), 0);
    EXPECT_EQ(winsys::System().TimerCount(), Timers);
}

}  // namespace
