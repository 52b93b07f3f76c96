// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// Why an operation failed, in words fit for a message to the user or the log.
struct Error {
  std::string message;
};

// The outcome of an I/O operation: a value or an Error. std::expected is C++23.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}      // NOLINT: implicit by design
  Result(Error error) : v_(std::move(error)) {}  // NOLINT
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  T* operator->() { return &value(); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), ok_(false) {}  // NOLINT
  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const Error& error() const { return error_; }

 private:
  Error error_;
  bool ok_ = true;
};

inline Error fail(std::string message) {
  return Error{std::move(message)};
}

}  // namespace engine

namespace engine::detail {

// The value of a Result that TRY or MUST found ok (nothing for Result<void>).
template <typename T>
T result_value(Result<T>&& result) {
  return std::move(result.value());
}
template <typename T>
T result_value(const Result<T>& result) {
  return result.value();
}
inline void result_value(const Result<void>&) {}
inline void result_value(Result<void>&&) {}

[[noreturn]] inline void must_failed(const char* expr, const char* file, int line,
                                     const Error& error) {
  std::fprintf(stderr, "%s:%d: %s failed: %s\n", file, line, expr, error.message.c_str());
  std::abort();
}

}  // namespace engine::detail

// TRY(expr): returns the error of a failed Result from the enclosing function; otherwise the
// expression's value is what TRY yields (`auto bytes = TRY(read(path));`). Both are GNU
// statement expressions, which GCC and Clang build.
#define TRY(expr)                                                                     \
  ({                                                                                  \
    auto&& try_result_ = (expr);                                                      \
    if (!try_result_.ok()) return try_result_.error();                                \
    ::engine::detail::result_value(std::forward<decltype(try_result_)>(try_result_)); \
  })

// MUST(expr): a Result that cannot fail unless the program itself is wrong. A failure says
// what failed, where and why on stderr and aborts; otherwise MUST yields the value.
#define MUST(expr)                                                                      \
  ({                                                                                    \
    auto&& must_result_ = (expr);                                                       \
    if (!must_result_.ok())                                                             \
      ::engine::detail::must_failed(#expr, __FILE__, __LINE__, must_result_.error());   \
    ::engine::detail::result_value(std::forward<decltype(must_result_)>(must_result_)); \
  })
