/*
 * Builds three rows of three flag buttons around the centre of an area and keeps them in a map by
 * language. The constructor makes each button once, and showActive later changes the pictures, ids
 * and touchability of those same buttons. Both go by the same helpers for a language's record and
 * id, so a flag that loses the chosen look returns to the id it was built with.
 */
#include "settings/FlagGrid.hpp"

#include <algorithm>

#include "app/App.hpp"
#include "app/Widgets.hpp"
#include "data/Texts.hpp"
#include "data/layout/Language.hpp"

namespace quillori {
namespace {

using namespace data::LANGUAGE;
using rules::Language;
using enum Language;

constexpr std::array<std::array<Language, 3>, 3> kRows{{
    {English, Dutch, Swedish},
    {Indonesian, Brazilian, Italian},
    {German, Spanish, French},
}};
constexpr float kColumnStep = 100;
constexpr float kLargestRowStep = 124;

const data::ButtonRecord& recordOf(Language language) {
  // The enumerator's value is the index into FLAG, so the order of Language and that of the table
  // must agree.
  return FLAG.at(static_cast<std::size_t>(language));
}

std::string_view idOf(Language language) {
  return rules::isPlayable(language) ? "btnFlag" : "@btnFlag";
}

void addComingSoon(const App& app, const engine::Group& cell) {
  // The first flag's height places the ribbon on whichever flag needs one, which relies on the
  // flags being equally tall.
  const engine::Group ribbon = cell.addGroup({.y = -FLAG[0].H / 2 + 4});
  widgets::createImage(ribbon, RIBBON_COMING_SOON);
  widgets::createText(ribbon, app.texts().TEXT.LANGCOMINGSOON, {.y = -2},
                      {.color = engine::kBlack, .embossed = false});
}

}  // namespace

FlagGrid::FlagGrid(App& app, const engine::Group& parent, const engine::Box& area,
                   const std::function<void(Language)>& onChoose) {
  // An area 300 high gives rows 100 apart; one 450 high would give 150, which is cut to 124.
  const float rowStep = std::min(kLargestRowStep, area.height() / kRows.size());
  float y = area.centre().y - rowStep;
  for (const auto& row : kRows) {
    float x = area.centre().x - kColumnStep;
    for (const Language language : row) {
      const engine::Group place = parent.addGroup({.x = x, .y = y});
      flags_[language] = widgets::createButton(app, place, recordOf(language), {.id = idOf(language)},
                                               {.onRelease = [onChoose, language] { onChoose(language); }});
      flag(language).setEnabled(rules::isPlayable(language));
      if (!rules::isPlayable(language)) addComingSoon(app, place);
      x += kColumnStep;
    }
    y += rowStep;
  }
}

void FlagGrid::showActive(Language active) const {
  for (const auto& [language, button] : flags_) {
    const data::ButtonRecord& record = recordOf(language);
    const bool isActive = language == active;
    // The chosen flag gets the same picture for both arguments, so it has no second look.
    button.setPictures(isActive ? record.OVERFILE : record.DEFAULTFILE, record.OVERFILE);
    button.setId(isActive ? "btnFlagON" : idOf(language));
    button.setEnabled(!isActive && rules::isPlayable(language));
  }
}

}  // namespace quillori
