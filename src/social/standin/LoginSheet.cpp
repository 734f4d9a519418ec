/*
 * Asks for a name and a password, sends them to the back-end, and hands the resulting token to the
 * listener. submit, called by the button or from the password field, starts a call; onReply either
 * ends the sheet with the token or shows the problem and lets the player try again. Cancelling
 * ends it with no token. The confirm button's enabled state also marks whether a call is under
 * way.
 */
#include "social/standin/LoginSheet.hpp"

#include <fmt/format.h>

#include "app/App.hpp"
#include "data/Texts.hpp"
#include "services/Backend.hpp"
#include "social/standin/SheetParts.hpp"

namespace quillori {
namespace {

using engine::InputPhase;

constexpr int kMaxName = 30;
constexpr int kMaxPassword = 100;
constexpr engine::TextStyle kHint{.font = engine::Font::Regular,
                                  .size = 13,
                                  .color = Sheet::kInk,
                                  .wrapWidth = Sheet::kInnerWidth,
                                  .fitHeight = 34};

// With friends and email wished for, the line reads asksFor, then seeFriends and seeEmail with a
// comma between, then a full stop.
std::string wishesOf(const data::SocialSheetTexts& t, services::Permissions permissions) {
  std::vector<std::string> wishes;
  if (permissions.friends) wishes.push_back(t.seeFriends);
  if (permissions.email) wishes.push_back(t.seeEmail);
  if (permissions.publishing) wishes.push_back(t.publish);
  return fmt::format("{}{}.", t.asksFor, fmt::join(wishes, ", "));
}

// Returns a reference into t, which must outlive its use. No reply at all counts as an empty error
// and, like a code not listed here, gives the unreachable text.
const std::string& problemOf(const data::SocialSheetTexts& t, const std::optional<services::Reply>& reply) {
  const std::string error = reply ? reply->error : "";
  if (error == "InvalidUsername") return t.noName;
  if (error == "InvalidDisplayName") return t.unreadableName;
  if (error == "InvalidPassword") return t.shortPassword;
  if (error == "TooManyRequests") return t.tooManyTries;
  return error == "InvalidUsernameOrPassword" ? t.wrongPassword : t.unreachable;
}

// Data of the wrong shape gives an empty token instead of letting the exception out.
std::string tokenIn(const services::Reply& reply) try {
  return reply.data()["accessToken"].textOr();
} catch (const base::JsonError&) {
  return "";
}

}  // namespace

LoginSheet::LoginSheet(engine::Scope& scope, App& app, services::Permissions permissions, Listener onEnd)
    : scope_(scope), app_(app), onEnd_(std::move(onEnd)) {
  const data::SocialSheetTexts& t = app.texts().TEXT.SOCIALSHEET;
  const Sheet sheet(scope, app,
                    {.title = t.loginTitle,
                     .height = 176,
                     .confirm = t.logIn,
                     .onConfirm = [this] { submit(); },
                     .onCancel = [this] { end(std::nullopt); }});
  const engine::Group body = sheet.body();
  confirm_ = sheet.confirmButton();
  body.addText(t.newName, kHint, {.y = 15});
  name_ = addSheetField(
      body, "socialName", 38,
      {.placeholder = t.name, .maxLength = kMaxName, .onInput = [this](InputPhase phase, auto&) {
         // password_ is set only further down, but it is read when the player submits the name,
         // not now.
         if (phase == InputPhase::Submitted) password_.focus();
       }});
  password_ = addSheetField(body, "socialPassword", 80,
                            {.placeholder = t.password,
                             .secure = true,
                             .maxLength = kMaxPassword,
                             .onInput = [this](InputPhase phase, auto&) {
                               if (phase == InputPhase::Submitted) submit();
                             }});
  body.addText(wishesOf(t, permissions), kHint, {.y = 140});
  problem_ = addProblemLine(body, 172);
  name_.focus();
}

void LoginSheet::submit() {
  // The password field can submit without the button, so a disabled button has to stop that way
  // too; otherwise a second call could start before the first is answered.
  if (!confirm_.enabled()) return;
  confirm_.setEnabled(false);
  problem_.setText("");
  app_.backend->send(
      scope_, services::Call("/social/login", {{"name", name_.text()}, {"password", password_.text()}}),
      [this](const std::optional<services::Reply>& reply) { onReply(reply); });
}

void LoginSheet::onReply(const std::optional<services::Reply>& reply) {
  if (reply && reply->ok()) return end(tokenIn(*reply));
  confirm_.setEnabled(true);
  problem_.setText(problemOf(app_.texts().TEXT.SOCIALSHEET, reply));
}

void LoginSheet::end(const std::optional<std::string>& token) {
  scope_.close();
  onEnd_(token);
}

}  // namespace quillori
