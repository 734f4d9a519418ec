/*
 * Draws one help page in layers: the picture, then the titles and balloons, then the example cards
 * and captions that one member function adds for that page. The cards are laid letter by letter
 * with points looked up in the rules, so they follow the example language. The page number picks
 * the picture, the words, the balloon places and the function alike, so these lists must keep the
 * same order.
 */
#include "app/HelpFigures.hpp"

#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/Widgets.hpp"
#include "base/Utf8.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/Table.hpp"
#include "data/layout/TablePanels.hpp"
#include "rules/Card.hpp"

// Places are measured from the upper left corner of the page, as in art/screens/help.svg.
namespace quillori {
namespace {

using data::TABLE::HELP;
using engine::Group;
using engine::Point;

constexpr engine::Size kCard{29, 40};
/// How much of a covered card shows.
constexpr float kCardStep = 13;
constexpr TextLook kBalloonTitle{.color = engine::kBlack, .embossed = false};
constexpr TextLook kBalloonBody{.color = engine::kBlack, .font = engine::Font::Regular, .embossed = false};

/// Where the titles of each page's balloons start, in page widths and heights from its centre.
constexpr std::array<std::array<Point, 2>, HELP.size()> kBalloonAnchors{{
    {{{0.075F, -0.145F}, {-0.331F, 0.079F}}},
    {{{-0.105F, -0.22F}, {-0.337F, 0.201F}}},
    {{{-0.17F, -0.122F}, {-0.17F, 0.057F}}},
    {{{-0.345F, 0.21F}}},
    {{{-0.03F, 0.067F}}},
}};

// Turns shares of the page, counted from its centre, into places counted from its corner: (0, 0)
// gives the middle of the page and (-0.5, -0.5) the corner itself.
constexpr engine::Placement fromCentre(float widths, float heights) {
  return {.x = (0.5F + widths) * HELP.W, .y = (0.5F + heights) * HELP.H};
}

// The middle of a column, counted from 0: column 5 stands at 59 + 5 * 32 = 219. Cards are 29 wide,
// which leaves 3 between neighbours.
constexpr float columnX(int column) {
  return 59 + 32.F * column;
}

/// Lays the example cards and writes the words of one page.
class Figures {
 public:
  Figures(Group page, const data::ScreenTexts& texts)
      : page_(std::move(page)), texts_(texts), example_(texts.HELPEXAMPLES) {}

  void addWords(int page) const {
    const data::HelpPageTexts& words = texts_.HELPPAGE.at(page);
    widgets::createText(page_, words.TITLE[0], fromCentre(0, -0.445F));
    widgets::createText(page_, words.TITLE[1], fromCentre(0, -0.4F));
    const float step = page == HELP.size() - 1 ? 0.65F : 0.6F;
    addBalloon(words.FIRSTBALLOON, kBalloonAnchors.at(page)[0], step);
    // The last two pages name no place for a second balloon, so theirs is (0, 0); text given for
    // it would land in the middle of the page.
    addBalloon(words.SECONDBALLOON, kBalloonAnchors.at(page)[1], step);
  }

  void building() const {
    addLoose("RENDUSO", 0, 76);
    addLoose("LIGEM", 0, 312);
    const std::string begun = base::firstLetters(example_.word, 2);
    // The example word is shown half built: its first two letters lie in the pile, and the rest
    // hangs lifted beside it. The cut is made at the byte length of those letters, so a letter of
    // several bytes is not split.
    addPile(begun, {columnX(5), 312});
    addPile(example_.word.substr(begun.size()), {columnX(6), 270}, true);
  }

  void submitting() const {
    widgets::createText(page_, texts_.BTNSUBMITHELP, fromCentre(-0.26F, -0.187F), kPlainWhite);
    addPile(example_.word, {74.4F, 151});
    page_.addText(sumOf(example_.word), {.size = 18, .embossed = true, .fitWidth = 140},
                  {.x = 193, .y = 186});
    addPile(example_.taken, {234.4F, 212});
    widgets::createLines(page_, texts_.BTNSAVEWORDHELP, fromCentre(0.256F, 0.259F), kPlainWhite, 0.9F);
  }

  void stealing() const {
    addPile(example_.taken, {columnX(0), 68}, true);
    addLoose("OND", 1, 68);
    addPile(example_.grown, {columnX(0), 304});
    addLoose("IKEMUR", 1, 304);
  }

