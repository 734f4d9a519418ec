/*
 * Edits text in a clipped window, with a caret that taps and keys can move. EditedText holds the
 * characters and the caret's index; after a change showText() rebuilds the shown string and the
 * table of caret stops, then showCaret() places the caret and scrolls the page. The two must stay
 * in step, since the caret's index is used directly as an index into the stops. Typing and keys
 * pass through edit(), which may tell the listener, while setText() goes around it.
 */
#include "engine/widgets/TextField.hpp"

#include <algorithm>

#include "engine/Scope.hpp"
#include "engine/core/Core.hpp"
#include "engine/widgets/EditedText.hpp"
#include "engine/widgets/Widget.hpp"

namespace quillori::engine {
namespace {

constexpr float kRadius = 6;
constexpr Point kPadding{8, 2};
constexpr float kCaretWidth = 1.5;
constexpr float kPlaceholderAlpha = 0.45;
constexpr std::string_view kDot = "•";
constexpr Duration kBlinkTime = 530ms;
/// An even number: the caret then stays on, and a screen that is left alone is still.
constexpr int kBlinks = 20;

class FieldNode : public Node, public KeyTarget {
 public:
  FieldNode(Engine& engine, TextFieldOptions options)
      : Node(engine),
        options_(std::move(options)),
        edited_(std::max(options_.maxLength, 0), options_.multiline),
        scope_(engine),
        lineHeight_(fonts().lineHeight(Font::Regular, options_.fontSize)),
        room_{options_.size.width - 2 * kPadding.x, linesShown() * lineHeight_} {}

  void build(const Group& self) {
    self.addRoundedRect(options_.size, kRadius, options_.background);
    const Group window = self.addGroup({.x = -room_.width / 2, .y = -room_.height / 2});
    // The clip begins a caret's width left of the text, so that a caret at x 0 is not cut off.
    window.setClip({-kCaretWidth, 0, room_.width + kCaretWidth, room_.height});
    page_ = window.addGroup();

    TextStyle hint = style();
    hint.fitWidth = room_.width;
    placeholder_ = page_.addText(options_.placeholder, hint,
                                 {.y = lineHeight_ / 2, .anchor = kLeft, .alpha = kPlaceholderAlpha});
    label_ = page_.addText("", style(), {.anchor = kTopLeft});
    caret_ =
        page_.addRect({kCaretWidth, lineHeight_}, options_.textColor, {.anchor = kTop, .visible = false});
    listener = [this](const Touch& touch) { follow(touch); };
    showText();
  }

  std::string text() const { return edited_.text(); }
  bool focused() const { return engine().core().keyboard.focus().get() == this; }
  void focus() { engine().core().keyboard.setFocus(shared_from_this()); }

  void setText(std::string_view text) {
    // Setting the same text again leaves the caret, the scrolling and the blinking as they are.
    if (text == edited_.text()) return;
    edited_.assign(text);
    showText();
  }

  void gainKeyboard() override {
    showCaret();
    report(InputPhase::Began);
  }

  void loseKeyboard() override {
    // The blinking is stopped first, or its next turn could show the caret again.
    scope_.close();
    caret_.setVisible(false);
    report(InputPhase::Ended);
  }

  void type(std::string_view text) override {
    edit([&] { edited_.insert(text); });
  }

  void press(Key key) override {
    const Point caret = caret_.position();
    switch (key) {
      case Key::Enter: return report(InputPhase::Submitted);
      case Key::Tab: return focusNext();
      case Key::Up: return placeCaret({caret.x, caret.y - lineHeight_ / 2});
      case Key::Down: return placeCaret({caret.x, caret.y + lineHeight_ * 3 / 2});
      default: return edit([&] { edited_.press(key); });
    }
  }

  void onRemoved() override { scope_.close(); }

 private:
  /// A place where the caret can stand: its line, and the bytes of the shown text before it on that line.
  struct Stop {
    int line;
    std::size_t from;
    std::size_t to;
  };

  Fonts& fonts() const { return engine().core().fonts; }

  /// Whole ones, so that no line is ever cut through.
  float linesShown() const {
    return options_.multiline
               ? std::max(std::floor((options_.size.height - 2 * kPadding.y) / lineHeight_), 1.f)
               : 1;
  }

  TextStyle style() const {
    return {.font = Font::Regular,
            .size = options_.fontSize,
            .color = options_.textColor,
            .wrapWidth = options_.multiline ? room_.width : 0,
            .align = Align::Left};
  }

  void follow(const Touch& touch) {
    if (touch.phase != Phase::Ended || !touch.position) return;
    // A finger that is lifted outside the field changes nothing. Inside, the caret is placed
    // before the focus is taken, so it already stands there when the listener hears `Began`.
    if (!Object(weak_from_this()).bounds().contains(*touch.position)) return;
    placeCaret(page_.toLocal(*touch.position));
    if (!focused()) focus();
  }

  void edit(const std::function<void()>& change) {
    // The number of characters tells an edit from a mere caret movement: both are redrawn, but
    // only a changed count is reported.
    const std::size_t length = edited_.characters().size();
    change();
    showText();
    if (edited_.characters().size() != length) report(InputPhase::Editing);
  }

  void report(InputPhase phase) {
    if (options_.onInput && !removed() && takesInput()) options_.onInput(phase, text());
  }

  void showText() {
    shown_.clear();
    // The first stop stands before all text, and each character adds one after itself. Offsets
    // count bytes of shown_, not of the real text: two characters shown as dots of 3 bytes give 0,
    // 3 and 6.
    stops_.assign(1, {});
    for (const std::string& character : edited_.characters()) {
      shown_ += options_.secure ? kDot : character;
      stops_.push_back({.to = shown_.size()});
    }
    if (options_.multiline) findLines();
    label_.setText(shown_);
    placeholder_.setVisible(shown_.empty());
    showCaret();
  }

