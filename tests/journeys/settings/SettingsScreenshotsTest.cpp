/*
 * Photographs the settings, the credits and the language picker in every look.
 */
#include "Steps.hpp"

namespace quillori::test {
namespace {

using SettingsScreenshots = Journey;

TEST_F(SettingsScreenshots, SettingsCreditsAndLanguage) {
  forEachLook([this] {
    Phone& phone = guest();
    openSettings(phone);
    phone.screenshot("settings");
    phone.tap("btnCredits");
    phone.screenshot("credits");

    // The token is set by hand, so the settings appear as linked without any social sign-in.
    phone.app.player.socialIdentity.accessToken = "linked";
    phone.tap("bHeaderBack");
    phone.tap("btnMusic");
    phone.screenshot("settings-linked");
    phone.tap("btnLanguageSelection");
    phone.screenshot("language-of-texts");
  });
}

}  // namespace
}  // namespace quillori::test
