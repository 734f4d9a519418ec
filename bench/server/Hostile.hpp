#pragma once

#include <string_view>

#include <sys/types.h>

// What one hostile player can do to the server, each part against a server of its own, while a normal player
// goes on calling it.
namespace quillori::test {

/// Raises this process's descriptor limits as far as it may, for the many connections below.
void allowManyConnections();
/// The server's resident memory at its peak, in megabytes.
double peakMegabytes(pid_t process);

/// Runs the parts whose names hold `only`.
bool hostileSectionMeetsTargets(std::string_view only = {});

}  // namespace quillori::test
