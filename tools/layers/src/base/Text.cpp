// What lies below the rules knows nothing of them.
#include "rules/Card.hpp"
