#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "server/storage/Database.hpp"
#include "server/support/Installation.hpp"

namespace quillori::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::uintmax_t kPage = 4096;

class WriteAheadLog : public testing::Test {
 protected:
  static std::filesystem::path databaseIn(const Installation& installation) {
    std::filesystem::create_directories(installation.options().dataDirectory);
    return installation.options().dataDirectory / "server.db";
  }

  /// Transactions of about a hundred pages each, one after another.
  void write(int transactions) {
    const std::string body(3000, 'x');
    for (int transaction = 0; transaction < transactions; ++transaction) {
      db.transact([&] {
        for (int row = 0; row < 100; ++row) {
          db.change("INSERT INTO filler (body) VALUES (?)", {body});
        }
      });
    }
  }

  std::uintmax_t logBytes() const { return std::filesystem::file_size(file.string() + "-wal"); }

  const Installation installation;
  const std::filesystem::path file = databaseIn(installation);
  server::Database db{file};
};

// A log that has filled is copied back into the file by the database's own thread, without waiting for a
// transaction to do it.
TEST_F(WriteAheadLog, IsCopiedBackWithoutAnotherTransaction) {
  db.transact([&] { db.change("CREATE TABLE filler (body TEXT)"); });
  const auto before = std::filesystem::file_size(file);
  // Past the mark at which the thread copies, and short of the one at which a commit would.
  write((server::Database::kLogPagesToCopy + server::Database::kMostLogPages) / 2 / 100);
  const auto written = 100 * kPage * (server::Database::kLogPagesToCopy / 100);
  for (const auto end = Clock::now() + 10s; std::filesystem::file_size(file) < before + written;) {
    if (Clock::now() > end) break;
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_GE(std::filesystem::file_size(file), before + written);
}

// Under writes without a pause the log is used again from its start, rather than growing with them.
TEST_F(WriteAheadLog, StaysBoundedUnderWritesWithoutAPause) {
  db.transact([&] { db.change("CREATE TABLE filler (body TEXT)"); });
  write(4 * server::Database::kMostLogPages / 100);
  EXPECT_LE(logBytes(), 2 * server::Database::kMostLogPages * kPage);
}

}  // namespace
}  // namespace quillori::test
