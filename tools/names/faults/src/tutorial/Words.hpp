// Names in capitals or in lowercase, which show no word's end: a "my", a number or a vendor's letters run
// into a word, beside the English words and the terms that only look so.
#pragma once

namespace quillori {

struct Records {
  int MYADS = 0, BTNMYADS = 0, BTN_MYCOINS = 0;
  int MYSTERY = 0, BMYSTERY = 0, MYTHS = 0, ECONOMY = 0, DUMMY = 0;
  int STAMP3 = 0, POINT16 = 0, PRINT8 = 0;
  int UTF8_TEXT = 0, MP3 = 0;
};

struct Counters {
  int myads = 0, mycoins = 0;
  int mystery = 0, myself = 0, myth = 0, mycelium = 0, myriad = 0;
  int fbid = 0, pfid = 0;
  int pdf = 0, upfront = 0, offbeat = 0, pfennig = 0;
  int fbidCount = 0, mycoinsShown = 0, utf8Width = 0, mysteryCards = 0;
};

}  // namespace quillori
