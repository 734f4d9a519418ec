#pragma once

#include <string_view>

#include "rules/Language.hpp"

namespace quillori::rules {

/// What the back-end's notifications say, in one of the languages that the game is written in. Each is a
/// format whose {0} is the sender's name (or `yourOpponent` when they have none); a turn's adds the word or
/// the number of cards as {1}, and the points as {2}.
struct PushTexts {
  std::string_view yourOpponent;
  std::string_view invitation;
  std::string_view saved;
  std::string_view played;
  std::string_view swappedOne;
  std::string_view swappedMany;
  std::string_view passed;
  /// The opponent went out, and the receiver has one turn left.
  std::string_view finishedLastTurn;
  std::string_view finishedCompleted;
  std::string_view chat;
  std::string_view poke;
  std::string_view resigned;
  std::string_view declined;
};

/// In English for a language that the game is not written in.
const PushTexts& pushTextsFor(Language language);

}  // namespace quillori::rules
