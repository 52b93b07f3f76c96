#pragma once

namespace sdl {

// Gives the pages of freed heap blocks back to the system. glibc keeps freed memory inside its
// heaps for later allocations, so after a screen with many textures goes (on a GL driver
// without a GPU their storage is this process's memory too) the resident set stays as high as
// it was. Takes about as long as walking the heap's free blocks: call it after a screen change,
// not every frame.
void trim_heap();

}  // namespace sdl
