/*
 * Runs a server and drives its account calls over HTTP: names, sign-up, device and social sign-in,
 * password recovery, and stored counters and achievements. A call is checked by the errorCode in
 * its reply, by what a later call shows, or by looking into the database and the outbox directly.
 * Time moves only through advance as far as the hour and day limits are concerned, so their tests
 * are sums of minutes. Recovery tests read codes from a mail file that each new mail replaces.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>

#include "server/Fixture.hpp"
#include "server/Secrets.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

class Account : public ServerFixture {
 protected:
  // Gives 0 for a reply without an errorCode, which is how the tests recognise success. The
  // message is built anew on each call, so calling this twice makes two separate calls and not a
  // re-send.
  int errorOf(const std::string& method, const Json& body) {
    return visitor.exchange(callOf("/api/" + method, body)).value("errorCode", 0);
  }
  /// The same from another loopback address.
  int errorFrom(const std::string& source, const std::string& method, const Json& body) {
    // The connection is bound to the given source address, so the limits that the server keeps for
    // each address see a different caller. No ticket is sent.
    HttpClient http(port(), source);
    http.send("POST", "/api/" + method, body.dump());
    return Json::parse(http.receive().body).value("errorCode", 0);
  }

  // The first login with a name creates the identity; later ones must give the same password. The
  // answer holds the id and accessToken that the linking and sign-in calls take.
  Json joinNetwork(const std::string& name) {
    return visitor.call("/social/login", {{"name", name}, {"password", "sociable"}});
  }

  Json graph(const std::string& address) { return Json::parse(visitor.http().get(address).body); }

  std::string mailedCode() {
    visitor.call("/api/sendAccountRecoveryEmail", {{"email", cleo["email"]}});
    return codeInTheMail();
  }

  // Returns the word after "Code:" in the newest mail, whoever asked for it. With no mail file the
  // result is an empty string.
  std::string codeInTheMail() {
    std::ifstream mail(server->outbox() / "recovery-Cleo.txt");
    std::string word;
    while (mail >> word && word != "Code:") {
    }
    mail >> word;
    return word;
  }

  Client visitor{port()};
  // Serves as the body of a sign-up and, as it stands, of a sign-in. The outbox file names above
  // depend on its user name.
  const Json cleo = {{"username", "Cleo"}, {"email", "cleo@example.org"}, {"password", "asp-and-figs"}};
};

// std::string can repeat a single char only, while an accent or an invisible character takes
// several bytes in UTF-8.
std::string repeated(std::string_view piece, int count) {
  std::string text;
  for (int done = 0; done < count; ++done) {
    text += piece;
  }
  return text;
}

TEST_F(Account, TakesOnlyDisplayNamesThatShowAsNames) {
  const std::string acute = "\u0301";
  // Invisible characters are allowed beside visible ones but not alone, while control characters,
  // line breaks and direction overrides are refused anywhere. A letter may carry four combining
  // marks but not five, and marks without a letter do not count as a name. An empty name has an
  // error code of its own, 1000.
  const struct {
    std::string name;
    int errorCode;  // 0 when the name is taken
  } cases[] = {
      {"Guest-170809142530", 0},
      {"Joëlle van 't Hoff", 0},
      {"IJsbrand Ruysdaël", 0},
      {"Åsa Lindström", 0},
      {"Siti Nurhaliza binti Tarudin", 0},
      {"Zoe\u0308 Nguye\u0302\u0303n", 0},  // accents written as combining marks
      {"e" + repeated(acute, 4), 0},
      {"שָׁלוֹם", 0},
      {"अनुष्का", 0},
      {"محمد", 0},
      {"Kat \U0001F469\u200D\U0001F467", 0},
      {"\u00A0Bo\u200Bb", 0},
      {"\a", 1010},
      {"\x1b[31mRed", 1010},
      {repeated("\n", 30), 1010},
      {"Ann\tLee", 1010},
      {"Ann\u2028Lee", 1010},
      {"\u0085Ann", 1010},
      {"Bob\u202Egnirts", 1010},
      {"Bob\u2067x\u2069", 1010},
      {std::string(20, ' '), 1010},
      {repeated("\u200B", 30), 1010},
      {"\u3164\u2800\uFEFF", 1010},
      {"\u00A0\u3000\u200D", 1010},
      {repeated(acute, 3), 1010},
      {"e" + repeated(acute, 5), 1010},
      {"e" + repeated(acute, 49), 1010},
      {"", 1000},
  };
  Client cleo(port(), "Cleo");
  for (const auto& [name, errorCode] : cases) {
    SCOPED_TRACE(testing::PrintToString(name));
    const Json answer = cleo.exchange(callOf("/api/updateUserTitleDisplayName1", {{"displayName", name}}));
    EXPECT_EQ(answer.value("errorCode", 0), errorCode);
    if (errorCode == 0) {
      // The name comes back byte for byte: the leading no-break space is not trimmed and combining
      // marks are not composed.
      EXPECT_EQ(answer["data"]["DisplayName"], name);
    }
  }
  // This is the last accepted name in the table, so none of the refused names after it has
  // replaced it.
  EXPECT_EQ(cleo.act("getStatistic")["playerInfo"]["TitleInfo"]["DisplayName"], "\u00A0Bo\u200Bb");

  // The social network's names become display names, so they are held to the same; one that shows nothing
  // is refused as an empty one is.
  for (const auto& [name, errorCode] :
       {std::pair{"Åsa Öberg", 0}, {"\u200B\u200B", 1007}, {"   ", 1007}, {"Eve\u202E", 1010}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(visitor.exchange(callOf("/social/login", {{"name", name}, {"password", "sociable"}}))
                  .value("errorCode", 0),
              errorCode);
  }
}

TEST_F(Account, ASocialIdentityNamedBeforeTheRuleStillSignsInAndLendsNoUnreadableName) {
  joinNetwork("Eve");
  // As an earlier version let it be named.
  const std::string earlier = "Eve\u202Eelbat";
  sql(fmt::format("UPDATE social_users SET name = '{}' WHERE name = 'Eve'", earlier));
  const Json eve = visitor.exchange(callOf("/social/login", {{"name", earlier}, {"password", "sociable"}}));
  ASSERT_EQ(eve.value("errorCode", 0), 0) << "its owner is not shut out";
  // The game account that it opens is named as one that has no name yet.
  visitor.signIn("/api/loginWithFacebook", eve["data"]);
  EXPECT_EQ(visitor.act("getStatistic")["playerInfo"]["TitleInfo"]["DisplayName"], "");
}

TEST_F(Account, OfADeviceIsNewUntilItsFirstReplyHasArrived) {
  // The same message is sent twice, with the same idempotency key, as a device does that never saw
  // the first reply.
  const Message first = callOf("/api/loginWithIOSDeviceID", {{"deviceID", "pad"}});
  const Json lost = visitor.exchange(first)["data"];
  const Json again = visitor.exchange(first)["data"];
  EXPECT_THAT(again, holds({{"NewlyCreated", true}, {"PlayFabId", lost["PlayFabId"]}}));
  // exchange leaves the ticket alone, so it is set by hand. Using it proves that the reply has
  // arrived, and from then on the account no longer counts as new, even through the other sign-in
  // method.
  visitor.ticket = again["SessionTicket"];
  EXPECT_EQ(visitor.coins(), 500);
  EXPECT_THAT(visitor.call("/api/loginWithCustomID", {{"deviceID", "pad"}}),
              holds({{"NewlyCreated", false}, {"PlayFabId", lost["PlayFabId"]}}));

  // The key alone does not identify a call: with another device in the body it must not be
  // answered with the first device's account.
  const Message sameKey{first.path, R"({"deviceID": "other"})", first.idempotencyKey};
  EXPECT_NE(visitor.exchange(sameKey)["data"]["PlayFabId"], lost["PlayFabId"]);
}

TEST_F(Account, SignUpAndSignInNameWhatIsWrong) {
  visitor.signIn("/api/registerPlayFabUser", cleo);
  const struct {
    // Merged over the valid sign-up, so each case differs from it only in what it names. update
    // stores a null as a value; it does not remove the key.
    const char* method;
    const char* changes;
    int errorCode;
  } cases[] = {{"registerPlayFabUser", R"({"password": null})", 1000},
               {"registerPlayFabUser", R"({"email": "cleo@example"})", 1005},
               {"registerPlayFabUser", R"({"email": "a@b.c\nBcc: d"})", 1005},
               {"registerPlayFabUser", R"({"username": "Tony", "email": "CLEO@example.org"})", 1006},
               {"registerPlayFabUser", R"({"username": "../up"})", 1007},
               {"registerPlayFabUser", R"({"password": "short"})", 1008},
               {"registerPlayFabUser", R"({"username": "cleo", "email": "c@example.org"})", 1009},
               {"loginWithPlayFab", R"({"username": "Tony"})", 1001},
               {"loginWithPlayFab", R"({"password": "asp-and-fig"})", 1003},
               {"loginWithPlayFab", R"({"username": "CLEO"})", 0},
               {"sendAccountRecoveryEmail", R"({"email": "tony@example.org"})", 1001}};
  for (const auto& [method, changes, errorCode] : cases) {
    Json body = cleo;
    body.update(Json::parse(changes));
    EXPECT_EQ(errorOf(method, body), errorCode) << method << changes;
  }
  EXPECT_EQ(visitor.call("/api/getAccountInfo")["UserInfo"]["PrivateInfo"]["Email"], cleo["email"]);
  // Another player sees the display name, but null in place of the private part that holds the
  // address.
  EXPECT_THAT(ann.call("/api/getUserAccountInfo", {{"PlayFabId", visitor.id}}),
              holds(R"({"UserInfo": {"TitleInfo": {"DisplayName": "Cleo"}, "PrivateInfo": null}})"));
}

TEST_F(Account, AResetShutsOutARepeatOfTheSignUp) {
  const Message signUp = callOf("/api/registerPlayFabUser", cleo);
  visitor.exchange(signUp);
  visitor.call("/api/resetPassword",
               {{"email", cleo["email"]}, {"code", mailedCode()}, {"password", "new password"}});
  // Without the reset this re-send would be answered with the account again. Now the password in
  // it is no longer the account's, so it is treated as a new sign-up for a name that is taken.
  EXPECT_EQ(visitor.exchange(signUp)["error"], "UsernameNotAvailable");
}

TEST_F(Account, ASignUpOrRecoverySentAgainIsAnsweredAsBeforeAndOnlyIfItIsTheSame) {
  // Their digests are computed beside the server's loop, and the call is then made again from the start.
  const Message signUp = callOf("/api/registerPlayFabUser", cleo);
  const Json first = visitor.exchange(signUp);
  const Json again = visitor.exchange(signUp);
  EXPECT_EQ(again["data"]["PlayFabId"], first["data"]["PlayFabId"]);
  EXPECT_EQ(again["data"]["NewlyCreated"], true);
  // A repeat names the same account as new but carries a ticket of its own.
  EXPECT_NE(again["data"]["SessionTicket"], first["data"]["SessionTicket"]);
  Message otherPassword =
      callOf("/api/registerPlayFabUser",
             {{"username", "Cleo"}, {"email", cleo["email"]}, {"password", "figs-and-asp"}});
  // With the key of the first sign-up but another password, this is neither a repeat nor a new
  // call, and is refused as a conflict.
  otherPassword.idempotencyKey = signUp.idempotencyKey;
  EXPECT_THAT(visitor.exchange(otherPassword), holds(R"({"code": 409, "errorCode": 1093, "data": null})"));

  const auto mailed = [&] {
    std::ifstream mail(server->outbox() / "recovery-Cleo.txt");
    return std::string(std::istreambuf_iterator<char>(mail), {});
  };
  const Message recovery = callOf("/api/sendAccountRecoveryEmail", {{"email", cleo["email"]}});
  visitor.exchange(recovery);
  const auto mail = mailed();
  // With the file gone, a second mail would show as a new file; an absent file reads as an empty
  // text.
  std::filesystem::remove(server->outbox() / "recovery-Cleo.txt");
  EXPECT_THAT(visitor.exchange(recovery), holds(R"({"status": "OK"})"));
  EXPECT_EQ(mailed(), "") << "a second code";
  // "Code: " is 6 characters long and the code after it 8. It must still work after the re-send.
  const auto code = mail.substr(mail.find("Code: ") + 6, 8);
  EXPECT_EQ(
      errorOf("resetPassword", {{"email", cleo["email"]}, {"code", code}, {"password", "new password"}}), 0);
}

TEST_F(Account, ARecoveryCodeWorksOnceForAnHourAndCannotBeGuessedAt) {
  visitor.signIn("/api/registerPlayFabUser", cleo);
  const auto reset = [&](const std::string& code) {
    return errorOf("resetPassword", {{"email", cleo["email"]}, {"code", code}, {"password", "new password"}});
  };
  auto code = mailedCode();
  // Exactly one hour is already too late.
  advance(1h);
  EXPECT_EQ(reset(code), 1020);

  code = mailedCode();
  EXPECT_EQ(reset(code), 0);
  EXPECT_EQ(reset(code), 1020);
  // The visitor still holds the ticket from its sign-up, and the reset has ended it together with
  // the old password.
  EXPECT_EQ(errorOf("getAccountInfo", Json::object()), 1074);
  EXPECT_EQ(errorOf("loginWithPlayFab", cleo), 1003);
  EXPECT_EQ(errorOf("loginWithPlayFab", {{"username", "Cleo"}, {"password", "new password"}}), 0);
}

TEST_F(Account, TakesFiveWrongRecoveryCodesADayFromAnAddressHoweverManyWereAskedFor) {
  visitor.signIn("/api/registerPlayFabUser", cleo);
  const auto reset = [&](const std::string& code) {
    return errorOf("resetPassword", {{"email", cleo["email"]}, {"code", code}, {"password", "new password"}});
  };
  // Two wrong guesses at each of three codes: the fifth is the last one counted.
  for (int guess = 0; guess < 5; ++guess) {
    // New codes come before guesses 0, 2 and 4. Guesses fall at minutes 0 to 4, and the clock
    // stands at minute 5 after the loop.
    if (guess % 2 == 0) mailedCode();
    EXPECT_EQ(reset("0"), 1020);
    advance(1min);
  }
  auto code = mailedCode();
  EXPECT_EQ(reset(code), 1020) << "a sixth code in the same day";

  // 5 minutes and 24h - 6min make 23h 59min, one minute short of a day since the first wrong
  // guess. A new code is mailed at each step because the older ones last only an hour.
  advance(24h - 6min);
  code = mailedCode();
  EXPECT_EQ(reset(code), 1020) << "the first wrong code is not a day old yet";
  advance(1min);
  code = mailedCode();
  // Only the guess from minute 0 has dropped out, leaving four. That this works shows that the two
  // right codes refused meanwhile were not counted as guesses.
  EXPECT_EQ(reset(code), 0);
}

TEST_F(Account, AStrangersGuessesAtARecoveryCodeLeaveTheOwnersCode) {
  visitor.signIn("/api/registerPlayFabUser", cleo);
  const auto reset = [&](const std::string& source, const std::string& code) {
    return errorFrom(source, "resetPassword",
                     {{"email", cleo["email"]}, {"code", code}, {"password", "new password"}});
  };
  // Guesses while no code is waiting count for nothing.
  for (int guess = 0; guess < 8; ++guess) {
    // Eight is more than the five allowed in a day, so the owner's code below would be refused if
    // these had counted.
    EXPECT_EQ(reset("127.0.0.1", "00000000"), 1020);
  }
  EXPECT_EQ(reset("127.0.0.1", mailedCode()), 0) << "the owner's first mailed code";

  const auto code = mailedCode();
  for (int guess = 0; guess < 6; ++guess) {
    EXPECT_EQ(reset("127.0.0.2", "00000000"), 1020);
  }
  EXPECT_EQ(reset("127.0.0.2", code), 1020) << "that address has had its guesses for the day";
  EXPECT_EQ(reset("127.0.0.1", code), 0) << "the owner has not";
}

TEST_F(Account, EveryMailedRecoveryCodeWorksUntilOneIsUsedOrItsHourIsUp) {
  visitor.signIn("/api/registerPlayFabUser", cleo);
  const auto reset = [&](const std::string& code) {
    return errorOf("resetPassword", {{"email", cleo["email"]}, {"code", code}, {"password", "new password"}});
  };
  const auto strangerAsks = [&] {
    EXPECT_EQ(errorFrom("127.0.0.2", "sendAccountRecoveryEmail", {{"email", cleo["email"]}}), 0);
    return codeInTheMail();
  };
  // The codes are mailed at minutes 0, 40 and 50, and tried at minute 65. The first is then 65
  // minutes old and the second 25.
  const auto expired = mailedCode();
  advance(40min);
  const auto owners = mailedCode();
  advance(10min);
  const auto strangers = strangerAsks();
  // Also confirms that the stranger's request really mailed a new code; otherwise the last check
  // would only try the owner's code twice.
  ASSERT_NE(strangers, owners);
  advance(15min);
  EXPECT_EQ(reset(expired), 1020) << "mailed over an hour ago";
  EXPECT_EQ(reset(owners), 0) << "the owner's code, though a stranger asked for another since";
  EXPECT_EQ(reset(strangers), 1020) << "using one ends them all";
}

TEST_F(Account, AGuessAmongTenWaitingCodesCostsOneDigestOnlyWhenItIsRight) {
  visitor.signIn("/api/registerPlayFabUser", cleo);
  const auto reset = [&](const std::string& code) {
    return errorOf("resetPassword", {{"email", cleo["email"]}, {"code", code}, {"password", "new password"}});
  };
  // Five from each of two addresses, which is all that one account keeps waiting.
  for (int mail = 0; mail < 5; ++mail) {
    ASSERT_EQ(errorFrom("127.0.0.2", "sendAccountRecoveryEmail", {{"email", cleo["email"]}}), 0);
  }
  // The file holds only the newest mail, so this is the code of the fifth request from 127.0.0.2.
  const auto first = codeInTheMail();
  for (int mail = 0; mail < 4; ++mail) {
    mailedCode();
  }
  const auto last = mailedCode();
  ASSERT_EQ(errorOf("sendAccountRecoveryEmail", {{"email", cleo["email"]}}), 1092) << "ten are waiting";

  const auto before = server->digestsDone();
  EXPECT_EQ(reset("00000000"), 1020);
  // A near miss: only the last of the 8 characters is changed, to '1' if it was '0' and to '0'
  // otherwise, so it surely differs.
  EXPECT_EQ(reset(last.substr(0, 7) + (last[7] == '0' ? '1' : '0')), 1020);
  EXPECT_EQ(server->digestsDone(), before) << "a wrong guess is answered without a slow digest";
  EXPECT_EQ(reset(first), 0) << "the first of the ten, mailed to another address's asking";
  // Finding the right code among ten adds nothing to the count, so the codes themselves are not
  // kept as slow digests.
  EXPECT_EQ(server->digestsDone(), before + 1) << "the new password's, and no other";
  EXPECT_EQ(errorOf("loginWithPlayFab", {{"username", "Cleo"}, {"password", "new password"}}), 0);
  EXPECT_EQ(reset(last), 1020) << "using one ends them all";
}

TEST_F(Account, CodesKeptByAnEarlierVersionAreNeitherTakenNorCounted) {
  visitor.signIn("/api/registerPlayFabUser", cleo);
  // As an earlier version kept them: slow digests, tried one after another. They would be waiting for
  // years yet.
  const std::string code = "12345678";
  // Ten is the number of waiting codes at which an account gets no further one, so if these rows
  // counted, the mail asked for below would be refused.
  for (int mail = 0; mail < 10; ++mail) {
    sql(fmt::format("INSERT INTO recovery_codes (player, digest, mailed, expires) VALUES ('{}', '{}', 0, {})",
                    visitor.id, server::digestPassword(code, server::kCheapPasswordCost), 4'102'444'800));
  }
  const auto before = server->digestsDone();
  EXPECT_EQ(
      errorOf("resetPassword", {{"email", cleo["email"]}, {"code", code}, {"password", "new password"}}),
      1020);
  // The right code was given, and the count shows that the old digests were not even tried.
  EXPECT_EQ(server->digestsDone(), before);
  const auto mailed = mailedCode();
  EXPECT_EQ(
      errorOf("resetPassword", {{"email", cleo["email"]}, {"code", mailed}, {"password", "new password"}}),
      0);
}

TEST_F(Account, RecoveryMailIsPacedForEachAddressAndBoundedForEachAccount) {
  // Each address may ask twice at once and gains one more request every ten minutes; an account
  // holds five waiting codes at most. The settings are applied by the restart.
  options.settings.limits.recoveryMailBurst = 2;
  options.settings.limits.recoveryMailRefillSeconds = 600;
  options.settings.limits.recoveryCodesPerAccount = 5;
  restart();
  // Signed up from an address that is not used again, so the requests below start with untouched
  // allowances.
  ASSERT_EQ(errorFrom("127.0.0.9", "registerPlayFabUser", cleo), 0);
  const auto ask = [&](const std::string& source) {
    return errorFrom(source, "sendAccountRecoveryEmail", {{"email", cleo["email"]}});
  };
  for (const auto* stranger : {"127.0.0.2", "127.0.0.3"}) {
    SCOPED_TRACE(stranger);
    EXPECT_EQ(ask(stranger), 0);
    EXPECT_EQ(ask(stranger), 0);
    EXPECT_EQ(ask(stranger), 1092);
  }
  // This is the fifth code: two strangers with two each make four. The next request fails although
  // its address has not asked before.
  EXPECT_EQ(ask("127.0.0.1"), 0) << "the owner, after two strangers have had their fill";
  EXPECT_EQ(ask("127.0.0.4"), 1092) << "five codes are waiting, and each of them works";
  advance(10min);
  EXPECT_EQ(ask("127.0.0.2"), 1092) << "its address has one again, but the account is full";
  // Ten and fifty minutes make the hour after which the first codes expire, which frees places on
  // the account.
  advance(50min);
  EXPECT_EQ(ask("127.0.0.2"), 0) << "once the first codes are over";
}

TEST_F(Account, WritesARecoveryMailOnlyOnceItsCodeIsStoredAndSaysWhenTheDiskIsFull) {
  visitor.signIn("/api/registerPlayFabUser", cleo);
  const auto mail = server->outbox() / "recovery-Cleo.txt";
  const auto draft = server->outbox() / "recovery-Cleo.txt.draft";
  const Message ask = callOf("/api/sendAccountRecoveryEmail", {{"email", cleo["email"]}});
  // The trigger makes storing the call's answer fail, and with it the whole call. The mail must
  // therefore wait for the store, or it would carry a code that does not work.
  sql("CREATE TRIGGER refused BEFORE INSERT ON answers BEGIN SELECT RAISE(FAIL, 'no'); END");
  EXPECT_THAT(visitor.exchange(ask), holds(R"({"errorCode": 1099})"));
  EXPECT_FALSE(std::filesystem::exists(mail)) << "a mail whose code was never stored";
  EXPECT_FALSE(std::filesystem::exists(draft));
  sql("DROP TRIGGER refused");

  // The mail is drafted beside its place, which is where a full disk shows; a refused call changes nothing.
  const std::string earlier = mailedCode();
  // Each write to /dev/full fails as on a full disk. With the link in the draft's place, the
  // server meets this error while writing the draft, before the earlier mail is replaced.
  std::filesystem::create_symlink("/dev/full", draft);
  const Message again = callOf("/api/sendAccountRecoveryEmail", {{"email", cleo["email"]}});
  EXPECT_THAT(visitor.exchange(again),
              holds(R"({"code": 507, "error": "StorageFull", "errorCode": 1098, "data": null})"));
  EXPECT_FALSE(std::filesystem::is_symlink(draft));
  EXPECT_EQ(codeInTheMail(), earlier);

  // Nor was its answer kept: its re-send, once there is room, mails a new code, which works.
  EXPECT_THAT(visitor.exchange(again), holds(R"({"code": 200})"));
  EXPECT_FALSE(std::filesystem::exists(draft));
  const std::string code = codeInTheMail();
  EXPECT_NE(code, earlier);
  // The file holds a working code, so only its owner may read or write it.
  EXPECT_EQ((std::filesystem::status(mail).permissions() & std::filesystem::perms::all),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(errorOf("resetPassword", {{"email", cleo["email"]}, {"code", code}, {"password", "a new one"}}),
            0);
}

TEST_F(Account, AndSocialIdentityAreLinkedOneToOne) {
  const Json annie = joinNetwork("Annie"), dora = joinNetwork("Dora");
  const auto link = [](Client& player, const Json& identity) {
    return player.exchange(callOf("/api/linkPFPlayertoFacebookAccount", identity));
  };
  EXPECT_THAT(link(ann, annie), holds(R"({"code": 200, "request": "LinkFacebookAccount"})"));
  // Linking the same pair again succeeds; only a second account for an identity, or a second
  // identity for an account, is refused.
  EXPECT_EQ(link(ann, annie)["code"], 200);
  EXPECT_EQ(link(bob, annie)["error"], "LinkedAccountAlreadyClaimed");
  EXPECT_EQ(link(ann, dora)["error"], "AccountAlreadyLinked");

  EXPECT_EQ(visitor.signIn("/api/loginWithFacebook2", annie)["PlayFabId"], ann.id);
  // Dora is linked to no account yet, so her id is left out of the list and gets no empty entry.
  EXPECT_THAT(
      bob.call("/api/getPlayFabIDsFromFacebookIDs", {{"FacebookIDs", {dora["id"], annie["id"]}}})["Data"],
      holds(Json::array({{{"PlayFabId", ann.id}}})));
  EXPECT_EQ(bob.challenge(ann).player(ann.id).social, rules::SocialInfo{annie["id"]});
  // An identity without an account opens a new one, which takes its display name from the
  // identity.
  EXPECT_EQ(visitor.signIn("/api/loginWithFacebook", dora)["NewlyCreated"], true);
  EXPECT_EQ(visitor.act("getStatistic")["playerInfo"]["TitleInfo"]["DisplayName"], "Dora");
}

TEST_F(Account, KeepsNoSecretInTheClear) {
  const Json annie = joinNetwork("Annie");
  ann.call("/api/linkPFPlayertoFacebookAccount", annie);
  const Json record = {{"AccessToken", annie["accessToken"]}, {"email", "annie@example.org"}};
  EXPECT_EQ(ann.act("storeFacebookInfo", {{"FacebookInfo", record}})["isSuccess"], true);
  visitor.signIn("/api/registerPlayFabUser", cleo);

  // Asking for the mailed code here leaves it waiting in the database when everything stored is
  // read next. The ticket, token and address are looked for as well as the passwords.
  const std::vector<std::string> secrets = {ann.ticket,   visitor.ticket,  annie["accessToken"],
                                            mailedCode(), record["email"], cleo["password"],
                                            "sociable",   "device of"};
  const auto stored = everythingStored();
  for (const auto& secret : secrets) {
    EXPECT_THAT(stored, Not(HasSubstr(secret)));
  }
}

TEST_F(Account, TheSocialNetworkServesProfileFriendsAndPictures) {
  const Json annie = joinNetwork("Annie"), outsider = joinNetwork("Otto");
  for (const auto name : {"Dora", "Bea", "Cid"}) {
    // Signing in to the game is what makes these three appear as friends and as installed; Annie
    // and Otto only join the network.
    visitor.call("/api/loginWithFacebook", joinNetwork(name));
  }
  const auto address = [](const Json& user, std::string_view edge) {
    return fmt::format("/v2.10/{}/{}?limit=2&access_token={}", user.value("id", ""), edge,
                       user.value("accessToken", ""));
  };
  EXPECT_EQ(graph("/v2.10/me?fields=id,name,email&access_token=" + annie.value("accessToken", ""))["name"],
            "Annie");
  // Two to a page and sorted by name, the three friends take two pages. Following the "next" link
  // must lead to Dora, whose page ends the list with null.
  const Json page = graph(address(annie, "friends"));
  EXPECT_THAT(page, holds(R"({"data": [{"name": "Bea"}, {"name": "Cid"}]})"));
  EXPECT_THAT(graph(page["paging"]["next"]),
              holds(R"({"data": [{"name": "Dora"}], "paging": {"next": null}})"));
  EXPECT_THAT(graph(address(outsider, "invitable_friends")),
              holds(R"({"data": [{"name": "Annie", "installed": false}, {"installed": true}]})"));
  EXPECT_THAT(visitor.http().get("/v2.10/" + annie.value("id", "") + "/picture").body,
              testing::StartsWith("\x89PNG"));

  visitor.call("/social/invite",
               {{"accessToken", annie["accessToken"]}, {"to", {outsider["id"], "1"}}, {"message", "Come"}});
  EXPECT_THAT(graph(address(outsider, "apprequests")), holds(R"({"data": [{"from": {"name": "Annie"}}]})"));
  // "annie" is taken for the existing Annie, so a wrong password is refused and no second identity
  // is created.
  EXPECT_EQ(
      visitor.exchange(callOf("/social/login", {{"name", "annie"}, {"password", "a guess"}}))["errorCode"],
      1003);

  // By now the access token has expired, which the network and the game each report with a code of
  // their own.
  advance(60 * 24h);
  EXPECT_EQ(graph(address(annie, "friends"))["error"]["code"], 190);
  EXPECT_EQ(errorOf("loginWithFacebook2", annie), 1013);
}

TEST_F(Account, TheLobbyGivesBackTheCountersLastStoredForTheAccountAlone) {
  // Before the first upload the field is absent, not empty.
  EXPECT_FALSE(ann.act("getMainscreen").contains("achievement"));
  const Json counters{{"Achv_steal_word", 9}, {"isAlreadyRateUs", true}};
  ann.act("putAchiementsCounter", {{"achievement", {{"Achv_steal_word", 3}}}});
  ann.act("putAchiementsCounter", {{"achievement", counters}});
  EXPECT_EQ(ann.act("getMainscreen")["achievement"], counters);
  EXPECT_FALSE(bob.act("getMainscreen").contains("achievement"));
}

// Another device of the account may upload later what it counted earlier, as one that owed its upload since
// it signed out does: that sets back nothing, and what only the stored record names stays.
TEST_F(Account, ALateUploadOfCountersSetsBackNothingThatAnotherDeviceCounted) {
  ann.act("putAchiementsCounter", {{"achievement",
                                    {{"Achv_steal_word", 9},
                                     {"achievement", {0, 102, 0}},
                                     {"Achv_win_diff_language", {"EN", "NL"}},
                                     {"Achv_special_action", 108},
                                     {"isAlreadyRateUs", true},
                                     {"RateUsShowLatest", 12}}}});
  // The late upload is lower in some counters and higher in others. Numbers keep the greater
  // value, 9 over 3; the list of numbers does so place by place, and its fourth place is added;
  // the languages are joined; an empty list does not replace 108, nor false a true.
  ann.act("putAchiementsCounter", {{"achievement",
                                    {{"Achv_steal_word", 3},
                                     {"Achv_play_match", 4},
                                     {"achievement", {101, 0, 0, 104}},
                                     {"Achv_win_diff_language", {"SE"}},
                                     {"Achv_special_action", Json::array()},
                                     {"isAlreadyRateUs", false}}}});
  EXPECT_EQ(ann.act("getMainscreen")["achievement"], Json({{"Achv_steal_word", 9},
                                                           {"Achv_play_match", 4},
                                                           {"achievement", {101, 102, 0, 104}},
                                                           {"Achv_win_diff_language", {"EN", "NL", "SE"}},
                                                           {"Achv_special_action", 108},
                                                           {"isAlreadyRateUs", true},
                                                           {"RateUsShowLatest", 12}}));
}

TEST_F(Account, MergesAchievements) {
  EXPECT_EQ(ann.act("putAchiementsCounter", {{"achievement", {{"Achv_steal_word", 3}}}}), true);
  ann.call("/api/updateUserStatisticsAchievement", {{"keys", {"ACHV_A", "ACHV_B"}}, {"values", {101, 102}}});
  // A second upload adds its keys to those stored and leaves out nothing that was there. The call
  // after it sends no keys and changes nothing.
  ann.call("/api/updateUserStatisticsAchievement", {{"keys", {"ACHV_C"}}, {"values", {103}}});
  ann.call("/api/updateUserStatistics");
  EXPECT_EQ(ann.call("/api/getUserStatistics")["UserStatistics"],
            Json({{"ACHV_A", 101}, {"ACHV_B", 102}, {"ACHV_C", 103}}));
  EXPECT_EQ(bob.call("/api/getUserStatistics")["UserStatistics"], Json::object());
}

TEST_F(Account, WritesEachAchievementOfARecordOnceWithinTheBound) {
  // The trigger counts rows as they are inserted, so the test sees how many writes a call made and
  // not only the final values.
  sql("CREATE TABLE achievement_writes (count INTEGER); INSERT INTO achievement_writes VALUES (0); "
      "CREATE TRIGGER counted AFTER INSERT ON achievements BEGIN "
      "UPDATE achievement_writes SET count = count + 1; END");
  const auto writes = [&] {
    // Opens the server's database file on a connection of its own, since no call reports this
    // count.
    SQLite::Database database(server->databaseFile().string());
    return database.execAndGet("SELECT count FROM achievement_writes").getInt64();
  };
  const auto record = [&](const Json& keys, const Json& values) {
    return ann.exchange(callOf("/api/updateUserStatisticsAchievement", {{"keys", keys}, {"values", values}}));
  };
  // A key sent over and over is written once, with its last value.
  Json keys = {"ACHV_B"}, values = {1};
  // ACHV_A comes 4,999 times and ACHV_B once, which must make 2 writes.
  for (int repeat = 2; repeat <= 5'000; ++repeat) {
    keys.push_back("ACHV_A");
    values.push_back(repeat);
  }
  EXPECT_EQ(record(keys, values)["code"], 200);
  EXPECT_EQ(writes(), 2);

  // The bound counts the keys held and the new ones once, however often they come.
  keys = Json::array();
  for (int key = 0; key < 97; ++key) {
    keys.push_back(fmt::format("ACHV_{}", key));
  }
  // 97 new keys and the two held already make 99, although the list has 100 entries.
  keys.insert(keys.end(), {"ACHV_A", "ACHV_B", "ACHV_A"});
  EXPECT_EQ(record(keys, Json(std::vector<int>(keys.size(), 7)))["code"], 200);
  const Json held = ann.call("/api/getUserStatistics")["UserStatistics"];
  EXPECT_EQ(held.size(), 99U);
  // ACHV_X and ACHV_Y would make 101 keys, and ACHV_X alone, further below, makes 100, so the
  // bound is 100. The refused call must store neither of its keys.
  EXPECT_EQ(record({"ACHV_X", "ACHV_Y", "ACHV_X"}, {1, 2, 3})["errorCode"], 1000);
  EXPECT_EQ(ann.call("/api/getUserStatistics")["UserStatistics"], held);
  // ACHV_X comes twice but takes one place, and its last value, 3, is the one kept.
  EXPECT_EQ(record({"ACHV_X", "ACHV_A", "ACHV_X"}, {1, 2, 3})["code"], 200);
  EXPECT_THAT(ann.call("/api/getUserStatistics"), holds(R"({"UserStatistics": {"ACHV_X": 3, "ACHV_A": 2}})"));
}

}  // namespace
}  // namespace quillori::test
