/*
 * Fills the store link into one of two fixed English texts and returns a new string, so the
 * caller's view need last no longer than the call.
 */
#include "data/ShareTexts.hpp"

#include <fmt/format.h>

namespace quillori::data {

std::string scoreMail(std::string_view storeLink) {
  return fmt::format(
      "Quillori - Marovane is a social word game that is new, fun and different: build words from piles of "
      "cards, and steal your friends' before they steal yours. Download it for free and see if you can beat "
      "my score. Get your free copy today!\n App Store {}",
      storeLink);
}

std::string microblogPost(std::string_view storeLink) {
  return fmt::format("#Quillori - Word Game \n iOS: {}", storeLink);
}

}  // namespace quillori::data
