// Makes the dictionaries and the computer's seed lists. README.md, beside this file, tells where the words
// come from.

#include <future>
#include <vector>

#include <fmt/core.h>
#include <sqlite3.h>

#include "dictionary/DictionaryFile.hpp"
#include "dictionary/Vocabulary.hpp"
#include "rules/Dictionary.hpp"

namespace {

using namespace quillori;

struct Job {
  std::filesystem::path systemLists;
  std::filesystem::path ownLists;
  std::string key;
  std::filesystem::path resources;
};

std::string make(const Job& job, rules::Language language) {
  const auto [words, seeds] = tools::gatherVocabulary(language, job.systemLists, job.ownLists);
  tools::writeDictionary(rules::builtDictionaryPath(job.resources, language), words, language, job.key);
  tools::writeLines(rules::builtSeedListPath(job.resources, language), seeds);
  return fmt::format("{}: {} words, of which the computer knows {}", codeOf(language), words.size(),
                     seeds.size());
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 5) {
    fmt::print(stderr, "usage: {} SYSTEM_LISTS OWN_LISTS KEY_FILE RESOURCES\n", argv[0]);
    return 2;
  }
  // Counting its memory would make SQLite take one lock for all four threads.
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

  const Job job{argv[1], argv[2], tools::readLines(argv[3]).at(0), argv[4]};
  std::vector<std::future<std::string>> reports;
  for (const rules::Language language : rules::kPlayableLanguages) {
    reports.push_back(std::async(std::launch::async, make, std::cref(job), language));
  }
  for (auto& report : reports) {
    fmt::print("{}\n", report.get());
  }
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
