/*
 * Gathers the friends page by page, shows them as rows to tick, and sends the ticked ids to the
 * back-end in one call. The constructor opens the sheet and asks for the first page; gather
 * repeats itself until list can draw the rows. ticked_ is the one record of the choice: taps
 * change it through toggle, the ticks and the send button follow it, and send puts it into the
 * call. Cancelling, a failed page and the answer to the call all leave through end.
 */
#include "social/standin/FriendPicker.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/App.hpp"
#include "app/Widgets.hpp"
#include "data/Texts.hpp"
#include "data/layout/FriendList.hpp"
#include "engine/Http.hpp"
#include "engine/widgets/ScrollView.hpp"
#include "rules/Coins.hpp"
#include "services/Backend.hpp"
#include "social/Identity.hpp"
#include "social/standin/SheetParts.hpp"

namespace quillori {
namespace {

using services::DialogEvent;

constexpr float kWidth = Sheet::kInnerWidth;
constexpr float kListTop = 26;
constexpr float kRowHeight = 38;
/// Half a row shows that there are more.
constexpr float kListHeight = 5.5F * kRowHeight;
/// The network answers a page at a time; the sheet lists this many people at most, the first by name.
constexpr std::ptrdiff_t kMostListed = 5000;
constexpr float kBox = 22;
// Places count from the middle of the row. The box's centre lies at 19 - kWidth / 2, which leaves
// 8 free to its left; the name starts at 41 - kWidth / 2 and may take the remaining kWidth - 41.
constexpr float kBoxX = kBox / 2 + 8 - kWidth / 2;
constexpr float kNameX = kBoxX + kBox;
constexpr engine::TextStyle kLine{
    .font = engine::Font::Regular, .size = 15, .color = Sheet::kInk, .fitWidth = kWidth};
constexpr engine::TextStyle kName{.size = 16, .color = Sheet::kInk, .fitWidth = kWidth / 2 - kNameX};

// Writes the answer as an address that invitedFriendIds can read: ids 12 and 15 add
// &to%5B0%5D=12&to%5B1%5D=15. A missing or refused reply, or data of the wrong shape, becomes an
// error event.
DialogEvent eventOf(const std::optional<services::Reply>& reply) try {
  if (!reply || !reply->ok()) return {.isError = true};
  std::string response = "quillori://success?RequestID=" + services::uniqueText();
  int place = 0;
  for (const base::Field& id : reply->data()["to"].list()) {
    response += fmt::format("&to%5B{}%5D={}", place++, engine::percentEncode(id.text()));
  }
  return {.response = response};
} catch (const base::JsonError&) {
  return {.isError = true};
}

}  // namespace

FriendPicker::FriendPicker(engine::Scope& scope, App& app, std::string token, services::AppRequest request,
                           std::function<void(const DialogEvent&)> onEnd)
    : scope_(scope),
      app_(app),
      token_(std::move(token)),
      request_(std::move(request)),
      onEnd_(std::move(onEnd)) {
  const data::SocialSheetTexts& t = app.texts().TEXT.SOCIALSHEET;
  const Sheet sheet(scope, app,
                    {.title = request_.title.empty() ? t.pickerTitle : request_.title,
                     .height = kListTop + kListHeight,
                     .confirm = t.send,
                     .onConfirm = [this] { send(); },
                     .onCancel = [this] { end({}); }});
  body_ = sheet.body();
  confirm_ = sheet.confirmButton();
  // Nothing is ticked yet; toggle turns the button on with the first tick.
  allowSending(false);
  body_.addText("“" + request_.message + "”", kLine, {.y = 9});
  status_ = body_.addText(t.loading, Sheet::kBody, {.y = kListTop + kListHeight / 2});
  socialNetworkClient(app, scope).getInvitableFriends(token_, [this](const auto& reply) { gather(reply); });
}

void FriendPicker::gather(const services::GraphReply<services::FriendsPage>& reply) {
  // One failed page ends the picker with an error, even if earlier pages arrived.
  if (!reply.value) return end({.isError = true});
  gathered_.insert(gathered_.end(), reply.value->friends.begin(), reply.value->friends.end());
  if (reply.value->next.empty() || std::ssize(gathered_) >= kMostListed) return list(std::move(gathered_));
  socialNetworkClient(app_, scope_).getPage(reply.value->next, [this](const auto& page) { gather(page); });
}

void FriendPicker::list(std::vector<services::SocialFriend> friends) {
  if (request_.filters == "APP_NON_USERS")
    std::erase_if(friends, [](const auto& person) { return person.installed; });
  status_.setText(friends.empty() ? app_.texts().TEXT.SOCIALSHEET.nobodyToInvite : "");
  const auto view =
      engine::ScrollView::create(body_, {.size = {kWidth, kListHeight}}, {.x = -kWidth / 2, .y = kListTop});
  // Rows are placed by their centres, so they stand at 19, 57, 95 and so on.
  float y = kRowHeight / 2;
  for (const services::SocialFriend& person : friends) {
    addRow(view.content(), person, y);
    y += kRowHeight;
  }
}

void FriendPicker::addRow(const engine::Group& parent, const services::SocialFriend& person, float y) {
  const engine::Group row = parent.addGroup({.x = kWidth / 2, .y = y});
  row.addRoundedRect({kWidth, kRowHeight - 3}, 7, engine::Color::hex(0xE9EEF3));
  row.addRoundedRect({kBox, kBox}, 5, kSheetRule, {.x = kBoxX});
  row.addRoundedRect({kBox - 3, kBox - 3}, 4, engine::kWhite, {.x = kBoxX});
  const engine::Image tick =
      widgets::createImage(row, data::FRIENDLIST::TICK, {.x = kBoxX, .visible = false});
  tick.setColor(Sheet::kAccent);
  row.addText(person.name, kName, {.x = kNameX, .anchor = engine::kLeft});
  row.onTap([this, tick, id = person.id] {
    toggle(id);
    // Read back from the set, since toggle refuses a new id when the limit is reached.
    tick.setVisible(ticked_.contains(id));
  });
}

void FriendPicker::toggle(const std::string& id) {
  const bool hasRoom = std::ssize(ticked_) < rules::coins::kMaxInvitedFriendsPerCall;
  // Erasing comes first, so a ticked friend can be unticked even at the limit; only adding needs
  // room.
  if (ticked_.erase(id) == 0 && hasRoom) ticked_.insert(id);
  allowSending(!ticked_.empty());
}

void FriendPicker::allowSending(bool allowed) {
  confirm_.setEnabled(allowed);
  confirm_.setAlpha(allowed ? 1 : kSheetDisabledAlpha);
}

void FriendPicker::send() {
  allowSending(false);
  // The set becomes a JSON array, so the ids go out sorted and without duplicates, not in the
  // order of the taps.
  const services::Call call(
      "/social/invite",
      {{"accessToken", token_}, {"to", base::Json(ticked_)}, {"message", request_.message}});
  app_.backend->send(scope_, call,
                     [this](const std::optional<services::Reply>& reply) { end(eventOf(reply)); });
}

void FriendPicker::end(const DialogEvent& event) {
  scope_.close();
  onEnd_(event);
}

}  // namespace quillori
