/*
 * Runs the HTTP transport against a loopback server whose route function picks a reply by path,
 * among them broken, huge and redirected ones. A request is sent first, and its listener is called
 * later, from pump. The fixture's fetch joins the two by pumping until the transport is no longer
 * busy. Downloads go to a temporary folder, where the number of entries shows whether anything was
 * left behind.
 */
#include <gmock/gmock.h>

#include "engine/Files.hpp"
#include "engine/Http.hpp"
#include "engine/LoopbackServer.hpp"
#include "support/TemporaryDirectory.hpp"

namespace quillori::engine {
namespace {

using test::LoopbackServer;
using namespace testing;

constexpr std::size_t kLargeSize = 3 << 20;

std::string route(const std::string& request) {
  // The path follows the first blank of the request line, as in "GET /echo HTTP/1.1". The match is
  // by prefix, and the first one wins.
  const auto asks = [&](const char* path) { return request.substr(request.find(' ') + 1).starts_with(path); };
  if (asks("/echo")) return LoopbackServer::reply(200, request, "X-Kind: Echo\r\n");
  if (asks("/large")) return LoopbackServer::reply(200, std::string(kLargeSize, 'x'));
  if (asks("/moved")) return LoopbackServer::reply(302, "elsewhere", "Location: /large\r\n");
  if (asks("/local")) return LoopbackServer::reply(302, "", "Location: file:///etc/passwd\r\n");
  // Promises 100 bytes and delivers 4.
  if (asks("/cut")) return "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf";
  // 33 MiB, more than the transport accepts as a body when the request names no file.
  if (asks("/vast")) return LoopbackServer::reply(200, std::string(33 << 20, 'x'));
  if (asks("/silent")) return "";
  return LoopbackServer::reply(404, "nothing here");
}

class HttpTest : public Test {
 protected:
  void finish() {
    while (http->busy()) {
      http->pump(20ms);
    }
  }

  HttpResult fetch(HttpRequest request) {
    std::vector<HttpResult> results;
    http->send(std::move(request), [&](const HttpResult& result) { results.push_back(result); });
    // Sending must not call the listener itself, not even for an address that fails at once.
    EXPECT_THAT(results, IsEmpty());
    finish();
    // One answer to a request, neither none nor two.
    EXPECT_THAT(results, SizeIs(1));
    return results.at(0);
  }

  auto fileCount() const { return std::distance(std::filesystem::directory_iterator(folder.path()), {}); }

