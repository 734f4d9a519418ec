#pragma once

#include <ctime>
#include <string>

#include "app/Module.hpp"
#include "app/State.hpp"
#include "engine/Engine.hpp"

namespace quillori {

/// Answers the platform: start, suspend, resume and exit, the back key, and errors that nothing handled.
class Lifecycle : public Module {
 public:
  explicit Lifecycle(App& app);
  ~Lifecycle() override;

  void AskWhenExit();
  /// An alert whose button ends the application.
  void endWithAlert(const std::string& title, const std::string& message);

 private:
  void onSystemEvent(engine::SystemEvent event);
  void applicationStart();
  void applicationSuspend();
  void applicationResume();
  void onKeyEvent();
  void onUnhandledError(const std::string& message);

  /// The state that the pending push leads to, or else the current one.
  GameState destination() const;
  bool isRenewalDue();
  void PrepareForResume();
  void MoveToLastScreen();
  void followPush(const PendingPush& push);

  std::time_t lastMinimized_;
  bool isEnding_ = false;
};

}  // namespace quillori
