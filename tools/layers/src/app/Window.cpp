// Draws with SDL outside the engine.
#include <SDL.h>
