/*
 * Checks the text helpers: UTF-8 letters, the cipher and dates. Inputs mix letters of one, two and
 * three bytes, lengths around the cipher's block size, and date forms that are nearly right. Tests
 * that set the time zone run in a child process.
 */
#include <cstdlib>
#include <ctime>

#include <gmock/gmock.h>

#include "base/Date.hpp"
#include "base/TextCipher.hpp"
#include "base/Utf8.hpp"

namespace quillori::test {
namespace {

using namespace base;

using namespace std::chrono_literals;
using std::chrono::August;
using std::chrono::December;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

TEST(Utf8, NeverCutsALetterInTwo) {
  // The stray byte at the start belongs to no letter and is dropped.
  EXPECT_THAT(splitUtf8Letters("\x85GÅ€"), testing::ElementsAre("G", "Å", "€"));
  EXPECT_EQ(countLetters("SMÖRGÅS"), 7u);
  EXPECT_EQ(firstLetters("ÅÄÖ", 2), "ÅÄ");
  // Å takes bytes two and three, so a cut after two bytes would split it and G alone remains.
  EXPECT_EQ(cutToBytes("GÅS", 2), "G");
  EXPECT_EQ(cutToBytes("GÅS", 9), "GÅS");
  // The order is that of the code points, which puts Ä before Å, unlike the Swedish alphabet.
  EXPECT_EQ(sortLetters("ÖZÅAÄ"), "AZÄÅÖ");
  // One T is taken away for the one asked for, and the other stays. A letter that is not there
  // gives no result at all, as the next line shows.
  EXPECT_EQ(withoutLetters("ÅTÄT", "TÄ"), "ÅT");
  EXPECT_EQ(withoutLetters("ÅT", "Ä"), std::nullopt);
}

// The signs ÷ and × lie 32 apart among the accented letters, just as a small letter and its
// capital do, so shifting the whole range would turn one into the other.
TEST(Utf8, ChangesTheCaseOfLettersOnly) {
  EXPECT_EQ(upperCase("smörgås é 2÷ß€"), "SMÖRGÅS É 2÷ß€");
  EXPECT_EQ(lowerCase("SMÖRGÅS É 2×€"), "smörgås é 2×€");
  EXPECT_EQ(upperCaseAscii("gås"), "GåS");
}

// A round trip would still succeed if the key were derived in another way, so this compares with
// fixed output.
TEST(TextCipher, GivesTheBytesThatStoredFilesAndPeersRelyOn) {
  // From `openssl enc -aes-256-cbc -base64`, given the key and vector cut from `sha512sum`.
  EXPECT_EQ(TextCipher("secret").encipher("SMÖRGÅS"), "EIG4vFtiKtAGJpA0HQ/g3Z==");
}

TEST(TextCipher, DeciphersItsOwnTextsAndSurvivesOthers) {
  const TextCipher cipher("secret");
  // AES works in blocks of 16 bytes, so 15, 16 and 17 cover the padding on both sides of a full
  // block, and 0 an empty text.
  for (const std::size_t size : {0, 15, 16, 17, 32, 500}) {
    // Failed attempts come before each good one, to show that they leave the cipher usable.
    for (const char* damaged : {"", "=", "====", "not base64!", "QUJD"}) {
      EXPECT_EQ(cipher.decipher(damaged), std::nullopt) << damaged;
    }
    const std::string text(size, 'x');
    EXPECT_EQ(cipher.decipher(cipher.encipher(text)), text);
  }
  // The wrong phrase has to give no result, not a garbled text.
  EXPECT_EQ(TextCipher("other").decipher(cipher.encipher("word")), std::nullopt);
}

TEST(Date, ReadsAndWritesBothFormsOfDayName) {
  for (const char* text : {"Wed, 04 Nov 2015 04:41:30 GMT", "Wednesday, 04 Nov 2015 04:41:30 GMT"}) {
    EXPECT_EQ(Date::parse(text).value().time.time_since_epoch(), 1446612090s);
    // The date remembers whether its day name was short or long, so writing it gives back the same
    // text.
    EXPECT_EQ(Date::parse(text).value().text(), text);
  }
  // Refused are a day and an hour that do not exist, a misspelt month, a missing zone and anything
  // after the zone.
  for (const char* text :
       {"", "Wed, 31 Nov 2015 04:41:30 GMT", "Wed, 04 Nox 2015 04:41:30 GMT", "Wed, 04 Nov 2015 24:41:30 GMT",
        "Wed, 04 Nov 2015 04:41:30", "Wed, 04 Nov 2015 04:41:30 GMT+1"}) {
    EXPECT_EQ(Date::parse(text), std::nullopt) << text;
  }
}

TEST(Date, EveryFormThatTheServicesWriteIsReadAsTheDateItShows) {
  // The zone name is not converted: 14:25:30 CEST is read as 14:25:30, just as with GMT. Fractions
  // of a second are cut off.
  const sys_seconds shown = sys_days(2017y / August / 9) + 14h + 25min + 30s;
  for (const char* text :
       {"Wed, 09 Aug 2017 14:25:30 GMT", "Wednesday, 09 Aug 2017 14:25:30 UTC",
        "Wed, 09 Aug 2017 14:25:30 CEST", "2017-08-09T14:25:30.123Z", "2017-08-09T14:25:30Z"}) {
    EXPECT_EQ(Date::parse(text).value().time, shown) << text;
    const std::string written = Date::parse(text).value().text();
    // The comparison begins at the comma, as the texts differ in how they write the day name, and
    // two have none.
    EXPECT_EQ(written.substr(written.find(',')), ", 09 Aug 2017 14:25:30 GMT") << text;
  }
  // A numeric offset is refused, not ignored, and the ISO form needs its T, its Z and at least one
  // digit after a decimal point.
  for (const char* text :
       {"yesterday", "Wed, 09 Aug 2017 14:25:30 +0200", "2017-13-09T14:25:30.123Z", "2017-08-09T14:25:30",
        "2017-08-09T14:25:30.Z", "2017-08-09 14:25:30Z", "2017-08-09T14:25:30Z and more"}) {
    EXPECT_EQ(Date::parse(text), std::nullopt) << text;
  }
}

TEST(Date, EveryFormIsReadAsLocalTime) {
  const auto inSummerTime = [] {
    // In this notation -1 means one hour ahead of GMT, with summer time from March to October. The
    // new value takes effect with tzset.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    // Two hours ahead of GMT in August, one in January.
    const sys_seconds august = sys_days(2017y / August / 9) + 12h + 25min + 30s;
    const sys_seconds january = sys_days(2017y / December / 31) + 23h;
    // Midnight on 1 January is 23:00 GMT on the day before, so the conversion has to cross a year.
    bool isRight = Date::parse("Mon, 01 Jan 2018 00:00:00 GMT")->readAsLocalTime() == january;
    for (const char* text :
         {"Wed, 09 Aug 2017 14:25:30 GMT", "2017-08-09T14:25:30.123Z", "2017-08-09T14:25:30Z"}) {
      isRight = isRight && Date::parse(text)->readAsLocalTime() == august;
    }
    return isRight;
  };
  // In a process of its own, as the time zone is shared by all tests.
  EXPECT_EXIT(std::_Exit(inSummerTime() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(Date, ADeviceStampShowsTheWallClockAndReadsBackToTheMoment) {
  const auto inSummerTime = [] {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    // 23:30 GMT on Saturday is 01:30 on Sunday by the summer clock, so date and day name must both
    // move on. The text still ends in GMT, and readAsLocalTime takes the two hours off again.
    const auto moment = Date::parse("Sat, 01 Jul 2017 23:30:00 GMT")->time;
    const Date stamp = Date::onDevice(moment);
    return stamp.text() == "Sunday, 02 Jul 2017 01:30:00 GMT" && stamp.readAsLocalTime() == moment;
  };
  // In a process of its own, as the time zone is shared by all tests.
  EXPECT_EXIT(std::_Exit(inSummerTime() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quillori::test
