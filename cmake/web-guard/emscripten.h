// Found before Emscripten's own emscripten.h by every layer's own code in the browser's build:
// the page is the web host's alone (winsys/web), and the layers above it stay the same for every
// platform.
#error "emscripten.h belongs to winsys/web alone"
