// One screen reaching into another.
#include "app/App.hpp"
#include "match/Table.hpp"
