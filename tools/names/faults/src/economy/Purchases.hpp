// A "my" after the name's first word, and an analytics vendor's product. Names that begin with an underscore
// are clang-tidy's to refuse, and pass here.
#pragma once

namespace quillori {

struct GameAnalyticKeys {};
struct AnalyticsKeys {};

class Purchases {
 public:
  void setupMyStore();
  void showAllMyOffers();
  bool isMyself() const;
  void setupMystery();

 private:
  int _x = 0;
  int _Width = 0;
  int count_ = 0;
  int gameKey = 0;
};

}  // namespace quillori
