/*
 * Finds out which database a data directory holds, and which one a server on this machine is
 * using. databaseIdentity reads the identity from the file, while servedDatabase asks over HTTP
 * for /database, which the dispatcher answers from the same table. A missing file, a failed query
 * or a server that does not answer gives nullopt.
 */
#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

#include "server/Server.hpp"

namespace quillori::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

/// An identity is 32 hexadecimal digits; anything much longer is not one.
constexpr std::size_t kLongestIdentity = 64;

}  // namespace

std::optional<std::string> databaseIdentity(const std::filesystem::path& dataDirectory) try {
  const auto file = dataDirectory / "server.db";
  if (!std::filesystem::exists(file)) return std::nullopt;
  // Without OPEN_CREATE a missing file stays missing, and nothing is written.
  SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
  SQLite::Statement query(db, "SELECT id FROM identity");
  return query.executeStep() ? std::optional(query.getColumn(0).getString()) : std::nullopt;
} catch (const std::exception&) {
  return std::nullopt;
}

std::optional<std::string> servedDatabase(std::uint16_t port, std::chrono::milliseconds patience) {
  asio::io_context context;
  beast::tcp_stream stream(context);
  http::request<http::empty_body> request(http::verb::get, "/database", 11);
  request.set(http::field::host, "127.0.0.1");
  http::response<http::string_body> response;
  beast::flat_buffer buffer;
  bool answered = false;

  // Set once, the limit covers connecting, writing and reading together: of 500 ms, a connection
  // made in 200 leaves 300 for the rest.
  stream.expires_after(patience);
  stream.async_connect(
      asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port), [&](const beast::error_code& error) {
        if (error) return;
        http::async_write(stream, request, [&](const beast::error_code& error, std::size_t) {
          if (error) return;
          http::async_read(stream, buffer, response,
                           [&](const beast::error_code& error, std::size_t) { answered = !error; });
        });
      });
  // This blocks until no step is pending. A failed step starts no other, so it ends the run, and
  // the locals the handlers refer to outlive them.
  context.run();
  const std::string& body = response.body();
  // A new response already reads as 200, so the status alone would not show that one came.
  if (!answered || response.result() != http::status::ok || body.empty() || body.size() > kLongestIdentity) {
    return std::nullopt;
  }
  return body;
}

}  // namespace quillori::server
