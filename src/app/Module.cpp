/*
 * Reports the use of an unfilled slot by an exception naming that slot.
 */
#include "app/Module.hpp"

#include <stdexcept>

#include <fmt/format.h>

namespace quillori {

void throwEmptySlot(std::string_view name) {
  throw std::logic_error(fmt::format("The module '{}' is used, but game/Wiring.cpp does not wire it", name));
}

}  // namespace quillori
