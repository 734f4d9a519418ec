#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Module.hpp"
#include "app/State.hpp"
#include "engine/Engine.hpp"
#include "engine/Scope.hpp"

namespace quillori {

/// Answers the platform: start, suspend, resume and exit, the back key, and errors that nothing handled.
class Lifecycle : public Module {
 public:
  explicit Lifecycle(App& app);
  ~Lifecycle() override;

  void askWhenExit();
  /// An alert whose button ends the application.
  void endWithAlert(const std::string& title, const std::string& message);
  /// Gives the back key to something that covers the screen, until its scope closes.
  void takeBackKey(engine::Scope& scope, std::function<void()> listener);
  /// While `cover` stands in front of the middle of the screen, the back key runs `answer` (a pop-up's
  /// close) in place of the screen's way back, until the scope closes. Without an answer the cover is part
  /// of the screen, which then takes the key as though nothing stood over it. Whatever else stands there,
  /// unannounced, keeps the key from the screen: it does nothing.
  void answerBackKey(engine::Scope& scope, const engine::Object& cover, std::function<void()> answer = {});
  /// Also for a stand-in that covers the game as another application would.
  void onSystemEvent(engine::SystemEvent event);

 private:
  void applicationStart();
  void applicationSuspend();
  void applicationResume();
  void onKeyEvent();
  /// Whether something in front of the screen has taken the back key from it.
  bool answerCover();
  void onUnhandledError(const std::string& message);

  /// The state that the pending push leads to, or else the current one.
  GameState destination() const;
  bool isRenewalDue();
  void beginResume();
  void moveToLastScreen();
  void followPush(const PendingPush& push);
  void openMatch(const rules::Room& room);

  /// The last one has the key.
  std::vector<std::weak_ptr<std::function<void()>>> backKeyTakers_;
  struct Cover {
    engine::Object object;
    std::weak_ptr<std::function<void()>> answer;
  };
  std::vector<Cover> covers_;
  std::time_t lastMinimized_;
  bool isEnding_ = false;
  /// The loading overlay's show that the last resume put up, which that resume takes down itself.
  int resumeOverlay_ = -1;
};

}  // namespace quillori
