// The bare page's program: one 320 x 200 picture on a canvas, and nothing else.
#include <cstdint>
#include <vector>

#include <emscripten.h>

// clang-format off
EM_JS(void, ShowPicture, (const std::uint32_t* pixels, int width, int height), {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    document.body.appendChild(canvas);
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
});
// clang-format on

int main() {
    std::vector<std::uint32_t> pixels(320 * 200, 0xFF008000u);
    ShowPicture(pixels.data(), 320, 200);
    return 0;
}