  LoopbackServer server{route};
  test::TemporaryDirectory folder;
  std::filesystem::path file = folder.path() / "words.db";
  // Declared last, so it is destroyed before the folder and the server it works with.
  std::unique_ptr<Transport> http = makeHttpTransport();
};

TEST_F(HttpTest, CarriesMethodHeadersAndBodyBothWays) {
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  const std::string body("a\0b", 3);
  const auto reply =
      fetch({.method = "POST", .url = server.url("/echo"), .headers = {{"Key", "1"}}, .body = body});
  ASSERT_TRUE(reply && reply->ok());
  EXPECT_THAT(reply->body, AllOf(StartsWith("POST /echo"), HasSubstr("\r\nKey: 1\r\n"), EndsWith(body)));
  // Header names arrive in lower case, whatever the server wrote.
  EXPECT_EQ(reply->headers.at("x-kind"), "Echo");
  // A 404 is a reply like any other; no result at all means that none came.
  EXPECT_EQ(fetch({.url = server.url("/unknown")}).value().status, 404);
}

TEST_F(HttpTest, HasNoReplyForWhatIsBrokenOrUnsafe) {
  const HttpRequest requests[] = {
      {.url = "http://127.0.0.1:1/"},
      {.url = "not an address"},
      {.url = "file:///etc/passwd"},
      {.url = server.url("/local")},
      {.url = server.url("/cut")},
      {.url = server.url("/vast")},
      {.url = server.url("/silent"), .timeout = 50ms},
      {.url = server.url("/echo"), .headers = {{"Key", "1\r\nOther: 2"}}},
  };
  // A file address gets no reply, whether asked for directly or reached by a redirect. Nor does a
  // header value with a line break, which would begin a second header.
  for (const HttpRequest& request : requests) {
    EXPECT_FALSE(fetch(request)) << request.url;
  }
}

TEST_F(HttpTest, DownloadsThroughARedirectWithProgress) {
  std::vector<std::int64_t> progress;
  const auto reply =
      fetch({.url = server.url("/moved"), .saveAs = file, .onProgress = [&](auto received, auto total) {
               // Three MiB from the first report on, so the redirect's own short body is not
               // reported as progress.
               EXPECT_EQ(total, kLargeSize);
               progress.push_back(received);
             }});
  ASSERT_TRUE(reply && reply->ok());
  EXPECT_EQ(std::filesystem::file_size(file), kLargeSize);
  EXPECT_TRUE(std::ranges::is_sorted(progress));
  EXPECT_THAT(progress, Contains(kLargeSize));
}

TEST_F(HttpTest, AFailedOrCancelledDownloadLeavesTheOldFile) {
  replaceFile(file, "old");
  EXPECT_FALSE(fetch({.url = server.url("/cut"), .saveAs = file}));
  // The error page comes back as a reply but must not replace the stored file.
  EXPECT_EQ(fetch({.url = server.url("/unknown"), .saveAs = file}).value().status, 404);

  // Declared before it is assigned, since the progress listener refers to it to cancel the
  // download it belongs to.
  Task download;
  download = http->send(
      {.url = server.url("/vast"), .saveAs = file, .onProgress = [&](auto, auto) { download.cancel(); }},
      [](const HttpResult&) { FAIL() << "it was cancelled"; });
  finish();
  EXPECT_EQ(readFile(file), "old");
  // Just the old file remains, with no partial download next to it.
  EXPECT_EQ(fileCount(), 1);
}

// Whether the file cannot be begun or cannot take its name at the end, the reply came and says so.
TEST_F(HttpTest, ADownloadThatCannotBeStoredIsAnsweredButNotOk) {
  replaceFile(file, "old");
  const std::filesystem::path folderInTheWay = folder.path() / "in the way";
  // A folder that is not empty cannot be replaced by a file, so this download fails when it takes
  // its name. The one below a file cannot even begin.
  std::filesystem::create_directories(folderInTheWay / "taken");
  for (const std::filesystem::path& unwritable : {file / "below a file", folderInTheWay}) {
    const HttpResult unstored = fetch({.url = server.url("/large"), .saveAs = unwritable});
    ASSERT_TRUE(unstored) << unwritable;
    EXPECT_TRUE(unstored->unstored);
    EXPECT_FALSE(unstored->ok());
    EXPECT_EQ(unstored->status, 200);
  }
  EXPECT_EQ(readFile(file), "old");
  EXPECT_TRUE(std::filesystem::exists(folderInTheWay / "taken"));
  // The file and the folder, and nothing left over from the two downloads.
  EXPECT_EQ(fileCount(), 2);
}

TEST_F(HttpTest, ListenersMaySendCancelAndThrow) {
  std::vector<std::string> heard;
  const auto send = [&](HttpListener listener) { return http->send({.url = server.url("/echo")}, listener); };
  // Declared ahead of the first listener, which cancels it.
  Task second;
  send([&](const HttpResult&) {
    // The second reply has already been served by then, but its listener must stay silent.
    second.cancel();
    send([&](const HttpResult&) { heard.push_back("fourth"); });
    throw std::runtime_error("first");
  });
  second = send([&](const HttpResult&) { heard.push_back("second"); });
  send([&](const HttpResult&) { heard.push_back("third"); });

  // Sees the requests through to the server without calling a listener, so the first error appears
  // in the pump below.
  http->flush(10s);
  EXPECT_EQ(server.served(), 3);
  // What a listener throws comes out of pump. The third reply is not lost by it and arrives with
  // the next pumps, as does the request sent from within.
  EXPECT_THROW(http->pump(0ms), std::runtime_error);
  finish();
  EXPECT_THAT(heard, ElementsAre("third", "fourth"));
}

TEST_F(HttpTest, NobodyWaitsForALongPoll) {
  const Task poll = http->send({.url = server.url("/silent"), .longPoll = true}, {});
  // fetch pumps until the transport is no longer busy, so its return shows that a long poll does
  // not count as work to wait for.
  EXPECT_TRUE(fetch({.url = server.url("/echo")}));
  EXPECT_TRUE(poll.active());
}

TEST(PercentEncode, LeavesOnlyUnreservedCharacters) {
  // The encoding goes by bytes: "å" is two in UTF-8, C3 and A5, and becomes two escapes.
  EXPECT_EQ(percentEncode("aZ9-._~ &/å"), "aZ9-._~%20%26%2F%C3%A5");
}

}  // namespace
}  // namespace quillori::engine
