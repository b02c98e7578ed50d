// Compiled as the web host's code: the host lies below the framework, so this include must stop
// the compiler.
#include "snake/vcl/Form.h"
