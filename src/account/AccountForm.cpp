/*
 * Lays out a centred panel of labelled text fields and gathers what was typed into Values by field
 * id. The constructor works downwards with a running height, lets addField() place each row, then
 * gives the first field the keyboard. Submitting a field leads to the next one; the last field and
 * the button both run submit(), which either calls onSubmit_ or complains. Complaints from
 * submit() and from callers share one line of text, which the next edit clears.
 */
#include "account/AccountForm.hpp"

#include "app/App.hpp"
#include "app/Lifecycle.hpp"
#include "app/Widgets.hpp"
#include "data/Texts.hpp"
#include "data/layout/AccountMenu.hpp"

namespace quillori {
namespace {

using namespace data::ACCOUNTMENU;

constexpr engine::Size kFieldSize{232, 32};
constexpr float kLabelHeight = 20;
constexpr float kRowHeight = 60;
constexpr float kNoteHeight = 44;
constexpr float kTopMargin = 38;
constexpr int kLongestEntry = 254;
constexpr engine::Color kProblemColour = engine::Color::hex(0xB3281A);
constexpr engine::Color kFieldEdge = engine::Color::hex(0xC9A66B);
constexpr engine::Color kLinkColour = engine::Color::hex(0x0A6E86);

engine::TextStyle noteStyle(engine::Font font, engine::Color colour) {
  return {.font = font, .size = 14, .color = colour, .wrapWidth = kFieldSize.width + 12, .fitHeight = 36};
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // For "  ab " first is 2 and the last letter is at 3, so 3 + 1 - 2 = 2 characters are kept. Only
  // the space character is cut, and a text of nothing else becomes empty.
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

}  // namespace

AccountForm::AccountForm(engine::Scope& scope, App& app, const Content& content)
    : scope_(scope), app_(app), onSubmit_(content.onSubmit) {
  const engine::Group screen = scope.group(app.layers.popUps);
  app.lifecycle->answerBackKey(scope, screen);
  widgets::createBackground(app, screen);
  const engine::Group panel = screen.addGroup(widgets::centre(app));
  const data::Picture& back = content.fields.size() > 2 ? FORMTALL : FORM;
  const float top = -back.H / 2;
  const float bottom = back.H / 2;

  widgets::createImage(panel, back);
  widgets::createImage(panel, FORMRIBBON, {.y = top + 8});
  widgets::createText(panel, content.title, {.y = top + 3});
  widgets::createButton(app, panel, BFORMCLOSE, {.x = back.W / 2 - 8, .y = top + 8},
                        {.onRelease = content.onClose});

  float y = top + kTopMargin;
  if (!content.note.empty()) {
    panel.addText(content.note, noteStyle(engine::Font::Regular, kOnPanel.color), {.y = y + kNoteHeight / 2});
    y += kNoteHeight;
  }
  fieldGroup_ = panel.addGroup();
  for (const Field& field : content.fields) {
    addField(field, y);
    y += kRowHeight;
  }
  if (content.onForgot) {
    widgets::createText(panel, app.texts().TEXT.ACCNTFORM.forgot, {.y = y + 14, .id = "bFormForgot"},
                        {.color = kLinkColour, .embossed = false})
        .onTap(content.onForgot);
  }
  problem_ = panel.addText("", noteStyle(engine::Font::Bold, kProblemColour),
                           {.y = bottom - 98, .id = "formProblem"});
  widgets::createButton(app, panel, BFORMSUBMIT, {.y = bottom - 50},
                        {.caption = content.submit, .onRelease = [this] { submit(); }});
  // Content must hold at least one field, since front() of an empty vector is undefined.
  fields_.front().focus();
}

void AccountForm::complain(std::string_view problem, std::string_view fieldId) const {
  problem_.setText(problem);
  for (const engine::TextField& field : fields_) {
    if (field.id() == fieldId) field.focus();
  }
}

const std::string& AccountForm::Values::operator[](std::string_view fieldId) const {
  return texts_.at(std::string(fieldId));
}

void AccountForm::addField(const Field& field, float top) {
  widgets::createText(fieldGroup_, field.label,
                      {.x = -kFieldSize.width / 2, .y = top + kLabelHeight / 2, .anchor = engine::kLeft},
                      kOnPanel);
  // The field is not in fields_ yet, so its own index is size() and its successor's is size() + 1.
  // In a form of two, the first field holds 1 and moves on, while the second holds 2, which equals
  // the final size, and submits.
  const auto onInput = [this, next = fields_.size() + 1](engine::InputPhase phase, const std::string&) {
    if (phase == engine::InputPhase::Editing) problem_.setText("");
    if (phase == engine::InputPhase::Submitted) next < fields_.size() ? fields_[next].focus() : submit();
  };
  const float y = top + kLabelHeight + kFieldSize.height / 2;
  fieldGroup_.addRoundedRect({kFieldSize.width + 3, kFieldSize.height + 3}, 7, kFieldEdge, {.y = y});
  fields_.push_back(engine::TextField::create(
      fieldGroup_,
      {.size = kFieldSize, .secure = field.isSecret, .maxLength = kLongestEntry, .onInput = onInput},
      {.y = y, .id = field.id}));
  // submit() reads fields_ and secrets_ by the same index, so the two must grow together.
  secrets_.push_back(field.isSecret);
}

void AccountForm::submit() const {
  Values values;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // A plain field holding only blanks becomes empty here and stops the submission, while a
    // secret of blanks passes unchanged.
    std::string text = secrets_[i] ? fields_[i].text() : trimmed(fields_[i].text());
    if (text.empty()) return complain(app_.texts().TEXT.ACCNTFORM.incomplete, fields_[i].id());
    values.add(fields_[i].id(), std::move(text));
  }
  // Cleared before the callback, so a complaint raised inside onSubmit_ stays visible.
  problem_.setText("");
  onSubmit_(values);
}

}  // namespace quillori
