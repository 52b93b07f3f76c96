// SPDX-License-Identifier: Apache-2.0
#include "engine/debug/json_writer.h"

#include <charconv>
#include <cmath>

namespace engine::debug {

// Builds the JSON text in one pass, with two flags in place of a stack of open containers. Every
// value and key passes through separator(), which writes the comma unless the item is the first of
// its container or follows its key. Closing a container clears first_, as the parent then holds at
// least one item. Calls must nest properly, since nothing here checks them.
void JsonWriter::separator() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_) out_ += ',';
  first_ = false;
}

void JsonWriter::value_start(char c) {
  separator();
  out_ += c;
}

void JsonWriter::key(std::string_view k) {
  // The key takes the comma, and after_key_ then keeps its value from adding another:
  // {"a":1,"b":2}.
  string(k);
  out_ += ':';
  after_key_ = true;
}

void JsonWriter::string(std::string_view s) {
  separator();
  out_ += '"';
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\t':
        out_ += "\\t";
        break;
      case '\r':
        out_ += "\\r";
        break;
      default:
        if (c < 0x20) {
          static const char* hex = "0123456789abcdef";
          out_ += "\\u00";
          out_ += hex[c >> 4];
          out_ += hex[c & 15];
        } else {
          out_ += ch;  // UTF-8 passes through
        }
    }
  }
  out_ += '"';
}

void JsonWriter::number(double v) {
  separator();
  if (!std::isfinite(v)) {
    out_ += "null";  // JSON has no infinities
    return;
  }
  if (v == 0) v = 0;  // no "-0"
  // Whole numbers (frame counts, sizes) exactly; the engine's floats in their shortest form.
  char buf[32];
  // The limit keeps the cast to long long in range. A float would turn 16777217 into 16777216,
  // while 0.1f widened to double would print as 0.10000000149011612.
  const bool whole = v == std::floor(v) && std::abs(v) < 1e15;
  auto [p, ec] = whole ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v))
                       : std::to_chars(buf, buf + sizeof buf, float(v));
  out_.append(buf, ec == std::errc() ? p : buf);
}

void JsonWriter::boolean(bool b) {
  separator();
  out_ += b ? "true" : "false";
}

void JsonWriter::numbers(std::initializer_list<double> vs) {
  begin_array();
  for (double v : vs) number(v);
  end_array();
}

}  // namespace engine::debug
