/*
 * Passes a line to the engine's log when the simulator or the verbose setting is on.
 */
#include "app/DebugLog.hpp"

#include "app/App.hpp"
#include "app/Settings.hpp"

namespace quillori {

void debugLog(const App& app, std::string_view line) {
  if (app.settings.isSimulator || app.settings.isVerbose) app.engine.log(line);
}

}  // namespace quillori
