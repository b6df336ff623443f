/*
 * Checks an avatar storage key by peeling off the fixed prefix and testing the text on either side
 * of the next slash with one shared segment rule.
 */
#include "Domain/Workspace/AvatarObjectKeyLogic.h"

#include <algorithm>

#include "Domain/Text/Base64Url.h"

namespace quorla::domain::AvatarObjectKeyLogic {
namespace {

constexpr std::size_t kSegmentLength = 22;

bool isSegment(std::string_view segment) {
    return segment.size() == kSegmentLength && std::ranges::all_of(segment, isBase64UrlDigit);
}

}  // namespace

bool isValid(std::string_view objectKey) {
    constexpr std::string_view kPrefix = "avatars/";
    if (!objectKey.starts_with(kPrefix)) {
        return false;
    }
    const std::string_view rest = objectKey.substr(kPrefix.size());
    // Splits at the first slash after the prefix, so a passing key is 8 + 22 + 1 + 22 = 53
    // characters long.
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    // A further "/" fails the second segment's alphabet check.
    return isSegment(rest.substr(0, slash)) && isSegment(rest.substr(slash + 1));
}

}  // namespace quorla::domain::AvatarObjectKeyLogic
