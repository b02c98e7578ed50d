// The game as the end-to-end suite's test build: the program of app/web, and what the suite reads
// from its page besides: a line on the console when the board is destroyed, and an error raised
// once by a timer of its own, a second after the start, which the application's error report
// shows in a box while the game goes on ticking.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "snake/app/Unit1.h"
#include "snake/board/Snake.h"
#include "snake/vcl/Application.h"
#include "snake/vcl/Exception.h"
#include "snake/vcl/Timer.h"
#include "snake/winsys/web/WebHost.h"

using namespace vcl;

namespace {

// Owned by the board, so freed with it.
class TDestroyedLine : public TComponent {
public:
    using TComponent::TComponent;
    ~TDestroyedLine() override { std::puts("the board is destroyed"); }
};

void RaiseOnce(TObject* Sender) {
    static_cast<TTimer*>(Sender)->SetEnabled(false);
    throw Exception("Raised by the test build");
}

int Play() {
    winsys::InstallWebHost();
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        for (int I = 0; I < Form1->ControlCount(); ++I) {
            if (auto* Board = dynamic_cast<TSnake*>(Form1->Controls(I))) {
                new TDestroyedLine(Board);
            }
        }
        auto* Raiser = new TTimer(Form1);
        Raiser->SetInterval(1000);
        Raiser->SetOnTimer(TNotifyEvent(&RaiseOnce));
        Application->Run();
    } catch (const std::exception& Error) {
        Application->ShowException(Error);
        return 1;
    }
    return 0;
}

}  // namespace

int main() {
    std::exit(Play());
}
