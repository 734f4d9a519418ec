#include "match/panels/AdsRotation.hpp"

#include "match/Table.hpp"

namespace quillori::match {

// UNBUILT: so far this only hands on, so that the table can be played.
AdsRotation::AdsRotation(Table& table) : table_(table) {}

void AdsRotation::CheckShowAdsGameplay() {}
void AdsRotation::HideAnimAdsGameplay() {}

}  // namespace quillori::match
