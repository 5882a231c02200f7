// Compiled as part of the session layer: its own headers and those below build.
#include "kit/session/door.h"
