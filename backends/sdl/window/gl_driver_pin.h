// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace sdl {

// In a build with the leak checker (ASan): marks the GL driver modules loaded now (Mesa's DRI
// drivers, with what they load) as never to be unloaded. A driver keeps some allocations in its
// own globals until SDL_Quit closes the display and the driver is unloaded; the leak check at
// exit then no longer sees those references and reports the memory as leaked, which makes
// every sanitizer run in a window fail. Elsewhere it does nothing.
void keep_gl_driver_loaded_for_leak_check();

}  // namespace sdl
