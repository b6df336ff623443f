// The analytics checks of loosely typed input: an event either becomes a delivery under a
// registered name that validates again to itself, or fails with one of the catalogue's five
// messages; a context either reads back to a context whose own form reads back equal, or fails
// with one of the privacy check's four messages. Neither ever throws.
//
// Input: one byte choosing the check (even: an event {"name", "payload"}, odd: a context), then
// the JSON text; text that is no JSON is skipped.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "AppLogic/Analytics/ProductAnalyticsPIIPolicy.h"
#include "AppLogic/Analytics/ProductEventValidation.h"

namespace quorla::app_logic {
namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool startsWithOneOf(const std::string& text, std::span<const std::string_view> prefixes) {
    return std::ranges::any_of(
        prefixes, [&text](std::string_view prefix) { return text.starts_with(prefix); });
}

void checkEvent(const nlohmann::json& untyped) {
    constexpr std::array<std::string_view, 5> kMessages = {
        "Product Analytics event must have a registered name.",
        "Product Analytics event is not registered: ",
        "Product Analytics event payload is invalid: ",
        "Product Analytics parameter is not allowed: ",
        "Product Analytics parameter has an invalid value: ",
    };
    const auto result = ProductEventValidation::validate(untyped);
    if (!result) {
        const auto& message = result.error().description;
        require(message == kMessages[0] ||
                startsWithOneOf(message, std::span(kMessages).subspan(1)));
        return;
    }
    const auto& names = ProductEventValidation::registeredNames();
    require(std::ranges::find(names, result->name) != names.end());
    require(ProductEventValidation::validate(result->name, result->parameters) == result);
}

void checkContext(const nlohmann::json& untyped) {
    constexpr std::array<std::string_view, 3> kPrefixes = {
        "Product Analytics context parameter is not allowed: ",
        "Product Analytics context parameter is required: ",
        "Product Analytics context parameter is invalid: ",
    };
    const auto context = ProductAnalyticsPIIPolicy::validate(untyped);
    if (!context) {
        const auto& message = context.error().description;
        require(message == "Product Analytics context must be an object." ||
                startsWithOneOf(message, kPrefixes));
        return;
    }
    require(context->validated() == context);
    require(!context->eventParameters().contains("firebase_user_id"));
}

}  // namespace
}  // namespace quorla::app_logic

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto untyped = nlohmann::json::parse(text, nullptr, false);
    if (untyped.is_discarded()) {
        return 0;
    }
    if (data[0] % 2 == 0) {
        quorla::app_logic::checkEvent(untyped);
    } else {
        quorla::app_logic::checkContext(untyped);
    }
    return 0;
}
