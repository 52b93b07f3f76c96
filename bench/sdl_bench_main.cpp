// SPDX-License-Identifier: Apache-2.0
// The entry of the benchmarks that draw: SDL's video (dummy driver) and SDL_ttf around the run.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TTF_Quit();
  SDL_Quit();
  return 0;
}
