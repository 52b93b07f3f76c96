// SPDX-License-Identifier: Apache-2.0
// The floor under the program's start in a window: SDL alone opens a window and a renderer the
// way the program does, presents one cleared frame and writes a file, as the program's first
// dump does. board_startup.py times it beside the program. With --wait, it then waits for events
// (drawing nothing) for that many seconds: idle_window.py's floor for a window left alone.
//
//   bench_bare_window FILE [--wait SECONDS]   (SDL_RENDER_DRIVER picks the renderer, as for the
//                                              program)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const bool wait = argc == 4 && std::strcmp(argv[2], "--wait") == 0;
  if (argc != 2 && !wait) {
    std::fprintf(stderr, "usage: bench_bare_window FILE [--wait SECONDS]\n");
    return 2;
  }
  const double wait_seconds = wait ? std::atof(argv[3]) : 0;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // As the program does for its software renderer: no GL behind the window's surface.
  if (driver && SDL_strcasecmp(driver, "software") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                        960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  int status = 0;
  if (!renderer) {
    std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
    status = 1;
  } else {
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (std::FILE* f = std::fopen(argv[1], "w")) {
      std::fputs("{}\n", f);
      std::fclose(f);
    } else {
      status = 1;
    }
    const Uint64 end = SDL_GetTicks64() + Uint64(wait_seconds * 1000);
    SDL_Event e;
    while (SDL_GetTicks64() < end)
      if (SDL_WaitEventTimeout(&e, int(end - SDL_GetTicks64())) && e.type == SDL_QUIT) break;
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
