// The floor that the game's footprint is measured against: the least a program on SDL does to
// show what the game shows while nobody plays. One sizeable window of 509 x 385 pixels with its
// frame, captioned "Form1", drawn into a software window surface; every 400 ms only the board's
// 320 x 200 pixels go to the screen again, and in between the program sleeps in
// SDL_WaitEventTimeout. It ends when its window is closed. Like the game, it is a C++ program:
// it links and starts the C++ runtime, and its errors travel as exceptions to main.
//
//   sdl_floor
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

constexpr int kOuterWidth = 509;
constexpr int kOuterHeight = 385;
constexpr Uint32 kTickMs = 400;
constexpr SDL_Rect kBoard{0, 40, 320, 200};  // in the client area
constexpr int kCell = 10;

// The window's background, the white board, and one green cell that moves a cell each tick, so
// that every present carries a change as the game's do.
void Paint(SDL_Surface* surface, int tick, bool whole) {
    const auto colour = [surface](Uint8 r, Uint8 g, Uint8 b) {
        return SDL_MapRGB(surface->format, r, g, b);
    };
    if (whole) {
        SDL_FillRect(surface, nullptr, colour(0xF0, 0xF0, 0xF0));
    }
    SDL_FillRect(surface, &kBoard, colour(0xFF, 0xFF, 0xFF));
    const int columns = kBoard.w / kCell;
    const SDL_Rect cell{kBoard.x + tick % columns * kCell, kBoard.y, kCell, kCell};
    SDL_FillRect(surface, &cell, colour(0x00, 0x80, 0x00));
}

[[noreturn]] void Fail() {
    throw std::runtime_error(SDL_GetError());
}

int Run() {
    // A window surface straight through the X server, not through a hidden OpenGL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Fail();
    }
    SDL_Window* window =
        SDL_CreateWindow("Form1", 192, 107, kOuterWidth, kOuterHeight, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        const std::runtime_error error(SDL_GetError());
        SDL_Quit();
        throw error;
    }

    SDL_Surface* surface = nullptr;
    bool whole = true;    // the next present sends the whole surface
    bool fitted = false;  // the client was sized to leave room for the frame
    int tick = 0;
    Uint32 due = SDL_GetTicks();
    for (;;) {
        if (surface == nullptr) {
            surface = SDL_GetWindowSurface(window);
            if (surface == nullptr) {
                std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
                break;
            }
            whole = true;
        }
        const Uint32 now = SDL_GetTicks();
        if (static_cast<Sint32>(due - now) <= 0 || whole) {
            if (static_cast<Sint32>(due - now) <= 0) {
                ++tick;
                due = now + kTickMs;
            }
            Paint(surface, tick, whole);
            if (whole) {
                SDL_UpdateWindowSurface(window);
            } else {
                SDL_UpdateWindowSurfaceRects(window, &kBoard, 1);
            }
            whole = false;
            continue;
        }

        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(due - now)) == 0) {
            continue;
        }
        if (event.type == SDL_QUIT) {
            break;
        }
        if (event.type != SDL_WINDOWEVENT) {
            continue;
        }
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            break;
        }
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            whole = true;
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            surface = nullptr;  // made anew at the new size
        }
        // The window manager tells the frame's size once the window is shown; the client then
        // shrinks by as much, once, so that the frame has the outer size.
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
        if (!fitted && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
            top + left + bottom + right > 0) {
            SDL_SetWindowSize(window, kOuterWidth - left - right, kOuterHeight - top - bottom);
            fitted = true;
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main() {
    try {
        return Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sdl_floor: %s\n", error.what());
        return 1;
    }
}
