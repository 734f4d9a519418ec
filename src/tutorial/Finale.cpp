#include "tutorial/Finale.hpp"

#include "app/App.hpp"
#include "data/layout/Default.hpp"
#include "match/Table.hpp"
#include "match/controls/Plates.hpp"
#include "match/panels/Motion.hpp"

namespace quillori::match {
namespace {

constexpr auto kSummaryTime = 3000ms;

}  // namespace

Finale::Finale(engine::Scope& scope, Table& table, std::string_view reward, std::function<void()> onClosed)
    : scope_(scope),
      table_(table),
      reward_(reward),
      onClosed_(std::move(onClosed)),
      panel_(scope, table,
             {.onSecondStage = [this](const engine::Group& contents) { showSummary(contents); }}) {
  holdUntilClosed(scope, table.gates.isBtnHeaderCanTouch);
}

void Finale::showSummary(const engine::Group& contents) {
  const App& app = table_.app;
  const rules::PlayerEntry& host = table_.state().opponent();
  const rules::PlayerEntry& me = table_.state().me();

  const Summary::Content content{
      .contestants = {{{table_.plates().playerName(), app.Player.authentication.FotoImage, me.score},
                       {Plates::shortName(host), std::string(data::DEFAULT::PPMEDIUM.NAME()), host.score}}},
      .coinLine = std::string(reward_)};
  summary_.emplace(scope_, table_, contents, content, Summary::Actions{});
  scope_.after(kSummaryTime, [this] {
    panel_.slideAway([this] {
      scope_.close();
      onClosed_();
    });
  });
}

}  // namespace quillori::match
