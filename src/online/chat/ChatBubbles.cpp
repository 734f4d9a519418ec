#include "online/chat/ChatBubbles.hpp"

#include <algorithm>
#include <array>

#include "app/App.hpp"
#include "app/HeaderBar.hpp"
#include "app/Portrait.hpp"
#include "app/Widgets.hpp"
#include "data/layout/Default.hpp"
#include "data/layout/Lobby.hpp"
#include "data/layout/MatchChat.hpp"

namespace quillori {
namespace {

using namespace data::MATCHCHAT;

constexpr float kGap = 15;
constexpr float kPieceScale = 0.5F;
constexpr engine::Size kPhoto{50, 50};
/// From the side of the screen to the picture's centre, and to the message.
constexpr float kPhotoInset = 30;
constexpr float kMessageInset = kPhotoInset + 1.1F * kPhoto.width;
/// From the bottom of the bubble to that of the picture.
constexpr float kPhotoLift = 5;
/// What a wrapped message leaves free of the screen's width.
constexpr float kWrapMargin = 118;
constexpr std::size_t kLongestUnwrapped = 14;
/// The share of the top and bottom pieces that the message reaches into.
constexpr float kOverlap = 0.6F;

/// Top, middle and bottom.
using Column = std::array<data::Picture, 3>;

struct Speaker {
  /// 1 when the bubble lies to the right of the picture, and -1 when to the left.
  float direction;
  engine::Align align;
  Column left;
  Column right;
};

constexpr Column kMiddle{MT, MC, MB};
constexpr Speaker kOpponent{1, engine::Align::Left, {LLT, LLM, LLB}, {LRT, LRM, LRB}};
constexpr Speaker kPlayer{-1, engine::Align::Right, {RLT, RLM, RLB}, {RRT, RRM, RRB}};

/// Draws the nine pieces behind a message whose box begins at `left`, and answers their height.
float addFrame(const engine::Group& bubble, const Speaker& speaker, float left, engine::Size message) {
  const float top = kPieceScale * MT.H;
  const float bottom = kPieceScale * MB.H;
  const std::array heights{top, std::max(message.height - kOverlap * (top + bottom), 0.F), bottom};
  float y = 0;
  for (std::size_t row = 0; row < heights.size(); y += heights[row++]) {
    const auto addPiece = [&](const data::Picture& piece, float width, float x, float anchorX) {
      bubble.addImage(piece.IMG, {width, heights[row]}, {.x = x, .y = y, .anchor = {anchorX, 0}}).toBack();
    };
    addPiece(speaker.left[row], kPieceScale * speaker.left[row].W, left, 1);
    addPiece(kMiddle[row], message.width, left, 0);
    addPiece(speaker.right[row], kPieceScale * speaker.right[row].W, left + message.width, 0);
  }
  return y;
}

void addPhoto(const App& app, const engine::Group& bubble, std::string_view picture, engine::Point at) {
  widgets::createImage(bubble, data::DEFAULT::PHOTOFRAME, {.x = at.x, .y = at.y});
  createPortrait(app, bubble, picture, kPhoto, {.x = at.x, .y = at.y})
      .setMask({data::LOBBY::MASKPHOTO.IMG, kPhoto});
}

}  // namespace

ChatBubbles::ChatBubbles(const App& app, const engine::Group& parent) : app_(app) {
  const engine::Box area = app.headerBar->screenArea();
  list_ = engine::ScrollView::create(
      parent, {.size = {app.metrics.W, area.bottom - area.top}, .friction = 0.95F, .bounce = false},
      {.y = area.top, .id = "SVChat"});
}

void ChatBubbles::show(const std::vector<ChatMessage>& chats) {
  if (chats == shown_) return;
  // A copy of a message shown may have come, which moves it to the end.
  if (std::ranges::mismatch(shown_, chats).in1 != shown_.end()) {
    list_.content().clear();
    shown_.clear();
    listHeight_ = 0;
  }
  while (shown_.size() < chats.size()) {
    append(chats[shown_.size()]);
  }
  list_.setScrollLength(listHeight_ + kGap);
  scrollToEnd();
}

void ChatBubbles::scrollToEnd() const {
  list_.scrollTo(engine::Limit::End, 100ms);
}

void ChatBubbles::append(const ChatMessage& message) {
  const bool isOwn = message.receiver != app_.playerId();
  const Speaker& speaker = isOwn ? kPlayer : kOpponent;
  const float width = app_.metrics.W;
  const engine::Group bubble = list_.content().addGroup(
      {.x = isOwn ? width : 0, .y = listHeight_ + kGap, .id = isOwn ? "ownBubble" : "opponentBubble"});
  const engine::Text text = bubble.addText(
      message.text, {.font = engine::Font::Regular,
                     .size = MESSAGE.FONTSIZE + 2,
                     .color = colorOf(MESSAGE.TEXTCOLOR),
                     .wrapWidth = message.text.size() > kLongestUnwrapped ? width - kWrapMargin : 0,
                     .fitWidth = width - kWrapMargin,
                     .align = speaker.align});
  const float x = speaker.direction * (kMessageInset + text.width() / 2);
  const float height = addFrame(bubble, speaker, x - text.width() / 2, text.size());
  text.setPosition({x, height / 2});
  addPhoto(app_, bubble, isOwn ? app_.player.authentication.picture : app_.opponent.picture,
           {speaker.direction * kPhotoInset, height - kPhotoLift - kPhoto.height / 2});
  listHeight_ = bubble.y() + height;
  shown_.push_back(message);
}

}  // namespace quillori
