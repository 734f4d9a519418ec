#pragma once

#include <functional>

#include "engine/Scope.hpp"
#include "engine/Skeleton.hpp"
#include "match/Gate.hpp"

namespace quillori::match {

class Table;

/// The celebration of a finish without a loose letter: Vaku and the game's name, under confetti. It ends at a
/// touch or after about six seconds, closes its own scope, and then calls `onClosed`.
class QuilloriLetters {
 public:
  QuilloriLetters(engine::Scope& scope, Table& table, std::function<void()> onClosed);

  /// A second call changes nothing.
  void end();

 private:
  void showLetters();

  engine::Scope& scope_;
  Table& table_;
  std::function<void()> onClosed_;
  /// All that leads up to the closing.
  engine::Scope show_;
  engine::Scope jingle_;
  engine::Group group_;
  engine::Group confetti_;
  engine::Skeleton quilloriLetter_;
  engine::Group caption_;
  /// Until the caption stands.
  Hold touches_;
  bool isClosing_ = false;
};

}  // namespace quillori::match
