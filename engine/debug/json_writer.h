// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>
#include <string_view>

namespace engine::debug {

// Appends JSON values to a string. Just enough for the scene dump: no pretty printing.
class JsonWriter {
 public:
  void begin_object() {
    value_start('{');
    first_ = true;
  }
  void end_object() {
    out_ += '}';
    first_ = false;
  }
  void begin_array() {
    value_start('[');
    first_ = true;
  }
  void end_array() {
    out_ += ']';
    first_ = false;
  }
  void key(std::string_view k);
  void string(std::string_view s);
  void number(double v);
  void boolean(bool b);
  // Numbers as one array: "[1, 2, 3]".
  void numbers(std::initializer_list<double> vs);

  const std::string& str() const { return out_; }

 private:
  void value_start(char c);
  void separator();

  std::string out_;
  bool first_ = true;
  bool after_key_ = false;
};

}  // namespace engine::debug
