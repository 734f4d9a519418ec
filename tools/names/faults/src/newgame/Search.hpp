// Names that stand where a first reading misses them, and digits inside a name.
#pragma once

#include <cstdint>
#include <string>

namespace quillori {

inline constexpr int kMyLimit = 3;
inline constexpr int kMystery = 4;

template <typename Item, typename... Rest3>
struct Batch {};
template <int Count2>
struct Column {};
// The ">" inside the parentheses must not close the parameter list, or Fits would be cut short in
// its default.
template <int Size, typename Kind = std::int64_t, bool Fits = (Size > 2)>
struct Piles {};

struct TextTable {
  int SHOP3ADD = 0;
  int BTN3ACHVMNT = 0;
  int BGCOLOR = 0, ADS2GAMEPLAY = 0;
  int SHA256_SIZE = 32;
};

class RandomSearch {
 public:
  void isInvitable2Listener(int answer);
  std::string utf8Letters(const std::string& text) const;
  std::uint64_t toInt64Bits() const;

 private:
  int first_ = 0, count2_ = 0;
  std::string name_, myName_;
  bool isIphoneX_ = false;
  int IPhoneWidth = 0;
  bool loggedIntoGameCenter_ = false;
  // Underscores are taken out before vendors are looked for, so this reads as gamecenterid.
  int GAME_CENTER_ID = 0;
};

inline void search(int total, int scale) {
  // end2 is found as a further declarator, since its list ends in ";".
  for (int index = 0, end2 = total; index < end2; ++index) {
  }
  const auto count = [myCount = 0, twice2 = total, &scale] { return myCount + twice2 + scale; };
  // "* scale" looks like a declaration, but the list ends in ")", so scale3 stays a mere use.
  draw(total * scale, SDL_WIDTH2, scale3, count);
}

}  // namespace quillori
