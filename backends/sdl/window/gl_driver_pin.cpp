// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/window/gl_driver_pin.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#define TESSERA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSERA_LEAK_CHECKED 1
#endif
#endif

namespace sdl {

void keep_gl_driver_loaded_for_leak_check() {
#ifdef TESSERA_LEAK_CHECKED
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
        if (path.find("/dri/") != path.npos || path.find("libgallium") != path.npos)
          // Already loaded: this only takes a reference that is never given back.
          (void)dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace sdl
