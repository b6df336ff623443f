/*
 * Turns the stored usage map into the domain value and back. The reader yields a value when the
 * month is text and both counts pass, so one bad entry drops the whole usage and never just part
 * of it. Both counts go through one helper, which tells an absent count from a malformed one.
 */
#include "FirestoreContract/Documents/WorkspaceAIExtractionUsageField.h"

#include <cstdint>
#include <string>
#include <variant>

#include "Domain/Core/NumberChecks.h"

namespace quorla::firestore {
namespace {

// Absent is 0; none for a value that is no whole count.
std::optional<std::int64_t> countOf(const FirestoreValue* value) {
    if (value == nullptr) {
        return 0;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&value->storage)) {
        // Both ends are allowed: 0 and 2^53-1 pass, while -1 and 2^53 give none.
        if (*integer < 0 || *integer > domain::kMaximumSafeInteger) {
            return std::nullopt;
        }
        return *integer;
    }
    if (const auto* number = std::get_if<double>(&value->storage)) {
        // 12.0 reads as 12 and 12.5 gives none. The check has to precede the cast, since
        // converting a double that does not fit the integer type is undefined.
        if (!domain::isIntegralWithin(*number, 0, domain::kMaximumSafeInteger)) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(*number);
    }
    return std::nullopt;
}

}  // namespace

std::optional<domain::WorkspaceAIExtractionUsage> readWorkspaceAIExtractionUsageField(
    const FirestoreValue* value) {
    const auto* map = value != nullptr ? std::get_if<FirestoreMap>(&value->storage) : nullptr;
    if (map == nullptr) {
        return std::nullopt;
    }
    const FirestoreValue* month = map->find("month");
    const auto* monthText = month != nullptr ? std::get_if<std::string>(&month->storage) : nullptr;
    const auto text = countOf(map->find("textMonthlyCount"));
    const auto images = countOf(map->find("imageMonthlyCount"));
    // A map holding just a month passes with counts 0 and 0, because the helper has already turned
    // the absent counts into 0.
    if (monthText == nullptr || !text || !images) {
        return std::nullopt;
    }
    return domain::WorkspaceAIExtractionUsage{
        .month = *monthText, .textMonthlyCount = *text, .imageMonthlyCount = *images};
}

FirestoreMap workspaceAIExtractionUsageFieldValue(const domain::WorkspaceAIExtractionUsage& usage) {
    return FirestoreMap{
        {"month", FirestoreValue{usage.month}},
        {"textMonthlyCount", FirestoreValue{usage.textMonthlyCount}},
        {"imageMonthlyCount", FirestoreValue{usage.imageMonthlyCount}},
    };
}

}  // namespace quorla::firestore
