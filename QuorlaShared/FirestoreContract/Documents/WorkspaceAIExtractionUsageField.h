// The workspace document's "aiExtractionUsage": the month the server last counted AI extractions
// for and its counts, beside the monthly limits of "limits".
#pragma once

#include <optional>
#include <string_view>

#include "Domain/Workspace/WorkspaceAIExtractionUsage.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore {

inline constexpr std::string_view kWorkspaceAIExtractionUsageKey = "aiExtractionUsage";

// A map of "month" (text) and the counts "textMonthlyCount" and "imageMonthlyCount" (an integer,
// or a double passing the whole-number rule, 0 to 2^53-1; an absent count is 0). Absent, not a
// map, or any of its values against these rules reads as none, which counts as nothing used; the
// rest of the document never fails on it.
[[nodiscard]] std::optional<domain::WorkspaceAIExtractionUsage> readWorkspaceAIExtractionUsageField(
    const FirestoreValue* value);

// "month", "textMonthlyCount", "imageMonthlyCount", the counts as integers.
[[nodiscard]] FirestoreMap workspaceAIExtractionUsageFieldValue(
    const domain::WorkspaceAIExtractionUsage& usage);

}  // namespace quorla::firestore
