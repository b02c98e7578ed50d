#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScoreForm.h"
#include "snake/vcl/Application.h"
#include "support/board/ProcessState.h"

namespace {

using ScoreForm = testing_support::FreshProcessTest;

// The window as its description has it: the board at (8, 8), stepping every 200 ms.
TEST_F(ScoreForm, DescriptionPlacesTheBoardAtItsSpeed) {
    const std::unique_ptr<TScoreForm> Form(vcl::CreateForm<TScoreForm>(nullptr));
    EXPECT_EQ(Form->Name(), "ScoreForm");
    EXPECT_EQ(Form->BoundsRect(), (vcl::TRect{200, 150, 560, 420}));
    EXPECT_EQ(Form->BorderStyle(), vcl::bsSingle);
    TSnake* Board = Form->Board();
    ASSERT_NE(Board, nullptr);
    EXPECT_EQ(Board->Parent(), Form.get());
    EXPECT_EQ(Board->BoundsRect(), (vcl::TRect{8, 8, 328, 208}));
    EXPECT_EQ(Board->Speed(), 200);

    Form->Show();
    vcl::Application->ProcessMessages();
    host.Advance(199);
    vcl::Application->ProcessMessages();
    EXPECT_EQ(Board->Body().back(), (vcl::TPoint{12, 10}));
    host.Advance(1);
    vcl::Application->ProcessMessages();
    EXPECT_EQ(Board->Body().back(), (vcl::TPoint{13, 10}));
}

// The scoreboard's caption on the window, as the board's notifications keep it: the first food
// of a run lies at (0, 0), reached by heading up before step 1 and left before step 11; the
// step after leaves the field, and the next game, left alone, ends 20 steps later.
TEST_F(ScoreForm, CaptionShowsTheScoreAndTheNumberOfTheGameInProgress) {
    const std::unique_ptr<TScoreForm> Form(vcl::CreateForm<TScoreForm>(nullptr));
    Form->Handle();
    const winsys::HostWindow Window = host.LastWindow();
    const auto Caption = [&] { return host.Window(Window).params.caption; };
    EXPECT_EQ(Caption(), "Score 0 · Game 1");

    TSnake& Board = *Form->Board();
    Board.SetDirection(sdUp);
    for (int Step = 1; Step < 22; ++Step) {
        if (Step == 11) {
            Board.SetDirection(sdLeft);
        }
        Board.Step();
        ASSERT_EQ(Caption(), "Score 0 · Game 1") << "after step " << Step;
    }
    Board.Step();
    EXPECT_EQ(Caption(), "Score 1 · Game 1");
    Board.Step();
    EXPECT_EQ(Caption(), "Score 0 · Game 2");
    for (int Step = 0; Step < 20; ++Step) {
        Board.Step();
    }
    EXPECT_EQ(Caption(), "Score 0 · Game 3");
    EXPECT_EQ(Form->Game(), 3);
}

}  // namespace
