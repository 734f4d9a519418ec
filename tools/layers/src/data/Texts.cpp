// Includes from its own folder without naming it.
#include "Texts.hpp"
