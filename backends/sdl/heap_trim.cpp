/*
 * Hands freed glibc heap pages back to the system; elsewhere does nothing.
 */
#include "backends/sdl/heap_trim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sdl {

void trim_heap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace sdl
