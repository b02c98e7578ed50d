#include <gtest/gtest.h>

#include "snake/app/Startup.h"
#include "snake/app/Unit1.h"
#include "snake/vcl/Application.h"
#include "snake/vcl/Exception.h"
#include "support/board/ProcessState.h"

// The start-up that every entry point runs once its host is in place, on the headless host.

using namespace vcl;

namespace {

class Startup : public testing_support::FreshProcessTest {};

// The main form is there before the loop, the loop runs until the game ends, and the exit code
// says all went well.
TEST_F(Startup, MakesTheMainFormThenRunsUntilTheGameEnds) {
    bool formMade = false;
    const int code = RunGame([&] {
        formMade = Form1 != nullptr && Form1->ControlCount() == 1;
        Application->Terminate();
    });
    EXPECT_TRUE(formMade);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(host.MessageBoxes().empty());
}

// A fault on the way reaches the user in the application's error box, and the exit code says
// that the game did not run.
TEST_F(Startup, AFaultIsShownInTheErrorBoxAndEndsWithCode1) {
    const int code = RunGame([] { throw Exception("a resource is broken"); });
    EXPECT_EQ(code, 1);
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].text, "a resource is broken");
    EXPECT_EQ(host.MessageBoxes()[0].icon, winsys::MessageIcon::Error);
}

}  // namespace
