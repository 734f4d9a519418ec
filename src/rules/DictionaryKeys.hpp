#pragma once

#include <string_view>
#include <utility>

#include "rules/Language.hpp"

namespace quillori::rules {

/// The back-end's content key of each dictionary that is downloaded.
inline constexpr std::pair<std::string_view, Language> kDictionaryKeys[] = {
    {"NL_dictionary1", Language::Dutch},
    {"SE_dictionary", Language::Swedish},
    {"ID_dictionary", Language::Indonesian}};

}  // namespace quillori::rules
