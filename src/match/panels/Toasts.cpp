/*
 * Puts a line of text over a shade while a turn is on its way, and takes both off again. Showing
 * builds them in one scope, and hiding drops the shade at once but closes the scope only when the
 * text has shrunk away.
 */
#include "match/panels/Toasts.hpp"

#include "app/App.hpp"
#include "data/ScreenTexts.hpp"
#include "match/Table.hpp"
#include "match/panels/Motion.hpp"

namespace quillori::match {

namespace {

const std::string& wordsFor(rules::Action action, const data::SavingTexts& texts) {
  switch (action) {
    case rules::Action::Save: return texts.savedWord;
    case rules::Action::Submit: return texts.submitting;
    case rules::Action::Swap:
    case rules::Action::SuperSwap: return texts.swap;
    default: return texts.turn;
  }
}

}  // namespace

Toasts::Toasts(Table& table) : table_(table), scope_(table.scope.child()) {}

void Toasts::showSavingInfo(rules::Action action) {
  scope_.close();
  const data::Metrics& m = table_.app.metrics;
  const engine::Group group = scope_.group(table_.layers.panels);
  shade_ = table_.addShade(group);
  shade_.setId("showSavingInfo");
  // Beside the shade in the group, not inside it, so that the text can still shrink after the
  // shade is removed.
  toast_ = group.addGroup({.x = shade_.x(), .y = shade_.y()});
  // In the tutorial the word is applied at once, and Vaku has the say.
  const bool isSilent = action == rules::Action::Submit && table_.mode().traits().isLesson;
  // A silent toast has no words but still brings its shade, and is hidden in the same way.
  toast_.addText(
      isSilent ? std::string() : wordsFor(action, table_.texts().SAVINGINFO),
      {.font = engine::Font::Regular, .size = data::kDefaultFont.SIZE + 1, .wrapWidth = 0.8F * m.W});
  growIn(scope_, toast_, {.toPeak = 300ms, .toEnd = 100ms});
}

void Toasts::hideSavingInfo() {
  // The shade stands for the whole toast here.
  if (!shade_) return;
  shade_.remove();
  shrinkAway(scope_, toast_, {.toPeak = 50ms, .toEnd = 100ms}, [this] { scope_.close(); });
}

}  // namespace quillori::match
