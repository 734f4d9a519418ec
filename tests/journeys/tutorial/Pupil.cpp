#include "Pupil.hpp"

#include <regex>

#include "match/board/Dealer.hpp"

namespace quillori::test {
namespace {

constexpr std::string_view kPressMark = "tutorTrainglePress";
constexpr std::string_view kPointer = "tutorFinger";
constexpr std::string_view kSwipe = "tutorFingerSWIPE";
constexpr std::string_view kContinue = "btnEndContinueClick";

std::string fieldOf(const std::string& hit, const std::string& name) {
  const std::size_t key = hit.find("&" + name + "=");
  if (key == std::string::npos) return {};
  const std::size_t first = key + name.size() + 2;
  static const std::regex kColon("%3A");
  return std::regex_replace(hit.substr(first, hit.find('&', first) - first), kColon, ":");
}

}  // namespace

void Pupil::enterBy(std::string_view button) {
  phone_.tap(button);
  phone_.waitForState(GameState::Tutorial);
  phone_.waitFor([this] { return !player.table().dealer().isDealing(); });
}

std::vector<std::string> Pupil::events() const {
  std::vector<std::string> events;
  for (const Network::Record& record : phone_.network().requests("/collect")) {
    const std::string hit = record.request.url + "&" + record.request.body;
    const std::string action = fieldOf(hit, "ea");
    if (action.find("tutorial") != std::string::npos)
      events.push_back(fieldOf(hit, "ec") + " " + action + " " + fieldOf(hit, "el"));
  }
  return events;
}

int Pupil::step() const {
  constexpr std::string_view kPrefix = "tutorial tutorial:step:";
  int step = 0;
  for (const std::string& event : events()) {
    if (event.starts_with(kPrefix)) step = std::stoi(event.substr(kPrefix.size()));
  }
  return step;
}

bool Pupil::waitForHint() {
  phone_.waitFor([this] {
    if (!player.table().gates.boardTouches.isOpen()) return false;
    // While Vaku speaks, a moving hand only shows a row.
    return phone_.sees(kPressMark) || phone_.sees(kPointer) || phone_.sees(kContinue) ||
           (phone_.sees(kSwipe) && !phone_.sees("tutorText"));
  });
  // What the step shows beside its hint, a pointing hand or a glow, comes in over this time, and the journeys
  // that look at the whole table or take its picture see it whole.
  phone_.wait(800ms);
  return step() < kLastStep;
}

void Pupil::followHint() {
  if (phone_.sees(kContinue)) {
    phone_.tap(kContinue);
    phone_.waitUntilGone(kContinue);
  } else if (phone_.sees(kPressMark)) {
    phone_.tap("btnTutorBaloon");
  } else if (phone_.sees(kPointer)) {
    phone_.tap(phone_.find(kPointer).position());
  } else {
    copySwipe();
  }
  // Until the hint that was followed has gone: the next may look the same, so it is no sign of its own.
  phone_.wait(150ms);
}

void Pupil::copySwipe() {
  phone_.waitUntilGone(kSwipe);
  phone_.waitFor(kSwipe);
  const engine::Object hand = phone_.find(kSwipe);
  const auto fingertip = [&] { return hand.parent().toContent(hand.position()); };
  const engine::Point from = fingertip();
  engine::Point to;
  // Follows the hand along its pass, to where it was last seen.
  for (; hand; phone_.wait(100ms)) {
    to = fingertip();
  }
  phone_.drag(from, to);
}

void Pupil::playUntil(int wanted, const std::function<void()>& atEachHint) {
  constexpr int kMostHints = 60;
  for (int hints = 0; waitForHint() && step() < wanted; ++hints) {
    if (hints == kMostHints) throw std::runtime_error("The tutorial is stuck.\n" + phone_.sight().describe());
    if (atEachHint) atEachHint();
    followHint();
  }
}

}  // namespace quillori::test
