#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "support/Driver.hpp"

namespace quillori::test {

/// How a pop-up grew into view: how far past its size, and how long it took to get there and to settle.
struct Growth {
  float peak = 0;
  engine::Duration toPeak{};
  engine::Duration toRest{};
};

/// Watches the object's width every 10 ms for a second, from now on. It may come into view at any time in
/// that second, but must be at rest at its end.
inline Growth watchGrowth(Driver& driver, std::string_view name) {
  constexpr engine::Duration kStep = 10ms;
  std::vector<float> widths;
  for (engine::Duration time = 0ms; time <= 1s; time += kStep) {
    const engine::Object object = driver.find(name);
    widths.push_back(object && driver.sees(name) ? object.bounds().width() : 0.F);
    driver.wait(kStep);
  }
  const float rest = widths.back();
  if (rest <= 0) return {};
  // The last moment at which it could not be told from nothing.
  const auto lastTiny =
      std::find_if(widths.rbegin(), widths.rend(), [rest](float width) { return width < 0.02F * rest; });
  if (lastTiny == widths.rend()) return {};
  const auto start = std::prev(lastTiny.base());
  const auto peak = std::max_element(start, widths.end());
  const auto settled =
      std::find_if(peak, widths.end(), [rest](float width) { return width <= rest * 1.001F; });
  const auto steps = [&](auto from, auto to) { return kStep * static_cast<int>(std::distance(from, to)); };
  return {*peak / rest, steps(start, peak), steps(peak, settled)};
}

}  // namespace quillori::test
