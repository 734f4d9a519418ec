// Declarations behind an attribute, an alignment, a decltype, a pack's dots or a forwarding reference.
#pragma once

#include <map>
#include <string>

namespace quillori {

class [[nodiscard]] Loading3 {};
struct alignas(8) Scene2 {};
struct [[maybe_unused]] alignas(16) Board {};

template <typename... Args>
void deal(Args&&... rest2);
template <typename... Args>
void shuffle(Args... rest3, const Args&... total4);

inline int tally(const std::map<std::string, int>& cards) {
  decltype(0) count2 = 0;
  for (auto&& [key2, value2] : cards)
    count2 += value2;
  for (const auto& [key, value] : cards)
    count2 += value;
  return count2;
}

}  // namespace quillori
