// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <SDL.h>

#include <future>
#include <thread>
#include <utility>

namespace sdl {

// Starts `work` on a thread of its own, or, where no thread can be had, runs it when its result
// is first waited for (libstdc++ falls back so rather than throwing). On its own thread, SDL's
// data for that thread (the message of an error met there) is given back when the work ends:
// SDL frees it by itself only for the threads it makes.
template <typename Work>
auto start_background(Work work) {
  return std::async(std::launch::async | std::launch::deferred,
                    [work = std::move(work), caller = std::this_thread::get_id()]() mutable {
                      auto result = work();
                      if (std::this_thread::get_id() != caller) SDL_TLSCleanup();
                      return result;
                    });
}

}  // namespace sdl
