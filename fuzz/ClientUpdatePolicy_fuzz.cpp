// Stored update policies and the versions they name: a stored record either reads as no policy, or
// as one whose version parses and whose store link is https with a host, and whose own record
// reads back to the same policy (normalising twice changes nothing); versions compare as a total
// order that agrees with their equality.
//
// Input: one byte choosing the reader (even: a stored record, odd: two versions), then the text;
// the two versions are split at the first line break.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "AppLogic/ClientUpdate/PersistentClientUpdatePolicy.h"
#include "AppLogic/Config/AppSemanticVersion.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkRecord(std::string_view text) {
    const auto policy = PersistentClientUpdatePolicy::parse(text);
    if (!policy) {
        return;
    }
    require(AppSemanticVersion::parse(policy->minimumSupportedAppVersion).has_value());
    require(policy->storeUrl.starts_with("https://") && policy->storeUrl.size() > 8);
    const std::string own = nlohmann::json{
        {"minimumSupportedAppVersion", policy->minimumSupportedAppVersion},
        {"storeUrl", policy->storeUrl},
        {"version", 1}}.dump();
    require(PersistentClientUpdatePolicy::parse(own) == policy);
}

void checkVersions(std::string_view text) {
    const auto lineBreak = text.find('\n');
    const auto first = AppSemanticVersion::parse(text.substr(0, lineBreak));
    if (!first) {
        return;
    }
    require(first->numbers.size() == 3 && first->compare(*first) == 0);
    if (lineBreak == std::string_view::npos) {
        return;
    }
    const auto second = AppSemanticVersion::parse(text.substr(lineBreak + 1));
    if (!second) {
        return;
    }
    const int order = first->compare(*second);
    require(order >= -1 && order <= 1 && order == -second->compare(*first));
    require((order == 0) == (*first == *second));
}

}  // namespace
}  // namespace quorla::app_logic

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        quorla::app_logic::checkRecord(text);
    } else {
        quorla::app_logic::checkVersions(text);
    }
    return 0;
}
