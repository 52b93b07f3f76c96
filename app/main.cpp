#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: tessera [options]\n"
    "  --help            show this help\n"
    "  --version         show the version\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("tessera %s\n", TESSERA_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    std::fprintf(stderr, "tessera: unknown option '%s'\n%s", argv[i], kUsage);
    return 2;
  }
  std::fputs(kUsage, stdout);
  return 0;
}
