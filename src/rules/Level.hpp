#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quillori::rules {

/// How well the computer plays.
enum class Level { Easy, Medium, Hard };

inline constexpr std::array kLevels = {Level::Easy, Level::Medium, Level::Hard};

/// The player id under which the computer sits in a room.
constexpr std::string_view botIdOf(Level level) {
  return std::array{"A001", "A002", "A003"}[static_cast<int>(level)];
}

/// Nothing when the id is a person's.
constexpr std::optional<Level> levelOf(std::string_view playerId) {
  for (const Level level : kLevels) {
    if (botIdOf(level) == playerId) return level;
  }
  return std::nullopt;
}

/// The most letters that a word of the computer's may have: all that sets the levels apart.
constexpr int letterCapOf(Level level) {
  return std::array{5, 8, 1000}[static_cast<int>(level)];
}

}  // namespace quillori::rules
