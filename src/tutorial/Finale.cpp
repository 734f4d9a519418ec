#include "tutorial/Finale.hpp"

#include "app/App.hpp"
#include "data/ScreenTexts.hpp"
#include "match/Table.hpp"
#include "match/controls/Plates.hpp"
#include "match/panels/Motion.hpp"
#include "tutorial/TutorialDeal.hpp"

namespace quillori::match {
namespace {

constexpr auto kSummaryTime = 3000ms;
/// From the start of the summary's slide to the next step, which comes a little before the slide ends.
constexpr auto kUntilNextStep = 400ms;

}  // namespace

Finale::Finale(engine::Scope& scope, Table& table, std::function<void()> onClosed)
    : scope_(scope),
      table_(table),
      onClosed_(std::move(onClosed)),
      headerHold_(scope.child()),
      panel_(scope, table,
             {.onSecondStage = [this](const engine::Group& contents) { showSummary(contents); }}) {
  holdUntilClosed(headerHold_, table.gates.headerButtons);
}

void Finale::showSummary(const engine::Group& contents) {
  const App& app = table_.app;
  const auto [own, host] = tutorialDeal::toldScores(tutorialDeal::Snapshot::Finish);
  const Summary::Content content{
      .contestants = {{{table_.plates().playerName(), app.player.authentication.picture, own},
                       {Plates::shortName(table_.state().opponent()), app.opponent.picture, host}}}};
  // The lesson pays nothing, so its summary names no coins.
  summary_.emplace(scope_, table_, contents, content, Summary::Actions{});
  scope_.after(kSummaryTime, [this] {
    panel_.slideAway([this] { scope_.close(); });
    scope_.after(kUntilNextStep, [this] {
      headerHold_.close();
      onClosed_();
    });
  });
}

}  // namespace quillori::match
