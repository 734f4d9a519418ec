#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/Scope.hpp"
#include "rules/Language.hpp"

namespace quillori {

class App;

/// How things stand with a match language's dictionary.
struct DictionaryStatus {
  enum class Stage { Ready, Missing, Downloading };

  Stage stage = Stage::Ready;
  /// Of a download, from 0 to 100.
  int percentage = 0;
};

/// Fetches the dictionaries that are not shipped with the game, several at a time and whatever is on show. A
/// file gets a dictionary's name only when it has arrived whole and can be read.
class DictionaryDownloads {
 public:
  using Listener = std::function<void(rules::Language, DictionaryStatus)>;

  explicit DictionaryDownloads(App& app) : app_(app) {}

  /// Of a playable language.
  DictionaryStatus statusOf(rules::Language language) const;
  /// Does nothing for a language that cannot be downloaded, or that is on its way.
  void startDictionaryDownload(rules::Language language);
  /// Reports every change until `owner` closes or another listener is set.
  void watch(engine::Scope& owner, Listener listener) { listener_ = owner.guard(std::move(listener)); }

 private:
  void onLinkRefused(rules::Language language);
  void download(rules::Language language, const std::string& url);
  void setProgress(rules::Language language, int percentage);
  void finish(rules::Language language, DictionaryStatus::Stage outcome);

  App& app_;
  /// The percentages of the languages on their way, from the reply with the address on.
  std::map<rules::Language, int> running_;
  /// The languages whose address is asked for.
  std::set<rules::Language> asking_;
  Listener listener_ = [](rules::Language, DictionaryStatus) {};
};

}  // namespace quillori
