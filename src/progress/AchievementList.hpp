#pragma once

#include "base/Json.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace quillori {

namespace data {
struct Texts;
}

/// Fills a list with a row for each achievement that can be earned, lit where the back-end's statistics hold
/// it as unlocked. Statistics that cannot be read throw base::JsonError and leave the list as it is.
void fillAchievementList(const data::Texts& texts, const engine::ScrollView& list,
                         const base::Field& userStatistics);

}  // namespace quillori
