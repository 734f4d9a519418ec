/*
 * Tests reading and replacing files, above all what is left when a replacement fails. A limit on
 * file size plays the part of a full disk, and a temporary folder holds the files.
 */
#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "engine/Files.hpp"
#include "support/TemporaryDirectory.hpp"

namespace quillori::engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// While it lives, no file can grow beyond a few bytes.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &before_);
    // Lowers just the soft limit. The hard one stays, so the destructor may raise the limit again.
    const rlimit full{8, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  rlimit before_{};
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error instead.
  void (*handler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

class FilesTest : public testing::Test {
 protected:
  test::TemporaryDirectory folder;
  fs::path file = folder.path() / "saves" / "player.json";
};

TEST_F(FilesTest, ReplacesAFileForItsOwnerAlone) {
  EXPECT_EQ(readFile(file), std::nullopt);
  // From long to short to empty, so a leftover tail of the longer contents would show.
  for (const std::string& contents : {std::string(40000, '\0'), std::string("short"), std::string()}) {
    replaceFile(file, contents);
    EXPECT_EQ(readFile(file), contents);
  }
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilesTest, AFullDiskLeavesTheOldContentsAndNoLitter) {
  replaceFile(file, "old");
  for (const std::size_t size : {100, 100000}) {
    const FullDisk full;
    EXPECT_THROW(replaceFile(file, std::string(size, 'n')), std::runtime_error);
  }
  EXPECT_EQ(readFile(file), "old");
  // The old file is the single entry, so no half-written one lies beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(FilesTest, ErrorsNameThePath) {
  replaceFile(file, "");
  const auto names = [](const char* name) { return ThrowsMessage<std::runtime_error>(HasSubstr(name)); };
  EXPECT_THAT([&] { readFile(file.parent_path()); }, names("saves"));
  // The parent here is a file, so nothing can be created below it.
  EXPECT_THAT([&] { replaceFile(file / "below", ""); }, names("below"));
  EXPECT_THAT([&] { openAreas(file); }, names("player.json"));
}

}  // namespace
}  // namespace quillori::engine
