#pragma once

#include "match/TableScreen.hpp"

namespace quillori::match {

class OnlineMode;

/// The match against another person, as a screen of the App.
class OnlineMatch : public ScoredScreen<OnlineMatchScreen> {
 public:
  using ScoredScreen::ScoredScreen;

  /// Starts a match against `App::opponent` or resumes `App::room`, as the selection's `matchEntry` says.
  /// The background is the room's.
  void show(int background) override;
  void resetHeader() override;
  void manualRefresh() override;
  void hideAnnouncements() override;
  void afterChatHide() override;
  void onRelayStateChange(services::RelayState state) override;
  void onRelayPropertiesChange(const services::RelayProperties& changed) override;
  void onMatchNews(const std::string& roomId) override;
  void onChatNews(const std::string& roomId) override;
  void onOwnChatNews(const std::string& roomId) override;
  void recover(FromTag from) override;

 private:
  OnlineMode& mode() const;
};

}  // namespace quillori::match
