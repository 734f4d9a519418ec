/*
 * Shows two kinds of sheet, one to compose a post, a message or a mail and one to give a star
 * rating, and puts what the player confirms in the outbox through writeToOutbox(). openSheet()
 * keeps a sheet alive until its scope closes. The sheet closes that scope itself once the write
 * succeeds or the player cancels; a failed write leaves it open with a notice, so that sending can
 * be tried again. Only the compose sheet reports its outcome to a listener.
 */
#include "social/standin/StandInShareSheets.hpp"

#include <array>

#include <fmt/format.h>

#include "app/App.hpp"
#include "app/Widgets.hpp"
#include "data/Texts.hpp"
#include "data/layout/FbScreen.hpp"
#include "social/standin/SheetParts.hpp"

namespace quillori {
namespace {

using services::ShareService;

constexpr float kGap = 8;
// From the top of one field to the top of the next: 34 + 8 = 42.
constexpr float kFieldStep = kSheetFieldHeight + kGap;
constexpr float kPostHeight = 132;
constexpr float kMailHeight = 172;
constexpr float kPreviewWidth = 76;
constexpr float kProblemHeight = 16;
constexpr int kMaxMessage = 2000;

// A rough test: something before the first @, no @ at the end and no space anywhere. "a@b" passes,
// while "", "@b", "a@" and "a b@c" fail.
bool isMailAddress(std::string_view text) {
  const auto at = text.find('@');
  return at != 0 && at != text.npos && !text.ends_with('@') && text.find(' ') == text.npos;
}

/// A post or a mail, with its picture beside the text.
class ComposeSheet {
 public:
  // Only a mail gets fields for address and subject. For other shares to_ and subject_ are never
  // created, so reading them needs an isMail() check first. Focus goes to the address of a mail
  // that has none, otherwise to the message. The callbacks capture `this`, so the object must stay
  // where it was built.
  ComposeSheet(engine::Scope& scope, App& app, services::Share share, std::function<void(bool)> onEnd)
      : scope_(scope), app_(app), share_(std::move(share)), onEnd_(std::move(onEnd)) {
    // For a mail the message starts at 2 × 42 = 84 and the content is 84 + 172 + 16 = 272 high.
    // For the rest it is 0 + 132 + 16 = 148.
    const float messageTop = isMail() ? 2 * kFieldStep : 0;
    const Sheet sheet(scope, app,
                      {.title = title(),
                       .height = messageTop + messageHeight() + kProblemHeight,
                       .confirm = t().send,
                       .onConfirm = [this] { send(); },
                       .onCancel = [this] { end(false); }});
    const engine::Group body = sheet.body();
    if (isMail()) {
      to_ = addSheetField(body, "shareTo", 0, {.placeholder = t().to});
      to_.setText(share_.to);
      subject_ = addSheetField(body, "shareSubject", kFieldStep, {.placeholder = t().subject});
      subject_.setText(share_.subject);
    }
    addMessage(body, messageTop);
    problem_ = addProblemLine(body, messageTop + messageHeight() + kProblemHeight - 2);
    (isMail() && share_.to.empty() ? to_ : message_).focus();
  }

 private:
  const data::SocialSheetTexts& t() const { return app_.texts().TEXT.SOCIALSHEET; }
  bool isMail() const { return share_.service == ShareService::Mail; }
  float messageHeight() const { return isMail() ? kMailHeight : kPostHeight; }

  const std::string& title() const {
    if (isMail()) return t().mailTitle;
    return share_.service == ShareService::SocialNetwork ? t().postTitle : t().shortMessageTitle;
  }

  void addMessage(const engine::Group& body, float top) {
    // A picture takes 76 + 8 = 84 of the width, and the field's centre moves half of that, 42, to
    // the left. Its left edge thus stays put and all the room opens up on the right.
    const float taken = addPreview(body, top) ? kPreviewWidth + kGap : 0;
    message_ = addSheetField(body, "shareMessage", top,
                             {.size = {Sheet::kInnerWidth - taken, messageHeight()},
                              .fontSize = 13,
                              .placeholder = t().message,
                              .multiline = true,
                              .maxLength = kMaxMessage},
                             -taken / 2);
    message_.setText(share_.message);
  }

