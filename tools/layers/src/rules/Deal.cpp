// The rules know nothing of the engine.
#include "engine/Clock.hpp"
