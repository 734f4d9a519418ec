#pragma once

#include <functional>
#include <map>

#include "engine/widgets/Button.hpp"
#include "rules/Language.hpp"

namespace quillori {

class App;

/// The nine flags of a language picker, three to a row. The playable languages come first; the others wear a
/// coming-soon ribbon and take no touches.
class FlagGrid {
 public:
  /// Centred in `area`.
  FlagGrid(App& app, const engine::Group& parent, const engine::Box& area,
           const std::function<void(rules::Language)>& onChoose);

  const engine::Button& flag(rules::Language language) const { return flags_.at(language); }

  /// Gives this flag alone its chosen look, in which it takes no touches.
  void showActive(rules::Language active) const;

 private:
  std::map<rules::Language, engine::Button> flags_;
};

}  // namespace quillori
