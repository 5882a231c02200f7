// Compiled as part of the session layer: naming the terminal layer above it
// must not build.
#include "kit/terminal/output.h"
