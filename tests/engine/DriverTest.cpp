/*
 * Tests the test driver itself: what it lets a finger reach, how it carries requests to a real
 * loopback server, and how it keeps time. Requests go through ask, which notes for each path
 * whether it was answered or lost. The network's faults are set before a request goes out, and the
 * waiting calls then let the replies in. The last test checks that a careless use of the driver
 * fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "engine/LoopbackServer.hpp"
#include "engine/Scope.hpp"
#include "support/Driver.hpp"

namespace quillori::test {
namespace {

using namespace engine;
using namespace testing;

// The order of the members matters: the scope is destroyed first, then the driver, and the server
// outlives both.
class DriverTest : public Test {
 protected:
  Task ask(const std::string& path) {
    // The path is copied into the listener, which runs after ask has returned.
    return scope.request({.url = server.url(path)}, [=, this](const HttpResult& reply) {
      heard.push_back(path + (reply ? " answered" : " lost"));
    });
  }

  LoopbackServer server{[](const std::string&) { return LoopbackServer::reply(200, "yes"); }};
  Driver driver;
  Scope scope{driver.engine()};
  Group stage = driver.engine().stage();
  std::vector<std::string> heard;
};

TEST_F(DriverTest, TapsOnlyWhatAFingerCouldAndSaysWhatItSawInstead) {
  stage.addRect({999, 999}, kBlack).onTap([&] { heard.push_back("backdrop"); });
  stage.addRect({80, 30}, kWhite, {.x = 100, .y = 200}).onTap([&] { heard.push_back("button"); });
  stage.addText("Play", {}, {.x = 100, .y = 200});
  stage.addText("Play", {}, {.x = 100, .y = 20});
  // Both texts read "Play", but the one at y = 20 has just the backdrop under it. The tap must go
  // to the one on the button.
  driver.tap("Play");
  EXPECT_THAT(heard, ElementsAre("button"));

  stage.addRect({999, 999}, kBlack, {.id = "cover"}).blockTouches();
  // The cover blocks what is beneath it and is the one thing left to touch.
  EXPECT_THAT(driver.touchables(), SizeIs(1));
  EXPECT_THAT([&] { driver.tap("Play"); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("out of reach"), HasSubstr("cover"))));
}

TEST_F(DriverTest, RepliesComeInOrderWhileTimeStandsStill) {
  ask("/a");
  ask("/b").cancel();
  ask("/c");
  // Two entries are enough, as the cancelled request adds none.
  driver.waitFor([&] { return heard.size() == 2; });
  EXPECT_THAT(heard, ElementsAre("/a answered", "/c answered"));
  EXPECT_EQ(driver.engine().now(), 0ms);
}

TEST_F(DriverTest, LosesAndHoldsWhatItIsToldTo) {
  driver.network().dropRequest("/a");
  driver.network().dropReply("/b");
  driver.network().holdReply("/c");
  for (const char* path : {"/a", "/b", "/c", "/a"}) {
    ask(path);
  }
  // Time for the held reply to come, which it must not until it is released.
  driver.wait(1s);
  // A fault set once is used up once: the first "/a" is lost, the second answered.
  EXPECT_THAT(heard, ElementsAre("/a lost", "/b lost", "/a answered"));

  heard.clear();
  driver.network().release();
  driver.network().setOffline(true);
  ask("/d");
  // At once, with no time passing.
  driver.wait(0ms);
  EXPECT_THAT(heard, ElementsAre("/c answered", "/d lost"));
  // "/b", "/c" and the second "/a" reached the server. A dropped reply was still served, whereas a
  // dropped request and one made offline were not.
  EXPECT_EQ(server.served(), 3);
}

TEST_F(DriverTest, MendingAlsoSparesTheRequestsThatHaveNotGoneOutYet) {
  driver.network().dropRequest("/a");
  driver.network().dropReply("/b");
  driver.network().holdReply("/c");
  for (const char* path : {"/a", "/b", "/c"}) {
    ask(path);
  }
  // Called after the asking but before any waiting, so the faults are lifted while the requests
  // have yet to leave.
  driver.network().mend();
  driver.waitForAnswers();
  EXPECT_THAT(heard, ElementsAre("/a answered", "/b answered", "/c answered"));
}

TEST_F(DriverTest, ASuspendedDeviceMissesTheTimeThatOthersLive) {
  // Shares the timeline, so that waiting on one driver also moves the time the other lives in.
  Driver other({.timeline = &driver.timeline()});
  const std::time_t start = driver.engine().wallTime();
  ask("/a");
  driver.suspend();
  other.wait(5s);
  // The request was served, but its reply waits until the device resumes.
  EXPECT_EQ(server.served(), 1);
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_EQ(driver.engine().now(), 0s);
  EXPECT_EQ(other.engine().now(), 5s);
  // The suspended engine's own clock stands still while its wall time goes on by the five seconds.
  EXPECT_EQ(driver.engine().wallTime(), start + 5);

  driver.resume();
  // At once, with no time passing.
  driver.wait(0ms);
  EXPECT_THAT(heard, SizeIs(1));
}

TEST_F(DriverTest, FailsATestThatOverlooksAnErrorOrAMissingPicture) {
  const auto overlookError = [] {
    Driver careless;
    // The application swallows the error, yet the driver still fails when it is destroyed at the
    // end of the lambda.
    careless.engine().onUnhandledError([](const std::string&) {});
    careless.engine().onBackKey([] { throw std::runtime_error("broken"); });
    careless.key(Key::Back);
  };
  EXPECT_NONFATAL_FAILURE(overlookError(), "broken");
  EXPECT_NONFATAL_FAILURE(Driver().engine().stage().addImage("nowhere.png", {1, 1}), "nowhere.png");
}

}  // namespace
}  // namespace quillori::test
