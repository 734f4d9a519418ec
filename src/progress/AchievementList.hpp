#pragma once

#include "engine/widgets/ScrollView.hpp"
#include "rules/Json.hpp"

namespace quillori {

namespace data {
struct Texts;
}

/// Fills a list with a row for each achievement that can be earned, lit where the back-end's statistics hold
/// it as unlocked. Statistics that cannot be read throw rules::JsonError and leave the list as it is.
void createAchievementListFill(const data::Texts& texts, const engine::ScrollView& list,
                               const rules::Field& userStatistics);

}  // namespace quillori
