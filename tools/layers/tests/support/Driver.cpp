// The driver knows nothing of the game.
#include "app/App.hpp"
#include "engine/Clock.hpp"
