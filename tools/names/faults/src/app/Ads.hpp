// Names the check refuses, and beside them the forms it lets by.
#pragma once

#include <string>

#include <SDL.h>

#define MY_FLAG 1

namespace quillori::data::FBSCREEN {
inline constexpr int BPFSIGNIN = 1;
inline constexpr int LOGINGC = 2;
inline constexpr int BGCOLOR = 3;
inline constexpr int LANGCOMINGSOON = 4;
}  // namespace quillori::data::FBSCREEN

namespace quillori {

struct Loading2 {};
class ChaCha20 {};

enum class Share { Facebook, Mail };
enum class Sound { Wav, Mp3 };

class App {
 public:
  // Both faults are here, but fault() tests for "my" before numbers, so that is the reason
  // printed.
  bool isMyAds2() const;
  // Headers are read before their sources, so show1 is reported here and not at its definition.
  void show1();
  void loginWithPlayFab();
  bool isMystery() const;
  bool isValidUtf8(const std::string& text) const;
  std::string toBase64(const std::string& bytes) const;
  bool isIpv6() const;
  void createSpineAnimation();

 private:
  bool myAds_ = false;
  int my_x = 0;
  std::string PlayFabId;
  std::string FBId;
  bool loggedIntoGC_ = false;
  struct {
    int count = 0;
  } cbVideoReward;
  int getMyAdsEnv22 = 0;
  std::string twitterPage;
  // Passes because the digits end sha256, and that term begins at a word of the name.
  int kSha256 = 32;
  int cipherBlocks_ = 0;
};

}  // namespace quillori
