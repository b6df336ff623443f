// Order keys between arbitrary bounds: whatever the neighbours and suffix hold, a key is either
// refused or made strictly between the bounds, from the midpoint characters, "~" and the suffix.
//
// Input: lines "lower", "upper" and "suffix"; an empty bound line stands for no bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "Domain/List/ListLogic.h"
#include "Domain/List/OrderKeyText.h"
#include "Domain/Text/UnicodeText.h"

namespace {

// The next line of `rest`, which moves past it; the whole rest when it holds no line break.
std::string_view takeLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

std::optional<quorla::domain::OrderKey> boundOf(std::string_view line) {
    if (line.empty()) {
        return std::nullopt;
    }
    return quorla::domain::ListLogic::createOrderKey(std::string(line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla::domain;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const auto lower = boundOf(takeLine(rest));
    const auto upper = boundOf(takeLine(rest));
    const std::string_view suffix = rest;

    const auto key = ListLogic::createFractionalOrderKey(lower, upper, suffix);
    if (!key) {
        return 0;
    }
    if ((lower && !utf16CodeUnitsPrecede(lower->value, key->value)) ||
        (upper && !utf16CodeUnitsPrecede(key->value, upper->value))) {
        std::abort();
    }
    const std::string made = std::string("~").append(suffix);
    if (!key->value.ends_with(made) ||
        hasInvalidOrderCharacter(key->value.substr(0, key->value.size() - made.size()))) {
        std::abort();
    }
    return 0;
}
