// SPDX-License-Identifier: Apache-2.0
// A preferences file of any content: reading it never crashes, a file that is set aside keeps
// every byte, and what was read survives a save and a fresh read unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "backends/desktop/files/file_preferences.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// One folder for the whole run, emptied before every input.
const std::filesystem::path& folder() {
  static const std::filesystem::path made = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-fuzz-XXXXXX").string();
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
    std::atexit([] { std::filesystem::remove_all(folder()); });
    return std::filesystem::path(pattern);
  }();
  return made;
}

std::vector<uint8_t> contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every text before an '=' on a line of the input: the keys the file may have set.
std::vector<std::string> candidate_keys(std::string_view text) {
  std::vector<std::string> keys;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == text.npos ? text.size() : end + 1);
    if (const size_t eq = line.find('='); eq != line.npos) keys.emplace_back(line.substr(0, eq));
  }
  return keys;
}

// The real calls without fsync: durability is not what is fuzzed, and a sync per input would
// make each run a thousand times slower.
class NoSyncOps final : public desktop::FileOps {
 public:
  int open(const char* path, int flags, mode_t mode) override {
    return real().open(path, flags, mode);
  }
  ssize_t write(int fd, const void* data, size_t size) override {
    return real().write(fd, data, size);
  }
  int fsync(int) override { return 0; }
  int close(int fd) override { return real().close(fd); }
  int rename(const char* from, const char* to) override { return real().rename(from, to); }
  int unlink(const char* path) override { return real().unlink(path); }
  int rename_noreplace(const char* from, const char* to) override {
    return real().rename_noreplace(from, to);
  }

 private:
  static desktop::FileOps& real() { return desktop::posix_file_ops(); }
};

constexpr std::string_view kProbe = "fuzz-probe";
constexpr int32_t kAbsent = -123456789;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  const std::filesystem::path file = folder() / "preferences";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::vector<uint8_t> input(data, data + size);

  NoSyncOps ops;
  desktop::FilePreferences first(file, ops);
  // A file that was set aside holds exactly what was there.
  std::filesystem::path aside = file;
  aside += ".corrupt";
  if (std::filesystem::exists(aside))
    FUZZ_CHECK(contents(aside) == input, "the file set aside differs from the input");
  else
    FUZZ_CHECK(contents(file) == input, "reading changed the file");

  // A set forces a save; a fresh reader then sees every value the first one had.
  FUZZ_CHECK(first.set_int(kProbe, 42).ok(), "the save failed");
  desktop::FilePreferences second(file, ops);
  FUZZ_CHECK(second.get_int(kProbe, kAbsent) == 42, "the saved value did not read back");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string& key : candidate_keys(text)) {
    if (key == kProbe) continue;
    FUZZ_CHECK(first.has_key(key) == second.has_key(key), "a key was lost or made up on a save");
    FUZZ_CHECK(first.get_int(key, kAbsent) == second.get_int(key, kAbsent),
               "a value changed on a save");
  }
  return 0;
}
