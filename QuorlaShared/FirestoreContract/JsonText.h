// The exact text of JSON numbers and string literals that every exact-text JSON format of the
// system writes: the document value JSON, the tagged raw documents and the canonical columns.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::firestore {

// Appends the shortest text that reads back as `value`. Both zeros give "0"; 1e-4 <= |value| <=
// 2^54 is plain decimal, so whole numbers there are plain digits ("100", never "100.0" or "1e+02")
// and fractions read "0.0001" or "2.5"; smaller and larger magnitudes use exponent form ("1e-05",
// "3.602879701896397e+16"). Precondition: `value` is finite.
void appendJsonNumber(std::string& out, double value);

// How a string literal writes "/": as itself, or as "\/" (the form some peers' writers use, which
// our messages to them match byte for byte).
enum class JsonSlash { plain, escaped };

// Appends a quoted JSON string literal: quote and backslash escaped, U+0000 to U+001F escaped
// (\b \f \n \r \t, otherwise \u00xx), "/" as `slash` asks and every other character written as
// itself. Ill-formed UTF-8 is written as U+FFFD, so the literal is always valid JSON.
void appendJsonStringLiteral(std::string& out, std::string_view utf8,
                             JsonSlash slash = JsonSlash::plain);

// The bytes `appendJsonStringLiteral` appends for `utf8` and `slash`, counted without writing them.
[[nodiscard]] std::size_t jsonStringLiteralSize(std::string_view utf8,
                                                JsonSlash slash = JsonSlash::plain);

// Decodes the text between the quotes of a string literal; none when the literal is not valid
// JSON: an unknown escape, a raw control character, an unpaired surrogate or ill-formed UTF-8.
[[nodiscard]] std::optional<std::string> decodeJsonStringBody(std::string_view body);

}  // namespace quorla::firestore
