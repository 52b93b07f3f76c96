// SPDX-License-Identifier: Apache-2.0
#include "engine/script/script.h"

#include <charconv>
#include <cmath>

#include "engine/input/key.h"

namespace engine::script {
namespace {

// Turns script text into a list of commands. parse() cuts the source into lines, trims them and
// hands those with content to parse_line(), which looks the first word up in kSyntax, reads either
// numbers or free text as the entry says and then applies the checks particular to some commands.
// An error carries the line number through error_at() and ends the parse, so no partial list is
// returned.
struct Syntax {
  std::string_view word;
  Op op;
  int numbers;       // how many numbers follow the word
  bool takes_text;   // the rest of the line is a path or file name
  int duration_arg;  // index of a SECONDS argument, or -1
};

// Every word appears once. There is no row for Op::Key: key is read as Op::KeyBack, and
// parse_line() changes the op for other keys.
constexpr Syntax kSyntax[] = {
    {"frames", Op::Frames, 1, false, -1},
    {"wait", Op::Wait, 1, false, 0},
    {"tap", Op::Tap, 2, false, -1},
    {"hold", Op::Hold, 3, false, 2},
    {"drag", Op::Drag, 5, false, 4},
    {"wheel", Op::Wheel, 1, false, -1},
    {"pinch", Op::Pinch, 5, false, 4},
    {"key", Op::KeyBack, 0, true, -1},
    {"click", Op::Click, 0, true, -1},
    {"shot", Op::Shot, 0, true, -1},
    {"dump", Op::Dump, 0, true, -1},
    {"quit", Op::Quit, 0, false, -1},
    {"close", Op::Close, 0, false, -1},
    {"tap-world", Op::TapWorld, 2, false, -1},
    {"hold-world", Op::HoldWorld, 3, false, 2},
    {"drag-world", Op::DragWorld, 5, false, 4},
    {"drop", Op::Drop, 0, true, -1},
    {"press", Op::Press, 2, false, -1},
    {"press-world", Op::PressWorld, 2, false, -1},
    {"move", Op::Move, 3, false, 2},
    {"move-world", Op::MoveWorld, 3, false, 2},
    {"release", Op::Release, 0, false, -1},
    {"until", Op::Until, 0, true, -1},
};

// Dropping '\r' lets files with Windows line endings parse.
std::string_view trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t b = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > b) out.push_back(s.substr(b, i - b));
  }
  return out;
}

// No script needs more: larger numbers would overflow the frame counts and the float
// coordinates they become.
constexpr double kLargestNumber = 1e6;

// The whole word must be used up, so 12px is refused; from_chars also accepts inf and nan, hence
// the finite check.
bool to_number(std::string_view w, double& out) {
  const char* end = w.data() + w.size();
  auto [p, ec] = std::from_chars(w.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

// GCC 12 warns falsely (-Wrestrict) about chains of operator+ on strings; append() is clean.
std::string quoted(std::string_view s) {
  return std::string("\"").append(s).append("\"");
}

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// text must be trimmed and not empty: w[0] is read unchecked, and the argument is cut off by the
// length of the first word.
Result<Command> parse_line(std::string_view text, int line) {
  const auto w = words(text);
  const Syntax* syntax = nullptr;
  for (const auto& s : kSyntax)
    if (s.word == w[0]) syntax = &s;
  if (!syntax) return fail(error_at(line, std::string("unknown command ").append(quoted(w[0]))));

  Command c;
  c.op = syntax->op;
  c.line = line;
  const std::string word(syntax->word);
  if (syntax->takes_text) {
    // Taken from the line and not from w, so blanks inside a path or file name survive.
    c.text = std::string(trim(text.substr(w[0].size())));
    if (c.text.empty()) return fail(error_at(line, word + " needs an argument"));
  } else if (int(w.size()) - 1 != syntax->numbers) {
    return fail(error_at(line, word + " takes " + std::to_string(syntax->numbers) +
                                   " number(s), got " + std::to_string(w.size() - 1)));
  }
  for (int i = 0; i < syntax->numbers; ++i) {
    double v = 0;
    if (!to_number(w[i + 1], v))
      return fail(error_at(line, quoted(w[i + 1]).append(" is not a number")));
    // At the limit, 1e6 seconds at 60 frames each is 60,000,000 frames, which fits an int.
    if (std::abs(v) > kLargestNumber)
      return fail(error_at(line, quoted(w[i + 1]).append(" is out of range")));
    c.args.push_back(v);
  }
  if (syntax->duration_arg >= 0 && c.args[syntax->duration_arg] < 0)
    return fail(error_at(line, "a duration cannot be negative"));
  switch (c.op) {
    case Op::Frames:
      // The runner casts this to int, which would turn 2.5 into 2 unnoticed.
      if (c.args[0] < 0 || c.args[0] != std::floor(c.args[0]))
        return fail(error_at(line, "frames takes a whole number of at least 0"));
      break;
    case Op::KeyBack:
      if (c.text == "back" || c.text == "escape") break;  // Escape is the back key
      if (const auto key = key_named(c.text)) {
        c.op = Op::Key;
        // The key travels as a double in args, and the runner casts it back to int.
        c.args.push_back(static_cast<double>(*key));
        break;
      }
      return fail(error_at(line, std::string("unknown key ").append(quoted(c.text))));
    case Op::Shot:
      if (!ends_with(c.text, ".png")) return fail(error_at(line, "shot writes a .png file"));
      break;
    case Op::Dump:
      if (!ends_with(c.text, ".json")) return fail(error_at(line, "dump writes a .json file"));
      break;
    default:
      break;
  }
  return c;
}

}  // namespace

std::string error_at(int line, std::string_view message) {
  return "script:" + std::to_string(line) + ": " + std::string(message);
}

Result<std::vector<Command>> parse(std::string_view source) {
  std::vector<Command> out;
  int line = 0;
  std::size_t pos = 0;
  // The <= runs one last pass when the source ends in a newline; its text is empty and skipped.
  // Otherwise pos ends at size + 1, which stops the loop.
  while (pos <= source.size()) {
    std::size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    // Counted before the skip below, so blank and comment lines keep later numbers right.
    ++line;
    const auto text = trim(source.substr(pos, end - pos));
    pos = end + 1;
    if (text.empty() || text[0] == '#') continue;
    auto c = parse_line(text, line);
    if (!c) return c.error();
    out.push_back(std::move(c.value()));
  }
  return out;
}

}  // namespace engine::script
