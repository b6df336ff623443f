// Percent-encoding of the variable part some identifier builders append.
#pragma once

#include <string>
#include <string_view>

namespace quorla::ui {

// `component`'s UTF-8 bytes with ASCII letters, digits and "-_.!~*'()" kept and every other byte
// written as "%" and two upper-case hexadecimal digits; ill-formed UTF-8 is encoded byte by byte.
[[nodiscard]] std::string encodeIdentifierComponent(std::string_view component);

}  // namespace quorla::ui
