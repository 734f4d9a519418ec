/*
 * Keeps a gate held until the given scope closes.
 */
#include "match/panels/Motion.hpp"

namespace quillori::match {

void holdUntilClosed(engine::Scope& scope, Gate& gate) {
  scope.onClose([hold = gate.hold()]() mutable { hold.reset(); });
}

}  // namespace quillori::match
