#pragma once

#include <vector>

#include "snake/board/Snake.h"

namespace testing_support {

// The cells of the board's snake, tail first.
inline std::vector<vcl::TPoint> Cells(const TSnake& Board) {
    return {Board.Body().begin(), Board.Body().end()};
}

}  // namespace testing_support