  /// False when there is no picture to show, and so none to send.
  bool addPreview(const engine::Group& body, float top) {
    // With an error code exists() doesn't throw, and a path that can't be checked counts as
    // missing. Clearing the path matters beyond the preview, since send() passes the same member
    // on.
    std::error_code ignored;
    if (!exists(share_.picture, ignored)) share_.picture.clear();
    if (share_.picture.empty()) return false;
    // A photograph is one of the display, and anything else an icon.
    const engine::Size display = app_.engine.device().screen;
    // Height over width. On a display twice as high as wide, a .jpg in a post becomes min(76, 132
    // / 2) = 66 by 132, and in a mail min(76, 172 / 2) = 76 by 152. An icon is 76 square in both.
    const float shape = share_.picture.extension() == ".jpg" ? display.height / display.width : 1;
    const float width = std::min(kPreviewWidth, messageHeight() / shape);
    body.addImage(share_.picture.string(), {width, width * shape},
                  {.x = (Sheet::kInnerWidth - kPreviewWidth) / 2,
                   .y = top,
                   .anchor = engine::kTop,
                   .id = "sharePicture"});
    return true;
  }

  // A mail has to pass the address test before anything is written. Its address and subject go
  // ahead of the message, with an empty line between; other shares write the message alone. The
  // listener hears true only after a successful write.
  void send() {
    if (isMail() && !isMailAddress(to_.text())) return problem_.setText(t().noAddress);
    const std::string head =
        isMail() ? fmt::format("To: {}\nSubject: {}\n\n", to_.text(), subject_.text()) : "";
    const std::string_view kind = isMail()                                        ? "mail"
                                  : share_.service == ShareService::SocialNetwork ? "post"
                                                                                  : "message";
    if (!writeToOutbox(app_, kind, head + message_.text() + "\n", share_.picture)) {
      return problem_.setText(t().notSent);
    }
    end(true);
  }

  void end(bool sent) {
    scope_.close();
    onEnd_(sent);
  }

  engine::Scope& scope_;
  App& app_;
  services::Share share_;
  std::function<void(bool)> onEnd_;
  engine::TextField to_;
  engine::TextField subject_;
  engine::TextField message_;
  engine::Text problem_;
};

/// Five stars to choose from.
class RatingSheet {
 public:
  RatingSheet(engine::Scope& scope, App& app) : scope_(scope), app_(app) {
    using data::FBSCREEN::STAR;
    const data::SocialSheetTexts& t = app.texts().TEXT.SOCIALSHEET;
    const Sheet sheet(scope, app,
                      {.title = t.ratingTitle,
                       .height = 92,
                       .confirm = t.send,
                       .onConfirm = [this] { send(); },
                       .onCancel = [this] { scope_.close(); }});
    confirm_ = sheet.confirmButton();
    sheet.body().addText(t.ratingQuestion, Sheet::kBody, {.y = 16});
    for (int index = 0; index < kStars; ++index) {
      // kStars / 2 is 2 in whole numbers, so indices 0 to 4 lie -2 to 2 steps from the middle and
      // the row is centred.
      stars_[index] = widgets::createImage(
          sheet.body(), STAR,
          {.x = (index - kStars / 2) * (STAR.W + 4), .y = 58, .id = fmt::format("star{}", index + 1)});
      stars_[index].onTap([this, index] { rate(index + 1); });
    }
    problem_ = addProblemLine(sheet.body(), 90);
    // Comes last because it colours the stars and dims confirm_, which must all exist by then.
    // Nothing can be sent until a star is tapped.
    rate(0);
  }

 private:
  static constexpr int kStars = 5;
  static constexpr engine::Color kGold = engine::Color::hex(0xF5B82E);

  // rate(3) turns stars 0 to 2 gold and gives 3 and 4 the rule's colour. Taps pass 1 to 5, so only
  // the constructor's 0 disables the button.
  void rate(int rating) {
    rating_ = rating;
    for (int index = 0; index < kStars; ++index) {
      stars_[index].setColor(index < rating ? kGold : kSheetRule);
    }
    confirm_.setEnabled(rating > 0);
    confirm_.setAlpha(rating > 0 ? 1 : kSheetDisabledAlpha);
  }

  void send() {
    if (writeToOutbox(app_, "rating", fmt::format("{} of {} stars\n", rating_, kStars)))
      return scope_.close();
    problem_.setText(app_.texts().TEXT.SOCIALSHEET.notSent);
  }

  engine::Scope& scope_;
  App& app_;
  std::array<engine::Image, kStars> stars_;
  engine::Button confirm_;
  engine::Text problem_;
  int rating_ = 0;
};

}  // namespace

void StandInShareSheets::show(engine::Scope& scope, services::Share share,
                              std::function<void(bool)> listener) {
  openSheet<ComposeSheet>(scope, app_, std::move(share), std::move(listener));
}

void StandInShareSheets::showRatingDialog(engine::Scope& scope) {
  openSheet<RatingSheet>(scope, app_);
}

}  // namespace quillori
