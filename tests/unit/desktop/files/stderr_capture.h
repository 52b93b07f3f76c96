// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

// Everything written to stderr while it lives; text() reads what came so far.
class StderrCapture {
 public:
  StderrCapture() : file_(::tmpfile()), saved_(::dup(2)) {
    // Text buffered earlier belongs to the real stderr, so it goes out before descriptor 2 is
    // redirected.
    std::fflush(stderr);
    if (file_) ::dup2(::fileno(file_), 2);
  }
  ~StderrCapture() {
    // Flushed while descriptor 2 still points at the temporary file, or captured text would appear
    // on the restored stderr.
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    if (file_) std::fclose(file_);
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  std::string text() const {
    std::fflush(stderr);
    std::string out;
    if (!file_) return out;
    char buffer[4096];
    for (off_t at = 0;;) {
      // Descriptor 2 shares its offset with file_. pread leaves that offset alone, so later output
      // still lands at the end.
      const ssize_t n = ::pread(::fileno(file_), buffer, sizeof buffer, at);
      if (n <= 0) break;
      out.append(buffer, static_cast<size_t>(n));
      at += n;
    }
    return out;
  }
  // How many lines hold `part`.
  int lines_with(const std::string& part) const {
    const std::string all = text();
    int n = 0;
    for (size_t start = 0; start < all.size();) {
      // Without a further newline find gives npos, which min turns into the text's end, so an
      // unfinished last line counts too.
      const size_t end = std::min(all.find('\n', start), all.size());
      n += all.substr(start, end - start).find(part) != std::string::npos;
      start = end + 1;
    }
    return n;
  }

 private:
  FILE* file_;
  int saved_;
};
