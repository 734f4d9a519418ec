// The call builders spell the wire's methods, but the actions' enumerators are ours.
#pragma once

namespace quillori::services {

enum class Action { MyPuff, GetLeaderboard1, IsMyAds };

struct Call {
  bool isMyAds = false;
};

Call loginWithPlayFab();
Call updateUserTitleDisplayName1();
Call getPlayFabIDsFromFacebookIDs();
Call mySecretCall();

}  // namespace quillori::services
