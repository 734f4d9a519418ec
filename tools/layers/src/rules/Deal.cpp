// The rules know nothing of the engine, but build on the base.
#include "base/Random.hpp"
#include "engine/Clock.hpp"
