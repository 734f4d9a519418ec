#pragma once

#include <utility>

#include "engine/core/Node.hpp"

namespace quillori::engine {

/// Adds a `Kind` of node to a group and has it build() its parts, which it can do only once it stands in the
/// tree. Answers an empty handle when the group has been removed.
template <class Handle, class Kind, class... Arguments>
Handle addWidget(const Group& parent, const Placement& at, Arguments&&... arguments) {
  const auto node = addNode<Kind>(parent, at, std::forward<Arguments>(arguments)...);
  const Handle handle(node);
  if (node) node->build(handle);
  return handle;
}

}  // namespace quillori::engine
