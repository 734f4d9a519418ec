#pragma once

#include "app/screens/Screen.hpp"
#include "engine/Display.hpp"
#include "services/Relay.hpp"

namespace quillori {

/// The match table in one of its three modes. A suspend ends a drag through Engine::endTouch().
class MatchScreen : public Screen {
 public:
  using Screen::Screen;

  /// The background is counted from 0.
  virtual void show(int background) = 0;
};

/// A match against a person or the computer, which the store, advertisements and sharing may cover.
class ScoredMatch : public MatchScreen {
 public:
  using MatchScreen::MatchScreen;

  /// Takes the header bar back, after the store or the chat. The info box has kept its lines.
  virtual void resetHeader() = 0;
  /// Brings the match up to date after a time away, and takes the loading overlay down.
  virtual void manualRefresh() = 0;
  /// Lets the player go on after a request failed for want of a connection.
  virtual void noInternet(FromTag from) = 0;
  virtual void backToLobby(FromTag from) = 0;
  /// Closes the super-charge offer, if it is open.
  virtual void closeSuperChargeOffer() = 0;
  /// Closes the advertising panel, if one is open.
  virtual void closeAdOffer() = 0;

  void resume() override { manualRefresh(); }
};

/// The online match.
class OnlineMatchScreen : public ScoredMatch {
 public:
  using ScoredMatch::ScoredMatch;

  /// Takes the announcement and the word panel out of sight, for the chat or at a resume. They still close
  /// as they would have.
  virtual void hideAnnouncements() = 0;
  /// The chat has closed: takes back the state and the header bar, and goes on with any celebration.
  virtual void afterChatHide() = 0;

  /// The relay connection has changed while the match is on show.
  virtual void onRelayStateChange(services::RelayState state) = 0;
  /// Properties of the relay room have changed while the match or its chat is on show.
  virtual void onRelayPropertiesChange(const services::RelayProperties& changed) = 0;
  /// A push has told of a turn in this match, or of its end, which may be the one on the table.
  virtual void onMatchNews(const std::string& roomId) = 0;
  /// News that the match's chat may have messages that the open table has not heard of: a push, or the word
  /// that pushes were lost. The chat fetches them, whether it shows or only the table's badge does.
  virtual void onChatNews(const std::string& roomId) = 0;
  /// News that the player has written in the match's chat on another device, which the chat fetches too.
  virtual void onOwnChatNews(const std::string& roomId) = 0;
};

/// The match against the computer.
class BotMatchScreen : public ScoredMatch {
 public:
  using ScoredMatch::ScoredMatch;
};

/// The scripted match. It returns to the navigator's way back.
class TutorialScreen : public MatchScreen {
 public:
  using MatchScreen::MatchScreen;
};

struct ChatOptions {
  /// False once the result is on show: the messages can still be read.
  bool canSend = true;
};

/// The chat of the open online match, which it covers.
class MatchChatScreen : public Screen {
 public:
  using Screen::Screen;

  /// Builds the chat of `App::room` in `parent`, hidden, and asks for the unread count.
  virtual void init(const engine::Group& parent) = 0;
  virtual void show(ChatOptions options) = 0;
  /// Fetches the messages so far.
  virtual void resumeChat() = 0;
  /// Fetches the unread messages.
  virtual void getChat() = 0;
  /// Fetches, quietly, what the player has written on another device; nothing for the notice of a message
  /// sent from this device, named by its mark.
  virtual void getOwnChat(std::string_view noticeMark = {}) = 0;
  /// Ends with the match.
  virtual void destroyChat() = 0;
};

}  // namespace quillori
