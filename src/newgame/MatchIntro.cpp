/*
 * Plays a timed animation of two profiles and a badge, then opens the match. The view's
 * constructor sets everything up at once: the delays of the transitions put them in sequence, and
 * a single timer calls openMatch(). They all belong to the scope that hide() closes. The selection
 * made earlier decides between the bot table and the online one, and supplies the background.
 */
#include "newgame/MatchIntro.hpp"

#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/Loading.hpp"
#include "app/Portrait.hpp"
#include "app/Widgets.hpp"
#include "app/screens/Match.hpp"
#include "data/layout/Default.hpp"
#include "data/layout/MatchIntro.hpp"

namespace quillori {
namespace {

using namespace data::MATCHINTRO;

constexpr engine::Size kPicture{data::DEFAULT::PORTRAIT.W - 6, data::DEFAULT::PORTRAIT.H - 6};
constexpr std::size_t kNameLength = 8;
/// How far a profile slides past its resting place.
constexpr float kOvershoot = 26;
// The last transitions end at 1250 ms, so the finished picture stands still for 900 ms before the
// match opens.
constexpr auto kMatchOpensAfter = 2150ms;

/// One player's half of the screen.
struct Corner {
  data::Picture box;
  data::TextObjectRecord label;
  /// -1 for the upper left, 1 for the lower right.
  float side;
  /// From the box's centre, in box widths.
  float pictureX;
};

constexpr Corner kPlayerCorner{BOXPLAYERPROFILE, PLAYERNAME, -1, 0.113F};
constexpr Corner kOpponentCorner{BOXOPPONENTPROFILE, OPPONENTNAME, 1, -0.115F};

}  // namespace

class MatchIntro::View {
 public:
  View(engine::Scope& scope, App& app)
      : scope_(scope), app_(app), root_(scope.group(app.layers.overlays, {.id = "transScreen"})) {
    widgets::createBackground(app, root_);
    const auto& player = app.player.authentication;
    addProfile(kPlayerCorner, player.displayName, player.picture);
    addProfile(kOpponentCorner, app.opponent.name, app.opponent.picture);
    addBadge();
    scope.after(kMatchOpensAfter, [this] { openMatch(); });
  }

 private:
  // `side` does all the mirroring: the player's profile starts two widths left of the middle and
  // sits above the centre line, the opponent's starts on the right and sits below it.
  void addProfile(const Corner& corner, std::string_view name, std::string_view picture) {
    const data::Metrics& metrics = app_.metrics;
    const data::Picture& box = corner.box;
    const engine::Group profile = root_.addGroup(
        {.x = metrics.HW + corner.side * 2 * metrics.W, .y = metrics.HH + corner.side * 0.65F * box.H});
    // The scale is 1 for the player and -1 for the opponent, whose box is thus flipped. Only the
    // image is scaled, not the group, or the name and the portrait would be flipped with it.
    widgets::createImage(profile, box).setScale(-corner.side, 1);
    const float x = corner.pictureX * box.W;
    createPortrait(app_, profile, picture, kPicture, {.x = x, .y = -0.026F * box.H});
    profile.addText(formats::shortenPlayerName(name, kNameLength, formats::Ending::Initial),
                    {.size = corner.label.FONTSIZE,
                     .color = colorOf(corner.label.TEXTCOLOR),
                     .fitWidth = kPicture.width - 10},
                    {.x = x, .y = 0.35F * box.H});

    // With a width of 320 the player's profile starts at -480, slides to 122 and settles back at
    // 96; the opponent's goes from 800 to 198 and then 224. The second transition begins at 1150
    // ms, just when the first one ends.
    const float rest = metrics.HW + corner.side * 0.2F * metrics.W;
    scope_.transition(profile, {.x = rest - corner.side * kOvershoot, .time = 400ms, .delay = 750ms});
    scope_.transition(profile, {.x = rest, .time = 100ms, .delay = 1150ms});
  }

  void addBadge() {
    // Starts invisible at five times its size, shrinks below its resting size and springs back to
    // it at 550 ms.
    const engine::Image badge =
        widgets::createImage(root_, VS, {.x = app_.metrics.HW, .y = app_.metrics.HH, .scale = 5, .alpha = 0});
    scope_.transition(badge, {.scale = 0.65F, .alpha = 1, .time = 300ms, .delay = 250ms});
    scope_.transition(badge, {.scale = 1, .time = 100ms, .delay = 550ms});
    scope_.transition(badge, {.rotation = 1115, .time = 400ms, .delay = 700ms});
    // Unwinds the whole spin in 100 ms, so the badge stands upright at 1250 ms, together with the
    // profiles.
    scope_.transition(badge, {.rotation = 0, .time = 100ms, .delay = 1150ms});
  }

  // The intro is not closed here; that is left to hide().
  void openMatch() {
    const auto& selection = app_.player.selection;
    if (selection.opponentFrom == OpponentFrom::Bot) return app_.botMatch->show(selection.background);
    app_.onlineMatch->show(selection.background);
  }

  engine::Scope& scope_;
  App& app_;
  engine::Group root_;
};

MatchIntro::MatchIntro(App& app) : MatchIntroScreen(app), view_(app.session) {}

void MatchIntro::show() {
  app_.navigator().enter(GameState::MatchIntro);
  view_.open(app_);
  // Comes after the view is open, so that nothing behind the overlay shows in between.
  app_.loadingOverlay->hide();
}

void MatchIntro::hide() {
  view_.close();
}

}  // namespace quillori
