#pragma once

#include <string>
#include <string_view>

// Writing JSON text straight into the answer buffer: answers are built once, without an
// intermediate document.
namespace JsonText {

// Appends s as a quoted JSON string. Bytes that are not valid UTF-8 become U+FFFD, so the
// answer always parses.
void appendString(std::string& out, std::string_view s);

// Appends the base64 form of bytes, quoted.
void appendBase64(std::string& out, std::string_view bytes);

// Appends {"error":{"kind":..,"code":..,"sqlstate":..,"message":..}}.
void appendError(std::string& out, std::string_view kind, std::string_view message,
                 unsigned code = 0, std::string_view sqlstate = {});

// The same as a string of its own.
std::string error(std::string_view kind, std::string_view message, unsigned code = 0,
                  std::string_view sqlstate = {});

} // namespace JsonText
