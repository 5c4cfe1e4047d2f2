// The error classes of the calculation core. Every failure of the core is one of these
// exceptions, each carrying a fixed English message; nothing is returned as an error code.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace korvessa {

// Base of every error the program raises; carries the message text shown to the user.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// A text that is not a number.
// Example: EConvertError("abc").Message() == "'abc' is not a valid floating point value".
class EConvertError : public Exception {
  public:
    explicit EConvertError(std::string_view text);
};

// Base of the floating-point errors.
class EMathError : public Exception {
  public:
    using Exception::Exception;
};

// A value too large for the double it is stored into: "Floating point overflow".
class EOverflow : public EMathError {
  public:
    EOverflow();
};

// The text of an error box for a message: a full stop is appended when the message is not
// empty and its last byte has a code above that of '.' (0x2E).
// Examples: "Floating point overflow" -> "Floating point overflow."; "Done." and "Oops!" and
// "" stay as they are.
std::string TextForErrorDisplay(std::string_view message);

}  // namespace korvessa
