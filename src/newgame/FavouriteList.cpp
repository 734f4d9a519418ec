/*
 * Fills the panel with a row for each favourite friend; pressing a row reports that friend through
 * `onChoose_`. The constructor sets up an empty list and asks for the friends, and a reply with
 * results replaces all rows. After a removal has been accepted the list is fetched again instead
 * of being edited in place. Portraits come later, each by its own download, and take the place of
 * a placeholder. Requests, downloads and questions use the scope handed in, which is held by
 * reference and has to outlive the list.
 */
#include "newgame/FavouriteList.hpp"

#include <fmt/format.h>

#include "app/AlertNumbers.hpp"
#include "app/App.hpp"
#include "app/Formats.hpp"
#include "app/Notices.hpp"
#include "app/Portrait.hpp"
#include "app/Retry.hpp"
#include "app/Widgets.hpp"
#include "base/Utf8.hpp"
#include "data/Texts.hpp"
#include "data/layout/CreateGame.hpp"
#include "data/layout/Default.hpp"
#include "data/layout/Lobby.hpp"
#include "newgame/UserInfo.hpp"

namespace quillori {
namespace {

using namespace data::CREATEGAME;
using data::DEFAULT::PHOTOFRAME;
using services::Action;

constexpr engine::Size kList{0.86F * BAR.W, 0.72F * BAR.H};
/// A little lower than a game row of the lobby.
constexpr engine::Size kRow{0.98F * kList.width, data::LOBBY::BTNGAMEROW_SMALL.H - 4};
// Leaves a twentieth of a row's height free between two rows.
constexpr float kRowStep = 1.05F * kRow.height;
constexpr float kPhotoX = -0.38F * kRow.width;
// The frame's right edge is half its width from `kPhotoX`, so the text begins a tenth of a frame
// beyond it.
constexpr float kTextX = kPhotoX + 0.6F * PHOTOFRAME.W;
constexpr float kPlayX = 0.43F * kRow.width;
// From the text's left edge to the play button's left edge, less a margin of 4. Both lines of a
// row are held to it.
constexpr float kTextWidth = kPlayX - BTNPROCESS.W / 2 - kTextX - 4;
constexpr std::size_t kNameLength = 16;
constexpr std::size_t kWordBytes = 16;
constexpr float kMaskScale = 0.53F;

// The limit counts bytes of UTF-8, not letters. A word of 16 bytes stays whole, while nine letters
// of two bytes each make 18 and are cut to eight, with two dots inside the quotes. An empty word
// becomes a dash.
std::string quotedWord(const std::string& word) {
  if (word.empty()) return "'-'";
  return fmt::format("'{}'", word.size() > kWordBytes ? base::cutToBytes(word, kWordBytes) + ".." : word);
}

}  // namespace

FavouriteList::FavouriteList(App& app, engine::Scope& scope, const engine::Group& panel, Choice onChoose)
    : app_(app), scope_(scope), onChoose_(std::move(onChoose)) {
  widgets::createImage(panel, BAR);
  widgets::createText(panel, app.texts().TEXT.RIBBONFAVFRIENDS, {.y = -0.41F * BAR.H});
  // The list is placed by its upper left corner, hence half its size is taken off. Its centre lies
  // a little below the panel's, by 0.071 of the panel's height.
  list_ = engine::ScrollView::create(panel, {.size = kList, .friction = 0.95F, .bounce = false},
                                     {.x = -kList.width / 2, .y = 0.071F * BAR.H - kList.height / 2});
  requestFavouriteFriends();
}

// Runs at the start and again after a removal. A reply without results leaves the rows as they
// are. The activity indicator is turned off either way, because unFriend() leaves it running for
// this reply.
void FavouriteList::requestFavouriteFriends() {
  request(app_, scope_, {.number = alertNumbers::kFavourites, .alert = kSendFailed, .accepts = anyReply},
          Action::GetFavourites, {}, [this](const services::Reply& reply) {
            if (reply.results().present()) createFavouriteFriends(reply.results());
            app_.engine.setActivityIndicator(false);
          });
}

void FavouriteList::createFavouriteFriends(const base::Field& results) {
  std::vector<Favourite> favourites;
  for (const base::Field& entry : results.list()) {
    favourites.push_back(
        {readUserInfo(entry["UserInfo"]), entry["statistic"]["wordLongest"]["word"].textOr()});
  }
  // The old rows have to go first: positions start from the top again, so new rows would lie over
  // them.
  list_.content().clear();
  // Rows are placed by their centres, the first half a step down and the second one and a half.
  float y = kRowStep / 2;
  for (const Favourite& favourite : favourites) {
    addRow(favourite, y);
    y += kRowStep;
  }
  list_.scrollTo(engine::Limit::Start, 100ms);
}

void FavouriteList::addRow(const Favourite& favourite, float y) {
  const Opponent& player = favourite.player;
  // Shared by the row and its play button, so a press on either challenges the friend. The player
  // is copied, because `favourite` is gone once the list has been built while the buttons live on.
  const auto play = [this, player] { onChoose_(player); };
  const engine::Button row =
      widgets::createButton(app_, list_.content(), {kRow.width, kRow.height, {}, {}, BTNPROCESS.ID},
                            {.x = kList.width / 2, .y = y}, {.onRelease = play});
  row.addRect({kRow.width, 3}, engine::kWhite, {.y = 0.51F * kRow.height});
  // Made before the photo, since addFavouritePhoto() needs it to raise it again later. Its id is
  // captured as a copy for the same reason as the player above.
  const engine::Object unFriend = widgets::createButton(
      app_, row, BTNUNFRIEND, {.x = kPhotoX - 0.4F * PHOTOFRAME.W, .y = -0.4F * PHOTOFRAME.H},
      {.onRelease = [this, id = player.playerId] { askUnFriend(id); }});
  addFavouritePhoto(row, player, unFriend);

  // A copy, so that narrowing it leaves the shared text record alone.
  data::TextRecord line = app_.texts().TEXT.BARFAVFRIENDS;
  line.width = std::min(line.width, kTextWidth);
  row.addText(formats::shortenPlayerName(player.name, kNameLength),
              {.size = data::kDefaultBoldFont.SIZE + 1, .color = kOnPanel.color, .fitWidth = line.width},
              {.x = kTextX, .y = -0.13F * kRow.height, .anchor = engine::kLeft});
  widgets::createText(row, line.text + quotedWord(favourite.longestWord), line,
                      {.x = kTextX, .y = 0.15F * kRow.height, .anchor = engine::kLeft}, kOnPanel);

  widgets::createButton(app_, row, BTNPROCESS, {.x = kPlayX}, {.onRelease = play});
  // The photo, the texts and the play button were added after it and would otherwise lie above it.
  unFriend.toFront();
}

// The frame holds a placeholder of its own size until the friend's picture comes, a little smaller.
void FavouriteList::addFavouritePhoto(const engine::Group& row, const Opponent& player,
                                      const engine::Object& unFriend) {
  using data::LOBBY::MASKPHOTO;
  static constexpr engine::Size kDownloaded{52, 52};
  const engine::Mask mask{MASKPHOTO.IMG, {kMaskScale * MASKPHOTO.W, kMaskScale * MASKPHOTO.H}};
  const engine::Placement at{.x = kPhotoX, .y = 1, .id = "photoFriend"};
  widgets::createImage(row, PHOTOFRAME, {.x = kPhotoX});
  const engine::Image placeholder = widgets::createImage(row, PHOTOFRAME, at);
  placeholder.setMask(mask);
  // With no social id there is nothing to download, and the placeholder stays.
  if (player.socialId.empty()) return;
  // The portrait takes over the placeholder's position, id and mask. It is added on top of the
  // row, so the remove button has to be raised once more. When no picture comes, or only the
  // default one, the placeholder is kept. The handles are captured by value, as the parameters may
  // be gone when the picture arrives.
  downloadPortrait(app_, scope_, portraitUrl(app_, player.socialId), player.playerId,
                   [this, row, placeholder, unFriend, mask, at](const std::optional<std::string>& picture) {
                     if (!picture || *picture == kDefaultPicture) return;
                     placeholder.remove();
                     createPortrait(app_, row, *picture, kDownloaded, at).setMask(mask);
                     unFriend.toFront();
                   });
}

void FavouriteList::askUnFriend(const std::string& playerId) {
  // Follows the order of the captions below; No comes first here, unlike in the link question of
  // CreateGame.
  enum Button { kNo, kYes };
  const data::Texts& t = app_.texts();
  scope_.alert({t.titles.areYouSure,
                t.messages.removeFavourite,
                {t.buttons.no, t.buttons.yes},
                [this, playerId](int button) {
                  if (button == kYes) unFriend(playerId);
                },
                kNo});
}

void FavouriteList::unFriend(const std::string& playerId) {
  app_.engine.setActivityIndicator(true);
  // The indicator belongs to the engine and not to this scope, so it would go on if the screen
  // were closed before the reply. The hook holds the engine instead of `this`, and so does not
  // depend on the list still being there.
  scope_.onClose([&engine = app_.engine] { engine.setActivityIndicator(false); });
  // A refusal is read here, and told; a missing reply is sent again.
  request(app_, scope_,
          {.alert = {.giveUpButton = &data::AlertButtons::cancel},
           .accepts = anyReply,
           .onGiveUp = [&engine = app_.engine] { engine.setActivityIndicator(false); }},
          Action::RemoveFavourite, {{"PlayFabId", playerId}}, [this](const services::Reply& reply) {
            const data::Texts& t = app_.texts();
            if (reply.ok()) {
              // The indicator is left on here: the reply to this second request turns it off.
              requestFavouriteFriends();
              return notices::show(app_, scope_, t.titles.friendRemoved, t.messages.favouriteRemoved);
            }
            app_.engine.setActivityIndicator(false);
            notices::show(app_, scope_, t.titles.friendNotRemoved, t.messages.favouriteNotRemoved);
          });
}

}  // namespace quillori
