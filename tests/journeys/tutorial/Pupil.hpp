#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/Phone.hpp"
#include "support/TablePlayer.hpp"

namespace quillori::test {

/// Someone who takes the tutorial knowing nothing of its script: they do what the screen points at.
class Pupil {
 public:
  static constexpr int kLastStep = 27;

  explicit Pupil(Phone& phone) : player(phone, phone.app), phone_(phone) {}

  /// Taps a tutorial button, and returns when the cards have been dealt.
  void enterBy(std::string_view button);
  /// The step that was last reported to the analytics.
  int step() const;
  /// The tutorial's analytics so far, each as "category action label".
  std::vector<std::string> events() const;

  /// Waits until something is asked for. False when that is the way out.
  bool waitForHint();
  void followHint();
  /// `atEachHint` runs before a hint is followed.
  void playUntil(int wanted, const std::function<void()>& atEachHint = {});

  TablePlayer player;

 private:
  void copySwipe();

  Phone& phone_;
};

}  // namespace quillori::test
