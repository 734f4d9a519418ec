// Climbs out of its folder.
#include "../newgame/NewGameJourney.hpp"
