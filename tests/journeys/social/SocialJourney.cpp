/*
 * Carries out the steps that the social journeys have in common. Some call the services directly
 * to put people on the network, others drive a phone through its screens as a player would.
 * socialPlayer() joins startSignIn() and logIn() and then waits for the lobby, which logIn() alone
 * does not do.
 */
#include "journeys/social/SocialJourney.hpp"

#include <set>

#include "app/screens/Settings.hpp"
#include "journeys/panels/Positions.hpp"
#include "match/panels/Ending.hpp"

namespace quillori::test {

std::string SocialJourney::member(std::string_view name) {
  const services::Call login("/social/login", {{"name", name}, {"password", kPassword}});
  return world().call(login).data()["accessToken"].text();
}

// Logs in on the network first, as the game account is asked for with the token that gives.
std::string SocialJourney::playingMember(std::string_view name) {
  return world().call(services::backendCalls::loginWithFacebook(member(name))).data()["PlayFabId"].text();
}

Phone& SocialJourney::socialPlayer(std::string_view name, PhoneOptions options) {
  // Replaces any record function the caller passed; the other options are kept.
  options.record = [](PlayerRecord& record) {
    record.needsHelp = false;
    record.hasAskedPushPermission = true;
  };
  Phone& phone = newPhone(std::move(options));
  startSignIn(phone);
  logIn(phone, name);
  phone.waitForLobby();
  return phone;
}

void SocialJourney::startSignIn(Phone& phone) {
  phone.waitForAccountMenu();
  phone.tap("bFacebookSignin");
}

void SocialJourney::logIn(Phone& phone, std::string_view name, std::string_view password) {
  phone.fill("socialName", name);
  phone.fill("socialPassword", password);
  phone.tap("sheetConfirm");
}

std::string SocialJourney::dismissAlert(Phone& phone, int button) {
  // The text is copied before the answer closes the alert. A minute also covers rewards that come
  // after half a minute.
  const std::string message = phone.waitForAlert(60s).message;
  phone.answerAlert(button);
  return message;
}

void SocialJourney::openSettings(Phone& phone) {
  phone.app.closeCurrentScreen();
  phone.app.settingsMenu->show();
  phone.arriveAt(GameState::SettingsMenu);
}

void SocialJourney::openFriends(Phone& phone) {
  openCreateGame(phone);
  phone.tap("btnFBFriend");
  phone.waitForState(GameState::FriendList);
}

void SocialJourney::refuseToStore(Phone& phone, std::string_view fileName) {
  const std::filesystem::path blocker = phone.engine().areas().temporary / fileName;
  std::filesystem::create_directories(blocker);
  // A folder with something in it cannot be removed like a plain file.
  engine::replaceFile(blocker / "taken", "");
}

std::vector<std::string> outboxOf(Phone& phone, std::string_view extension) {
  // With an error code, a missing outbox gives an empty result instead of an exception.
  std::error_code noOutbox;
  // Directories are listed in no fixed order, so the set sorts by path: the order of age rests on
  // the file names.
  std::set<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(phone.engine().areas().documents / "outbox", noOutbox)) {
    if (entry.path().extension() == extension) files.insert(entry.path());
  }
  std::vector<std::string> contents;
  for (const auto& file : files) {
    contents.push_back(engine::readFile(file).value());
  }
  return contents;
}

void SocialJourney::winToTheSummary(Phone& phone, int score) {
  TablePlayer player(phone, phone.app);
  player.startComputerMatch(lastTurn(player, score, 20));
  player.finish();
  phone.waitFor(phone.t().TEXT.BANNERRIBBON[0].text);
  phone.tap("btnEndContinueClick");
  phone.waitFor([&] { return player.table().ending().isEndScreenReady(); });
}

}  // namespace quillori::test
