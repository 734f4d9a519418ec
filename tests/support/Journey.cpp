/*
 * Sets up phones around one shared world and repeats a test's steps for each device and language
 * asked for. A handset keeps its directory and options beside its phone, so the phone can be
 * replaced while its files stay. Saved data and device files are written after a phone is made and
 * before it starts.
 */
#include "support/Journey.hpp"

#include <cstdlib>

#include <fmt/core.h>

#include "app/GuestLogin.hpp"
#include "app/SaveFile.hpp"

namespace quillori::test {
namespace {

using rules::Language;

struct Look {
  std::string_view device;
  Language language;
};

// Without QUILLORI_SCREENS there is one look: the first device in English. With it, the first
// device is drawn in every playable language and the others in English only. Naming both a device
// and a language lifts that limit, so any playable pair can be drawn; naming just one only narrows
// the usual looks.
std::vector<Look> looksToTest() {
  const std::string_view android = engine::devices().front().name;
  if (!std::getenv("QUILLORI_SCREENS")) return {{android, Language::English}};

  const char* const onlyDevice = std::getenv("QUILLORI_DEVICE");
  const char* const onlyLanguage = std::getenv("QUILLORI_LANGUAGE");
  std::vector<Look> looks;
  for (const engine::Device& device : engine::devices()) {
    for (const Language language : rules::kPlayableLanguages) {
      const bool isUsual = device.name == android || language == Language::English;
      const bool isChosen =
          (!onlyDevice || device.name == onlyDevice) && (!onlyLanguage || codeOf(language) == onlyLanguage);
      if (isChosen && (isUsual || (onlyDevice && onlyLanguage))) looks.push_back({device.name, language});
    }
  }
  if (looks.empty()) throw std::runtime_error("QUILLORI_DEVICE and QUILLORI_LANGUAGE leave nothing to draw");
  return looks;
}

}  // namespace

Phone& Journey::install(PhoneOptions options) {
  if (options.device.empty()) options.device = device_;
  if (!options.language) options.language = language_;
  Handset& handset = handsets_.emplace_back();
  handset.options = std::move(options);
  Phone& phone = handset.phone.emplace(world(), handset.directory.path(), handset.options);
  if (handset.options.record) {
    // The phone has to exist by now, since its settings hold the pass phrase for the save file.
    PlayerRecord record = phone.app.player;
    handset.options.record(record);
    SaveFile(handset.directory.path(), phone.settings.savePassPhrase).saveData(record);
  }
  return phone;
}

Phone& Journey::newPhone(PhoneOptions options) {
  Phone& phone = install(std::move(options));
  phone.start();
  return phone;
}

Phone& Journey::phoneOf(const Account& account, PhoneOptions options) {
  // The caller's own change is captured before it is replaced here, and runs last, so it can
  // override the signed-in defaults.
  options.record = [account, change = options.record](PlayerRecord& record) {
    record.authentication = {
        .isSignedIn = true, .isDeviceGuest = true, .playerId = account.id, .displayName = account.name};
    record.needsHelp = false;
    record.hasAskedPushPermission = true;
    if (change) change(record);
  };
  Phone& phone = install(std::move(options));
  const std::filesystem::path& documents = phone.engine().areas().documents;
  engine::replaceFile(documents / kDeviceIdFile, account.deviceId);
  engine::replaceFile(documents / kPhonePermissionFile, "");
  phone.start();
  return phone;
}

Phone& Journey::guest(std::string_view name, PhoneOptions options) {
  Phone& phone = phoneOf(world().newAccount(name), std::move(options));
  phone.waitForLobby();
  return phone;
}

// The new phone reads the directory the old one wrote to, and options.record is not applied again,
// so it carries on from what was saved. The old phone must exit before emplace() destroys it.
void Journey::restart(Phone& phone) {
  for (Handset& handset : handsets_) {
    if (&*handset.phone != &phone) continue;
    phone.exit();
    handset.phone.emplace(world(), handset.directory.path(), handset.options).start();
  }
}

void Journey::startAfresh() {
  // The phones go first, as they were built on the world that is replaced next.
  handsets_.clear();
  world_.emplace();
}

void Journey::forEachLook(const std::function<void()>& steps) {
  for (const auto& [device, language] : looksToTest()) {
    SCOPED_TRACE(fmt::format("{} in {}", device, codeOf(language)));
    // install() falls back on these two, so phones whose options name a device or language of
    // their own keep it.
    device_ = device;
    language_ = language;
    steps();
    startAfresh();
  }
}

}  // namespace quillori::test