  void tools() const {
    constexpr std::array kCaptionX{-0.315F, -0.205F, -0.09F, 0.02F};
    for (std::size_t i = 0; i < kCaptionX.size(); ++i) {
      widgets::createLines(page_, texts_.BTNBOTTOMONHELP[i], fromCentre(kCaptionX[i], -0.256F), kPlainWhite,
                           0.85F);
    }
    // Each power takes a strip 40 high. The second begins at 173, with its title from 175.5 down
    // and its explanation around 198.
    float top = 133;
    for (const data::PowerTexts& power : texts_.TEXTPOWERS) {
      page_.addText(power.TITLE.text, {.size = 12, .color = kOnPanel.color},
                    {.x = 74, .y = top + 2.5F, .anchor = engine::kTopLeft});
      page_.addText(power.INFO,
                    {.font = engine::Font::Regular,
                     .size = 10,
                     .color = engine::kBlack,
                     .wrapWidth = 196,
                     .fitHeight = 20,
                     .align = engine::Align::Left},
                    {.x = 74, .y = top + 25, .anchor = engine::kLeft});
      top += 40;
    }
  }

  void finishing() const {
    for (int column = 0; column < rules::kColumns; ++column) {
      widgets::createText(page_, texts_.BTNSUBMITONFINISHHELP, {.x = columnX(column), .y = 121}, kPlainWhite);
      addPile(example_.row.at(column), {columnX(column), 140});
    }
    widgets::createLines(page_, texts_.BTNFINISHHELP, fromCentre(0.17F, 0.293F), kPlainWhite, 0.95F);
  }

 private:
  // The first line is the title, and its drawn height sets the spacing of the rest. With a height
  // of 20 and a step of 0.6, the first line of the body stands 14 below the title and the others
  // follow 12 apart. An empty paragraph draws nothing.
  void addBalloon(const data::Paragraph& lines, Point anchor, float step) const {
    if (lines.empty()) return;
    engine::Placement at = fromCentre(anchor.x, anchor.y);
    at.anchor = engine::kLeft;
    const float height = widgets::createText(page_, lines.front(), at, kBalloonTitle).height();
    at.y += 0.7F * height;
    for (const data::TextRecord& line : std::span(lines).subspan(1)) {
      widgets::createText(page_, line, at, kBalloonBody);
      at.y += step * height;
    }
  }

  // Requires that the letter has points in the example language. This goes for the loose letters
  // written out above as well as for the example words.
  int pointsOf(const std::string& letter) const { return rules::pointsOf(example_.language, letter).value(); }

  /// "(3 + 1 + 1) × 3 = 15"
  std::string sumOf(const std::string& word) const {
    std::vector<int> points;
    int sum = 0;
    for (const std::string& letter : base::splitUtf8Letters(word)) {
      sum += points.emplace_back(pointsOf(letter));
    }
    // The product comes from the rules rather than from a multiplication here, so the help shows
    // the value that the rules give.
    return fmt::format("({}) × {} = {}", fmt::join(points, " + "), points.size(),
                       rules::wordValue(sum, points.size()));
  }

  /// `top` is the middle of the first card's upper edge.
  void addPile(std::string_view word, Point top, bool lifted = false) const {
    const std::vector<std::string> letters = base::splitUtf8Letters(word);
    for (const std::string& letter : letters) {
      // Compares addresses and not letters, so a letter that occurs twice in the word is not
      // mistaken for the last card.
      const bool covered = &letter != &letters.back();
      const Group card = page_.addGroup({.x = top.x, .y = top.y});
      card.addImage(data::TABLE::FRONTCARD.IMG[lifted], kCard, {.anchor = engine::kTop});
      // A covered card shows a strip 13 high, so its letter is small and near the upper edge; the
      // last card lies open and carries a large one.
      card.addText(letter, {.size = covered ? 13.F : 23.F, .color = kOnPanel.color},
                   {.y = covered ? 7.F : 21.F});
      card.addText(std::to_string(pointsOf(letter)), {.size = 7.5F, .color = kOnPanel.color},
                   {.x = 9.5F, .y = 6});
      top.y += kCardStep;
    }
  }

  void addLoose(std::string_view letters, int column, float top) const {
    for (const std::string& letter : base::splitUtf8Letters(letters)) {
      addPile(letter, {columnX(column++), top});
    }
  }

  Group page_;
  const data::ScreenTexts& texts_;
  const data::HelpExamples& example_;
};

}  // namespace

// `page` must be a valid index of `HELP`. The picture is centred on the parent, while the figures
// get a group moved by half its size, which puts their zero on the upper left corner.
void drawHelpPage(const Group& parent, int page, const data::ScreenTexts& texts) {
  constexpr std::array kFigures{&Figures::building, &Figures::submitting, &Figures::stealing, &Figures::tools,
                                &Figures::finishing};
  widgets::createImage(parent, HELP[page], {.id = "helpImg"});
  const Figures figures(parent.addGroup({.x = -HELP.W / 2, .y = -HELP.H / 2}), texts);
  figures.addWords(page);
  (figures.*kFigures.at(page))();
}

}  // namespace quillori
