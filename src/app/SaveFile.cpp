/*
 * Keeps the player record in one file as JSON whose leaves are enciphered one at a time, so that
 * objects, arrays and keys stay readable. Saving walks the leaves of the document and replaces the
 * file; loading deciphers them by the same walk and lets the defaults help build the record. A
 * file that fails on the way is renamed, and if even that fails, later saves are refused so that
 * they cannot overwrite it.
 */
#include "app/SaveFile.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Files.hpp"

namespace quillori {
namespace {

using base::Json;

// An empty object or array counts as structured and has no children, so `change` never sees it and
// it is stored as it is.
void forEachLeaf(Json& value, const auto& change) {
  if (!value.is_structured()) return change(value);
  for (Json& child : value) {
    forEachLeaf(child, change);
  }
}

/// Null for a leaf that is damaged.
Json deciphered(const Json& leaf, const base::TextCipher& cipher) {
  // A failed decipherment becomes an empty text, which parses to a discarded value instead of
  // throwing, and so ends as null like a leaf that is no string.
  const auto text = leaf.is_string() ? cipher.decipher(leaf.get<std::string>()) : std::nullopt;
  const Json wrapper = Json::parse(text.value_or(""), nullptr, false);
  return wrapper.is_object() ? wrapper.value("value", Json()) : Json();
}

Json decipherDocument(std::string_view text, const base::TextCipher& cipher) {
  Json document = base::parseJson(text, "it");
  if (!document.is_object()) throw std::runtime_error("it holds no record");
  int leaves = 0;
  int damaged = 0;
  forEachLeaf(document, [&](Json& leaf) {
    leaf = deciphered(leaf, cipher);
    ++leaves;
    // Saving leaves null leaves as they are, so these count here too.
    if (leaf.is_null()) ++damaged;
  });
  // Some damage is tolerated: with 3 of 40 leaves lost the record still loads, with 40 of 40 it is
  // refused. A document without leaves passes.
  if (leaves > 0 && damaged == leaves) throw std::runtime_error("it was written with another pass phrase");
  return document;
}

}  // namespace

SaveFile::SaveFile(const std::filesystem::path& documents, std::string_view passPhrase)
    : path_(documents / "Quillori" / "save.kpw"), cipher_(passPhrase) {}

std::optional<PlayerRecord> SaveFile::loadData(const PlayerRecord& defaults) {
  try {
    const auto text = engine::readFile(path_);
    if (!text) return std::nullopt;
    return readPlayerRecord(decipherDocument(*text, cipher_), defaults);
  } catch (const std::runtime_error& error) {
    // The file is moved while the message is being built, so the text names the place where it
    // ended up.
    throw std::runtime_error(fmt::format("The save file cannot be used ({}) and is kept as {}", error.what(),
                                         setAside().string()));
  }
}

void SaveFile::saveData(const PlayerRecord& record) const {
  if (isBlocked_) throw std::runtime_error(path_.string() + " could be neither read nor set aside");
  Json document = toJson(record);
  forEachLeaf(document, [this](Json& leaf) {
    if (!leaf.is_null()) leaf = cipher_.encipher(base::toText({{"value", leaf}}));
  });
  engine::replaceFile(path_, base::toText(document));
}

std::filesystem::path SaveFile::setAside() {
  std::error_code error;
  std::filesystem::path aside;
  // The empty path forces the first round; after that, taken names are passed over, so
  // "save.kpw.unusable-1" is followed by "save.kpw.unusable-2" and earlier files are kept.
  for (int number = 1; aside.empty() || exists(aside, error); ++number) {
    aside = fmt::format("{}.unusable-{}", path_.string(), number);
  }
  rename(path_, aside, error);
  isBlocked_ = bool(error);
  return isBlocked_ ? path_ : aside;
}

}  // namespace quillori
