// The game as the end-to-end suite's test build: the program of app/web, and what the suite reads
// from its page besides: a line on the console when the board's timer, its picture and the board
// itself are destroyed, and an error raised once by a timer of its own, a second after the start,
// which the application's error report shows in a box while the game goes on ticking.
#include <cstdio>
#include <cstdlib>

#include "snake/app/Startup.h"
#include "snake/app/Unit1.h"
#include "snake/board/Snake.h"
#include "snake/vcl/Exception.h"
#include "snake/vcl/Image.h"
#include "snake/vcl/Timer.h"
#include "snake/winsys/web/WebHost.h"

using namespace vcl;

namespace {

// Says `Line` when its owner frees it.
class TDestroyedLine : public TComponent {
public:
    TDestroyedLine(TComponent* AOwner, const char* ALine) : TComponent(AOwner), Line(ALine) {}
    ~TDestroyedLine() override { std::puts(Line); }

private:
    const char* Line;
};

void RaiseOnce(TObject* Sender) {
    static_cast<TTimer*>(Sender)->SetEnabled(false);
    throw Exception("Raised by the test build");
}

void AddWhatTheSuiteReads() {
    for (int I = 0; I < Form1->ControlCount(); ++I) {
        if (auto* Board = dynamic_cast<TSnake*>(Form1->Controls(I))) {
            for (int J = 0; J < Board->ComponentCount(); ++J) {
                TComponent* Part = Board->Components(J);
                if (dynamic_cast<TTimer*>(Part) != nullptr) {
                    new TDestroyedLine(Part, "the board's timer is destroyed");
                } else if (dynamic_cast<TImage*>(Part) != nullptr) {
                    new TDestroyedLine(Part, "the board's picture is destroyed");
                }
            }
            new TDestroyedLine(Board, "the board is destroyed");
        }
    }
    auto* Raiser = new TTimer(Form1);
    Raiser->SetInterval(1000);
    Raiser->SetOnTimer(TNotifyEvent(&RaiseOnce));
}

}  // namespace

int main() {
    winsys::InstallWebHost();
    std::exit(RunGame(&AddWhatTheSuiteReads));
}
