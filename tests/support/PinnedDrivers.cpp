// Mesa's drivers keep a few allocations until the process ends. Each canvas that a test closes unloads them,
// and the leak sanitizer then finds those allocations without an owner and fails the test. Loading the
// drivers once more, never to be unloaded, keeps them reachable; in a build without the sanitizer this does
// nothing.
#if defined(__SANITIZE_ADDRESS__)

#include <array>
#include <climits>
#include <string>

#include <dlfcn.h>
#include <link.h>

namespace {

void pin(const char* file) {
  dlopen(file, RTLD_NOW | RTLD_NODELETE);  // A driver that is missing is simply not used.
}

[[maybe_unused]] const bool pinned = [] {
  for (const char* library : {"libglapi.so.0", "libEGL_mesa.so.0", "libGLX_mesa.so.0", "libgbm.so.1"})
    pin(library);
  // The rendering drivers lie in dri/ beside Mesa's own libraries.
  if (void* mesa = dlopen("libglapi.so.0", RTLD_NOW | RTLD_NOLOAD)) {
    std::array<char, PATH_MAX> origin{};
    if (dlinfo(mesa, RTLD_DI_ORIGIN, origin.data()) == 0) {
      for (const char* driver : {"swrast_dri.so", "kms_swrast_dri.so"}) {
        pin((std::string(origin.data()) + "/dri/" + driver).c_str());
      }
    }
    dlclose(mesa);
  }
  return true;
}();

}  // namespace

/// Read by the address sanitizer. To learn the bounds of the thread-local block of a library loaded at run
/// time (here the shader compiler that the software renderer loads), its runtime reads a header that it
/// expects before the block whenever the block begins 16 bytes into a page. This C library writes no such
/// header, so what is read there is whatever the heap holds, and at exit the leak checker scans that made-up
/// range and crashes ("Tracer caught signal 11"), now and then, as the heap happens to fall. The runtime
/// learns the true bounds of no such block otherwise, so not following them loses nothing: the stacks, the
/// threads' static blocks and the globals are still scanned.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

#endif
