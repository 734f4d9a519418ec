#include "match/ending/Summary.hpp"

#include <utility>

#include "app/App.hpp"
#include "app/Portrait.hpp"
#include "data/ScreenTexts.hpp"
#include "data/layout/EndGame.hpp"
#include "match/Table.hpp"
#include "match/panels/Motion.hpp"

namespace quillori::match {

namespace ENDGAME = data::ENDGAME;

namespace {

// The rows, from the panel's centre.
constexpr float kPlatesY = -53;
constexpr float kRemarkY = 13;
constexpr float kCoinsY = 42;
constexpr float kShareCaptionY = 73;
constexpr float kShareY = 106;
constexpr float kButtonsY = (ENDGAME::BAR.H + ENDGAME::BTNREMATCH.H) / 2 + 2;

/// The plates are drawn enlarged, so that the names can be read on a phone.
constexpr float kPlateScale = 1.3F;
constexpr engine::Size kPhoto = sizeOf(ENDGAME::MASKPHOTO);
/// Under the icon of a button.
constexpr engine::Placement kCaption{.y = 10};

constexpr float kDoubledCoinScale = 0.9F;

constexpr TextLook kOrange{.color = {0.80F, 0.45F, 0.04F}, .embossed = false};

constexpr engine::Color kDimmed{0.6F, 0.6F, 0.6F};
/// A button that this match never lets go live is greyed a little less.
constexpr engine::Color kNeverLive{0.7F, 0.7F, 0.7F};

void setLive(const engine::Button& button, bool isLive, engine::Color dimmed = kDimmed) {
  button.setEnabled(isLive);
  button.setColor(isLive ? engine::kWhite : dimmed);
}

}  // namespace

Summary::Summary(engine::Scope& scope, Table& table, const engine::Group& panel, const Content& content,
                 Actions actions)
    : scope_(scope), table_(table), panel_(panel), actions_(std::move(actions)) {
  addPlate(content.contestants[0], -1.7F * ENDGAME::VERSUS.W);
  addPlate(content.contestants[1], 1.7F * ENDGAME::VERSUS.W);
  lGeneral::createImage(panel_, ENDGAME::VERSUS, {.y = kPlatesY});
  addRemark(content);
  const data::Picture& coinBar = ENDGAME::COINBAR;
  lGeneral::createImage(panel_, coinBar, {.y = kCoinsY});
  textCoin_ = panel_.addText(content.coinLine, {.size = 17, .fitWidth = coinBar.W - 1.6F * coinBar.H},
                             {.x = 0.3F * coinBar.H, .y = kCoinsY, .id = "textCoin"});
  if (content.isDoubled) textCoin_.setScale(kDoubledCoinScale);
  addShareButtons();
  addEndButtons();
}

void Summary::addPlate(const Contestant& contestant, float x) const {
  const engine::Group plate = panel_.addGroup({.x = x, .y = kPlatesY, .scale = kPlateScale});
  lGeneral::createImage(plate, ENDGAME::SCOREBAR);
  createPortrait(table_.app, plate, contestant.fotoImage, kPhoto, {.y = -2})
      .setMask(maskOf(ENDGAME::MASKPHOTO));
  plate.addText(contestant.name, {.size = data::DEFAULT_FONT.SIZE - 8.5F, .fitWidth = kPhoto.width - 4},
                {.y = -30});
  plate.addText(std::to_string(contestant.score),
                {.size = data::DEFAULT_FONT_BOLD.SIZE - 7, .fitWidth = kPhoto.width}, {.y = 27.5F});
}

void Summary::addRemark(const Content& content) const {
  const data::ScreenTexts& t = table_.texts();
  if (content.isHighScore) {
    const engine::Text line = lGeneral::createText(panel_, t.ENDOTHERTEXT[0], {.y = kRemarkY}, kOrange);
    for (const float side : {-1.F, 1.F}) {
      lGeneral::createImage(panel_, ENDGAME::STAR,
                            {.x = side * (line.width() / 2 + 0.75F * ENDGAME::STAR.W), .y = kRemarkY});
    }
  } else if (content.isOpponentQuillori) {
    lGeneral::createText(panel_, t.OPPONENTQUILLORI, {.y = kRemarkY}, kOnPanel);
  }
}

void Summary::addShareButtons() {
  constexpr std::array kRecords{ENDGAME::BTNFB, ENDGAME::BTNTWITTER, ENDGAME::BTNEMAIL};
  lGeneral::createText(panel_, table_.texts().ENDOTHERTEXT[1], {.y = kShareCaptionY}, kOrange);
  for (int i = 0; i < std::ssize(kRecords); ++i) {
    shareButtons_[i] = lGeneral::createButton(
        table_.app, panel_, kRecords[i], {.x = 0.2F * ENDGAME::BAR.W * (i - 1), .y = kShareY},
        {.onRelease = [this, i] { actions_.onShare(static_cast<ShareKind>(i)); }});
    shareButtons_[i].setEnabled(bool(actions_.onShare));
  }
}

void Summary::addEndButtons() {
  const auto add = [this](const data::ButtonRecord& record, float place, Label caption,
                          const std::function<void()>& action) {
    const engine::Button button = lGeneral::createButton(
        table_.app, panel_, record, {.x = place * (record.W + 2), .y = kButtonsY}, {.onRelease = action});
    lGeneral::createLines(button, caption, kCaption, {}, 0.95F);
    setLive(button, false, action ? kDimmed : kNeverLive);
    return button;
  };
  const data::ScreenTexts& t = table_.texts();
  endBtnRematch_ = add(ENDGAME::BTNREMATCH, -1, t.ENDBTNREMATCH, actions_.onRematch);
  endBtnMainMenu_ = add(ENDGAME::BTNMAINMENU, 0, t.ENDBTNMAINMENU, actions_.onMainMenu);
  endBtnAddFvrtFriend_ = add(ENDGAME::BTNADDFAVOURITEFRIEND, 1, t.ENDBTNADDFRIEND, actions_.onAddFriend);
}

engine::Point Summary::coinPoint() const {
  return panel_.toContent(textCoin_.position() + engine::Point{10, 0});
}

void Summary::SetEndButtonEnable() const {
  setLive(endBtnRematch_, bool(actions_.onRematch), kNeverLive);
  setLive(endBtnMainMenu_, bool(actions_.onMainMenu), kNeverLive);
  setLive(endBtnAddFvrtFriend_, bool(actions_.onAddFriend), kNeverLive);
}

void Summary::DisableEndGameShareBtn(ShareKind kind) const {
  setLive(shareButtons_[static_cast<std::size_t>(kind)], false);
}

void Summary::showFriendAdded() {
  const data::ButtonRecord& spent = ENDGAME::BTNALREADYADDFAVOURITEFRIEND;
  const data::TextRecord& words = table_.texts().FRIENDADDED;
  const engine::Point place = endBtnAddFvrtFriend_.position();
  endBtnAddFvrtFriend_.remove();
  const engine::Button button =
      lGeneral::createButton(table_.app, panel_, spent, {.x = place.x, .y = place.y}, {});
  lGeneral::createText(button, words, kCaption);
  button.setEnabled(false);

  const engine::Text notice =
      lGeneral::createText(panel_, words, {.x = place.x, .y = place.y - 0.3F * spent.H, .alpha = 0},
                           {.color = {0.18F, 0.52F, 0.18F}, .embossed = false});
  animate(scope_, notice,
          {{.y = place.y - spent.H, .alpha = 1, .time = 1000ms},
           {.y = place.y - 2 * spent.H,
            .alpha = 0,
            .time = 1000ms,
            .onComplete = [hold = table_.gates.isBtnCanTouch.hold()] {}}});
}

}  // namespace quillori::match
