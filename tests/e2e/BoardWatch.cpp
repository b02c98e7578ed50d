/*
 * Polls the board for changes and checks each new picture against the Game model. NextPicture does
 * the waiting; NextLeftAloneStep and Steer compare what it returns with the pictures the model
 * predicts. A mismatch or a timeout is both recorded as a test failure and returned to the caller.
 */
#include "BoardWatch.h"

#include <gtest/gtest.h>

namespace e2e {

std::optional<Sighting> BoardWatch::NextPicture(const Pixels& shown) {
    std::optional<Sighting> seen;
    Sighting candidate;
    lastLook_ = Clock::now();
    WaitUntil([&] {
        // Taken before the grab, so a picture missing from this look must have come after this
        // time. Steer relies on that when it subtracts the gap.
        const auto now = Clock::now();
        Pixels pixels = grab_();
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastLook_);
        lastLook_ = now;
        if (pixels == shown) {
            candidate.pixels.clear();
            return false;
        }
        // A new picture is only remembered here, with the time it was first seen; the next look
        // must show the same pixels before it is accepted.
        if (pixels != candidate.pixels) {
            candidate = Sighting{std::move(pixels), now, gap};
            return false;
        }
        seen = std::move(candidate);
        return true;
    });
    return seen;
}

std::optional<Game> BoardWatch::NextLeftAloneStep() {
    // Whatever is on the board now counts as already seen, so the step returned is a later one.
    Pixels shown = grab_();
    for (;;) {
        const auto next = NextPicture(shown);
        if (!next) {
            ADD_FAILURE() << "no tick came";
            return std::nullopt;
        }
        if (next->pixels == Game{}.Picture()) {
            shown = next->pixels;  // the window's first picture, before the first tick
            continue;
        }
        if (auto game = LeftAloneStepShowing(next->pixels)) {
            return game;
        }
        ADD_FAILURE() << "the snake was steered without an arrow key: the board shows "
                      << DescribePicture(next->pixels);
        return std::nullopt;
    }
}

bool BoardWatch::Steer(Game& game, Turn turn) {
    x_.Tap(turn.key);
    const auto released = Clock::now();  // the X server has sent the release on
    // Both possible next steps are worked out on copies; the caller's game changes only when the
    // board has confirmed one.
    Game straight = game;
    straight.Step();
    Game turned = game;
    turned.Steer(turn.heading);
    turned.Step();

    const auto next = NextPicture(game.Picture());
    if (!next) {
        ADD_FAILURE() << "no tick came " << game.Describe();
        return false;
    }
    if (next->pixels == turned.Picture()) {
        game = turned;
        return true;
    }
    if (next->pixels != straight.Picture()) {
        ADD_FAILURE() << "after releasing " << turn.key << "\n"
                      << SamePicture(next->pixels, turned.Picture()).message();
        return false;
    }
    // The picture came on the screen after the test's look before it, `gap` before it saw it.
    const auto headStart =
        std::chrono::duration_cast<std::chrono::milliseconds>(next->at - next->gap - released);
    // The head start is the least time the release can have preceded the picture. Seen 350 ms
    // after the release with a gap of 20 ms, it is 330 ms and the turn should have shown; seen
    // after 80 ms with a gap of 5 ms, it is 75 ms and one more step is allowed.
    if (headStart >= kTooCloseToTheTick) {
        ADD_FAILURE() << "releasing " << turn.key << " at least " << headStart.count()
                      << " ms before the next step did not turn the snake there "
                      << game.Describe();
        return false;
    }
    Game late = straight;
    late.Steer(turn.heading);
    late.Step();
    const auto after = NextPicture(straight.Picture());
    if (!after || after->pixels != late.Picture()) {
        ADD_FAILURE() << "releasing " << turn.key << " did not turn the snake\n"
                      << SamePicture(after ? after->pixels : Pixels{}, late.Picture()).message();
        return false;
    }
    game = late;
    return true;
}

void BoardWatch::ExpectSteering(Game& game, const std::vector<Turn>& turns) {
    for (const Turn& turn : turns) {
        // After a failed turn the model no longer follows the board, so the remaining turns would
        // prove nothing.
        if (!Steer(game, turn)) {
            return;
        }
    }
}

}  // namespace e2e
