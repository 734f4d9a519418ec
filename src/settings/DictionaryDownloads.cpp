/*
 * Fetches dictionaries in two steps: the back-end is asked for a link, then the file behind it is
 * downloaded, checked and given its final name. A language is in `asking_` during the first step
 * and in `running_` with its percentage during the second, and either one stops another start. The
 * listener hears of the start, the progress and the outcome. Several languages may download side
 * by side.
 */
#include "settings/DictionaryDownloads.hpp"

#include "app/App.hpp"
#include "app/DictionaryFile.hpp"
#include "app/Retry.hpp"
#include "data/Dictionaries.hpp"
#include "data/Texts.hpp"
#include "engine/Http.hpp"
#include "rules/Dictionary.hpp"

namespace quillori {
namespace {

namespace fs = std::filesystem;
using rules::Language;
using Stage = DictionaryStatus::Stage;

constexpr int kHttpOk = 200;

/// Gives a download the dictionary's name, unless it is something else, such as a proxy's page.
bool install(const App& app, const fs::path& download, const fs::path& target) try {
  // Built only to be thrown away: its constructor reads the file with the key and throws if it is
  // no dictionary. A failed rename lands in the same handler, as filesystem errors are runtime
  // errors.
  rules::Dictionary{download, app.dictionaryKey};
  rename(download, target);
  return true;
} catch (const std::runtime_error& error) {
  app.engine.log(error.what());
  // With an error code, a removal that fails does not throw out of the handler.
  std::error_code ignored;
  remove(download, ignored);
  return false;
}

}  // namespace

// A flag that is shown anew starts its bar at 0; the next report brings it up to date.
DictionaryStatus DictionaryDownloads::statusOf(Language language) const {
  if (running_.contains(language)) return {Stage::Downloading, 0};
  return {hasDictionary(app_, language) ? Stage::Ready : Stage::Missing};
}

void DictionaryDownloads::startDictionaryDownload(Language language) {
  const auto record = data::dictionaryLink(language);
  // One download at a time for a language, or two would write the same file.
  if (!record || running_.contains(language) || !asking_.insert(language).second) return;
  listener_(language, {Stage::Downloading, 0});
  app_.engine.setActivityIndicator(true);
  app_.retryCount = 0;
  const auto onExhausted = [this, language](bool online) {
    app_.engine.setActivityIndicator(false);
    if (online) return;
    // Offline the attempt ends here, and the language is released so that it can be started again.
    asking_.erase(language);
    finish(language, Stage::Missing);
  };
  request(app_, app_.scope, {.accepts = anyReply, .onExhausted = onExhausted},
          services::backendCalls::getContentDownloadUrl(app_.ticket(), record->key, record->httpMethod,
                                                        record->throughCdn),
          [this, language](const services::Reply& reply) {
            // download() enters the language in `running_` before it returns, so no second start
            // can slip in between the two steps.
            asking_.erase(language);
            reply.code == kHttpOk ? download(language, reply.data()["URL"].text()) : onLinkRefused(language);
            app_.engine.setActivityIndicator(false);
          });
}

void DictionaryDownloads::onLinkRefused(Language language) {
  const data::Texts& t = app_.texts();
  app_.session.alert({t.titles.requestFailed, t.messages.dictionaryNotDownloaded, {t.buttons.retry}});
  finish(language, Stage::Missing);
}

void DictionaryDownloads::download(Language language, const std::string& url) {
  const fs::path target = dictionaryFile(app_, language).value();
  // The file is saved beside its target under another name, so an unfinished or wrong download
  // does not pass for the dictionary.
  const fs::path unchecked = fs::path(target) += ".download";
  const auto onProgress = [this, language](std::int64_t received, std::int64_t total) {
    // Rounds up, so the first bytes already show: 1 of 300 gives (100 + 299) / 300 = 1, and 150 of
    // 300 gives 50. Reports without a known total are skipped, which also avoids dividing by zero.
    if (total > 0) setProgress(language, static_cast<int>((100 * received + total - 1) / total));
  };
  // From here the language is on its way.
  setProgress(language, 0);
  app_.engine.setIdleTimer(false);
  app_.scope.request({.url = url, .saveAs = unchecked, .onProgress = onProgress},
                     [=, this](const engine::HttpResult& result) {
                       const bool isInstalled = result && result->ok() && install(app_, unchecked, target);
                       finish(language, isInstalled ? Stage::Ready : Stage::Missing);
                     });
}

void DictionaryDownloads::setProgress(Language language, int percentage) {
  running_[language] = percentage;
  listener_(language, {Stage::Downloading, percentage});
}

void DictionaryDownloads::finish(Language language, Stage outcome) {
  // The language leaves the map before the listener is called, so statusOf() no longer calls it
  // downloading. After a refused link there is no entry, and erasing does nothing.
  running_.erase(language);
  // The idle timer stays off until the last of several downloads has ended.
  if (running_.empty()) app_.engine.setIdleTimer(true);
  listener_(language, {outcome});
}

}  // namespace quillori
