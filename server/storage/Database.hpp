#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace quillori::server {

/// The server's SQLite file. Values are always bound, and statements are prepared once and kept.
class Database {
  using Statements = std::multimap<std::string, std::unique_ptr<SQLite::Statement>, std::less<>>;

 public:
  using Value = std::variant<std::int64_t, std::string_view>;
  using Values = std::initializer_list<Value>;

  /// The result of a query, standing before its first row. A NULL reads as 0 or as the empty text.
  class Rows {
   public:
    Rows(Statements& home, Statements::node_type statement);
    Rows(const Rows&) = delete;
    ~Rows();

    bool next();
    std::string text(int column) const;
    std::int64_t number(int column) const;

   private:
    Statements& home_;
    Statements::node_type statement_;
  };

  /// Opens the file, creating it when it is missing, and brings its tables to their present form by the
  /// steps of `schemaSteps`. Throws, having changed nothing, when a step fails or the file was made by a
  /// newer version. `onNewStatement`, if any, is told the text of each statement as it is first prepared.
  explicit Database(const std::filesystem::path& file,
                    std::function<void(const std::string& sql)> onNewStatement = {});
  ~Database();

  Rows query(std::string_view sql, Values values = {});
  /// The first column of the first row, if there is one.
  std::optional<std::string> text(std::string_view sql, Values values = {});
  std::optional<std::int64_t> number(std::string_view sql, Values values = {});
  /// Runs an INSERT, UPDATE or DELETE and tells whether it touched any row.
  bool change(std::string_view sql, Values values = {});

  /// Runs `work` as one transaction: on disk when this returns, undone when it throws.
  void transact(const std::function<void()>& work);
  /// Keeps what the running transaction has written, even if it then fails.
  void commitSoFar();
  /// Whether the running transaction has written anything.
  bool hasChanges() const { return hasChanges_; }

  /// How much one step of `mergeNames` writes, in pages of the name index. A step ends only between two
  /// terms, so it may write the rest of one term's list beyond this.
  static constexpr int kNamePagesPerStep = 8;
  /// The two indexes of the searches by name: that of every name, and that of the names written since it
  /// was last brought up to date.
  enum class NameIndex { Whole, Recent };
  /// Merges a few pages of an index of the searches by name, as one transaction of its own. Every write
  /// of a name adds a small piece to the recent names' index, and every fold one to the whole index, which
  /// each search then reads too; the pieces are merged whenever two of about one size lie side by side.
  /// Tells whether there may be more to merge. While another connection writes, throws SQLITE_BUSY at
  /// once and merges nothing.
  bool mergeNames(NameIndex index);
  /// How many players one step of `foldNames` takes.
  static constexpr int kNamesFoldedPerStep = 500;
  /// How many players' names the recent names' index may hold before they are folded even while requests
  /// come: it then costs a search about what the index of so many players does.
  static constexpr int kMostRenamed = 20'000;
  /// How many players' names the whole index no longer tells.
  std::int64_t renamedCount();
  /// Takes the names of a few players from the recent names' index into the whole one, as one transaction
  /// of its own, which leaves a piece of the whole index to be merged into it. Tells whether it found any
  /// to fold. Like `mergeNames`, throws SQLITE_BUSY at once while another connection writes.
  bool foldNames();

  /// Once the write-ahead log holds this many pages, a thread of the database's own copies them back into
  /// the file, beside the transactions rather than in whichever one happens to fill the log.
  static constexpr int kLogPagesToCopy = 1000;
  /// The log is used again from its start only once a transaction begins with all of it copied, which under
  /// writes without a pause the thread may never leave. Past this many pages a commit copies what is
  /// left itself, little by then, so that the log stays within about this size.
  static constexpr int kMostLogPages = 4 * kLogPagesToCopy;

 private:
  class Copier;

  void upgrade();

  std::unique_ptr<SQLite::Database> connection_;
  Statements idle_;
  bool hasChanges_ = false;
  std::function<void(const std::string& sql)> onNewStatement_;
  // After the connection, so that it ends first.
  std::unique_ptr<Copier> copier_;
};

}  // namespace quillori::server
