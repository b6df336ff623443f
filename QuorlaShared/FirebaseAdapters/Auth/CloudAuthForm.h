// Form encoding ("application/x-www-form-urlencoded") of the identity requests' fields.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorla::firebase_adapters {

// `value` with every byte but ASCII letters, digits and "-._~" percent-encoded, so "&", "=",
// "+" and spaces inside a token never split or change a field.
[[nodiscard]] std::string formValue(std::string_view value);

// "name=value" pairs joined by "&", in the given order, each value encoded by formValue.
[[nodiscard]] std::string formEncoded(
    const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace quorla::firebase_adapters
