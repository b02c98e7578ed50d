#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "WestonTest.h"

namespace waylandtest {
namespace {

// The first picture is the whole client area: the form's colour, and the board at its place,
// white until the first tick. With no frame told of, the client has the form's whole size.
TEST_F(WestonTest, FirstPictureFillsAClientAreaOfTheFormsSize) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(client_.Width(), kClientSize.width);
    EXPECT_EQ(client_.Height(), kClientSize.height);

    const Pixels client = GrabClient();
    ASSERT_EQ(client.size(), static_cast<std::size_t>(client_.Width() * client_.Height()));
    int strays = 0;
    for (int y = 0; y < client_.Height(); ++y) {
        for (int x = 0; x < client_.Width(); ++x) {
            const bool onBoard = x >= kBoardCorner.X && x < kBoardCorner.X + kBoardWidth &&
                                 y >= kBoardCorner.Y && y < kBoardCorner.Y + kBoardHeight;
            if (!onBoard &&
                client[static_cast<std::size_t>(y * client_.Width() + x)] != kButtonFace) {
                ++strays;
            }
        }
    }
    EXPECT_EQ(strays, 0) << "pixels of the client area outside the board not of the form's colour";
}

// The titles and app IDs that each client gave its windows, as weston's log of the protocol
// records the requests it received, from `offset` on: "[time][proto] client 0x55... rq
// xdg_toplevel@35.set_title("Form1")".
struct Named {
    std::map<std::string, std::vector<std::string>> titles, appIds;  // by client
};
Named WindowNames(const std::string& log, std::size_t offset) {
    static const std::regex request(
        R"re(\[proto\] client (\S+) rq xdg_toplevel@\d+\.(set_title|set_app_id)\("(.*)"\))re");
    Named named;
    std::istringstream lines(log.substr(std::min(offset, log.size())));
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, request)) {
            (match[2] == "set_title" ? named.titles : named.appIds)[match[1]].push_back(match[3]);
        }
    }
    return named;
}

// What the compositor received from the game: the caption as the window's title, and the
// desktop entry's name as its app ID, by which the desktop finds the entry's name and icon.
TEST_F(WestonTest, WindowHasTheFormsCaptionAndTheDesktopEntrysAppId) {
    const char* logFile = std::getenv("WESTON_LOG");
    ASSERT_NE(logFile, nullptr) << "scripts/with-wayland names no log of weston's";
    const std::size_t before = ReadFile(logFile).size();
    ASSERT_NO_FATAL_FAILURE(StartGame());

    // The game's window is on the output: weston has had its names since before its first frame.
    Named named = WindowNames(ReadFile(logFile), before);
    std::vector<std::string> games;
    for (const auto& [client, appIds] : named.appIds) {
        if (std::find(appIds.begin(), appIds.end(), SNAKE_APP_ID) != appIds.end()) {
            games.push_back(client);
        }
    }
    ASSERT_EQ(games.size(), 1u) << "clients that gave the app ID " SNAKE_APP_ID;
    EXPECT_THAT(named.appIds.at(games[0]), testing::ElementsAre(SNAKE_APP_ID))
        << "the app ID changed after it was set";
    EXPECT_THAT(named.titles[games[0]], testing::Contains("Form1"));
}

// The functions that the game's own code, not SDL's, took from a library, as the dynamic linker
// reports them when it binds them: at the first call of each. The linker writes a binding's
// newline apart from its text, so two threads binding at once put two bindings on one line.
std::vector<std::string> BindingsOfTheGame(const std::string& log, const std::string& library) {
    // "binding file FILE [0] to LIBRARY [0]: normal symbol `NAME'"
    static const std::regex binding(
        R"(binding file (\S+) \[\d+\] to (\S+) \[\d+\]: \S+ symbol `([^']+)')");
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(log.begin(), log.end(), binding);
         match != std::sregex_iterator(); ++match) {
        const std::string from = (*match)[1];
        const bool ours = !from.starts_with("/lib/") && !from.starts_with("/usr/lib/") &&
                          !from.starts_with("/lib64/");
        if (ours && (*match)[2].str().find(library) != std::string::npos) {
            found.push_back((*match)[3]);
        }
    }
    return found;
}

// Two threads binding at once: the second binding follows the first's text on its line, and
// the two newlines come after both.
TEST(BindingsOfTheGame, ReadsEveryBindingOnALine) {
    const std::string log =
        "     7:\tbinding file /usr/games/snake [0] to /lib/libc.so.6 [0]: normal symbol `read'"
        "     7:\tbinding file /usr/games/snake [0] to /lib/libSDL2-2.0.so.0 [0]: normal symbol "
        "`SDL_CreateWindow' [GLIBC_2.2.5]\n\n"
        "     7:\tbinding file /lib/libSDL2-2.0.so.0 [0] to /lib/libX11.so.6 [0]: normal symbol "
        "`XOpenDisplay'\n";
    EXPECT_THAT(BindingsOfTheGame(log, "libSDL2"), testing::ElementsAre("SDL_CreateWindow"));
    EXPECT_THAT(BindingsOfTheGame(log, "libc"), testing::ElementsAre("read"));
    EXPECT_THAT(BindingsOfTheGame(log, "libX11"), testing::IsEmpty());
}

// Xlib is loaded with the game, which calls it on X11; on Wayland none of its functions may run.
// The dynamic linker binds a function at its first call, so those bound are those called.
TEST_F(WestonTest, NothingOfXlibIsCalled) {
    const auto bindings = Scratch("bindings");
    ASSERT_NO_FATAL_FAILURE(
        StartGame({"LD_DEBUG=bindings", "LD_DEBUG_OUTPUT=" + bindings.string(), "LD_BIND_NOW="}));
    std::optional<Game> game = watch_->NextLeftAloneStep();
    ASSERT_TRUE(game.has_value());
    watch_->ExpectSteering(*game, {{"Up", Heading::Up}, {"Down", Heading::Down}});
    ClickCloseBox();
    const auto status = game_->WaitForExit(kPatience);
    ASSERT_TRUE(status.has_value()) << "the game did not end when its close box was clicked";

    std::string log;
    for (const auto& entry : std::filesystem::directory_iterator(Scratch(""))) {
        if (entry.path().filename().string().starts_with("bindings.")) {
            log += ReadFile(entry.path());
        }
    }
    // The report lists the game's calls into SDL, or it would prove nothing.
    ASSERT_THAT(BindingsOfTheGame(log, "libSDL2"), testing::Contains("SDL_CreateWindow"))
        << "the dynamic linker reported no binding of the game's";
    EXPECT_THAT(BindingsOfTheGame(log, "libX11"), testing::IsEmpty());
}

}  // namespace
}  // namespace waylandtest
