// What a workspace used of its monthly AI extractions, as the server counted them.
#pragma once

#include <cstdint>
#include <string>

namespace quorla::domain {

// `month` is the month the counts belong to, "YYYY-MM" of the Gregorian calendar at UTC; the
// counts are the extractions from text and from photos or files in that month.
struct WorkspaceAIExtractionUsage {
    std::string month;
    std::int64_t textMonthlyCount = 0;
    std::int64_t imageMonthlyCount = 0;

    bool operator==(const WorkspaceAIExtractionUsage&) const = default;
};

}  // namespace quorla::domain
