#include <gtest/gtest.h>

#include <memory>

#include "snake/vcl/Form.h"
#include "support/vcl/FreshApplication.h"

namespace vcl {
namespace {

// The caption a form has when its window is made goes with the window, and every later change
// reaches the title bar at once: a program may show its state there while it runs.
TEST(FormCaption, ReachesTheTitleBarWhenTheWindowIsMadeAndWheneverItChanges) {
    winsys::HeadlessHost& Host = testing_support::ResetApplicationAndHost();
    const std::unique_ptr<TForm> Form(CreateForm<TForm>(nullptr));
    Form->SetCaption("Score 0 · Game 1");
    Form->Handle();
    const winsys::HostWindow Window = Host.LastWindow();
    EXPECT_EQ(Host.Window(Window).params.caption, "Score 0 · Game 1");

    Form->SetCaption("Score 1 · Game 1");
    EXPECT_EQ(Form->Caption(), "Score 1 · Game 1");
    EXPECT_EQ(Host.Window(Window).params.caption, "Score 1 · Game 1");
}

}  // namespace
}  // namespace vcl
