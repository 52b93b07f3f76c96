// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/heap_trim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sdl {

// Counts the call on every platform, but returns freed heap pages only under glibc.
void HeapTrim::trim() {
  ++trims_;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace sdl