  /// The layout leaves out the blanks at which it breaks, so each of its lines is looked up in the text.
  void findLines() {
    std::size_t next = 0;
    int number = 0;
    for (const std::string& line : fonts().layOut(shown_, style()).lines) {
      const std::size_t found = shown_.find(line, next);
      const std::size_t from = found == std::string::npos ? next : found;
      for (Stop& stop : stops_) {
        if (stop.to >= from) stop = {number, from, stop.to};
      }
      next = std::min(from + line.size(), shown_.size());
      // Without this step an empty line after the break would be found at the break itself and
      // would take the stop at the end of the line before. At the end of the text, next equals the
      // size, where a std::string reads as a null character.
      if (shown_[next] == '\n') ++next;
      ++number;
    }
  }

  float xOf(const Stop& stop) const {
    return fonts().width(std::string_view(shown_).substr(stop.from, stop.to - stop.from), Font::Regular,
                         options_.fontSize);
  }

  void placeCaret(Point point) {
    const int line = std::clamp(static_cast<int>(point.y / lineHeight_), 0, stops_.back().line);
    // A binary search, which relies on the stops being in order of their lines.
    const auto onLine = std::ranges::equal_range(stops_, line, {}, &Stop::line);
    if (onLine.empty()) return;
    // Finds the first stop not left of the point, then steps back if the one before is nearer.
    // With stops at 0, 10 and 20, a point at 14 finds 20 and goes back to 10. The last stop is
    // left out of the search, so that a point beyond it still yields a valid stop.
    auto nearest = std::partition_point(onLine.begin(), onLine.end() - 1,
                                        [&](const Stop& stop) { return xOf(stop) < point.x; });
    if (nearest != onLine.begin() && point.x - xOf(nearest[-1]) < xOf(*nearest) - point.x) --nearest;
    edited_.moveCaret(nearest - stops_.begin());
    showCaret();
  }

  void showCaret() {
    const Stop& stop = stops_[edited_.caret()];
    // Blanks at which a line was wrapped count in xOf(), though the layout drops them, so in a
    // text box the caret is held at the right edge.
    const Point at{options_.multiline ? std::min(xOf(stop), room_.width) : xOf(stop),
                   stop.line * lineHeight_};
    caret_.setPosition(at);

    // The page moves as little as keeps the caret in view, and never leaves room that text could fill.
    const auto scrolled = [](float now, float first, float last, float length, float room) {
      // In a room of 100, a text of 150 with its caret at 130 moves the page from 0 to -30. If the
      // text then shrinks to 110 with the caret at its end, the outer max brings the page back to
      // -10, and a text that fits goes back to 0.
      return std::max(std::min(std::max(now, -first), room - last),
                      std::min(room - std::max(length, last), 0.f));
    };
    page_.setPosition({scrolled(page_.x(), at.x, at.x, label_.width(), room_.width),
                       scrolled(page_.y(), at.y, at.y + lineHeight_, label_.height(), room_.height)});

    // Ends the previous blinking before a new one starts, so two never toggle the same caret. It
    // also makes the caret solid again after each key.
    scope_.close();
    caret_.setVisible(focused());
    if (focused())
      scope_.every(
          kBlinkTime, [caret = caret_] { caret.setVisible(!caret.visible()); }, kBlinks);
  }

  /// The fields that the finger could reach, in the order in which they are drawn.
  void gatherFields(Node& node, std::vector<FieldNode*>& fields) {
    if (auto* field = dynamic_cast<FieldNode*>(&node)) {
      const Point centre = node.toContent().apply({});
      // A field whose centre is covered by something else is passed over. This field is added
      // regardless, which focusNext() relies on.
      if (field == this || engine().core().finger.targetAt(centre).get() == field) fields.push_back(field);
    }
    for (const auto& child : node.children()) {
      gatherFields(*child, fields);
    }
  }

  void focusNext() {
    std::vector<FieldNode*> fields;
    gatherFields(*engine().core().root, fields);
    // Since the list holds this field, it is not empty and the search succeeds. The remainder
    // wraps around: from the last of three, 3 % 3 leads to the first.
    FieldNode* next = fields[(std::ranges::find(fields, this) - fields.begin() + 1) % fields.size()];
    if (next != this) next->focus();
  }

  // Members are initialised in this order, which matters: edited_ reads options_, and room_ reads
  // lineHeight_ through linesShown().
  TextFieldOptions options_;
  EditedText edited_;
  Scope scope_;
  float lineHeight_;
  Size room_;
  Group page_;
  Text placeholder_;
  Text label_;
  Object caret_;
  // What is drawn, with dots in a secure field; the listener and text() get the content of edited_
  // instead.
  std::string shown_;
  /// One more than there are characters.
  std::vector<Stop> stops_;
};

}  // namespace

TextField TextField::create(const Group& parent, TextFieldOptions options, const Placement& at) {
  return addWidget<TextField, FieldNode>(parent, at, std::move(options));
}

// An empty answer can mean an empty field or a handle with no field behind it.
std::string TextField::text() const {
  const auto field = nodeAs<FieldNode>(*this);
  return field ? field->text() : "";
}

void TextField::setText(std::string_view text) const {
  if (const auto field = nodeAs<FieldNode>(*this)) field->setText(text);
}

void TextField::focus() const {
  if (const auto field = nodeAs<FieldNode>(*this)) field->focus();
}

bool TextField::focused() const {
  const auto field = nodeAs<FieldNode>(*this);
  return field && field->focused();
}

}  // namespace quillori::engine
