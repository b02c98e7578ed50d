// Compiled as the framework's code in the browser's build: the page is the web host's alone, so
// this include must stop the compiler.
#include <emscripten.h>
