// What the server last published of a workspace beside the workspace itself: the bytes its
// attachments use, its resolved limits and what it used of its monthly AI extractions, kept with
// the workspace row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Workspace/WorkspaceAIExtractionUsage.h"
#include "Domain/Workspace/WorkspaceLimits.h"

namespace quorla::local_db {

struct LocalWorkspaceFigures {
    std::int64_t attachmentBytesUsed = 0;
    domain::WorkspaceLimits limits;
    std::optional<domain::WorkspaceAIExtractionUsage> aiExtractionUsage{};

    bool operator==(const LocalWorkspaceFigures&) const = default;
};

// The limits as the row's text: a JSON object in key order, an integer per finite value and null
// per unlimited one ("{}" for none).
[[nodiscard]] std::string workspaceLimitsText(const domain::WorkspaceLimits& limits);
// Reads that text back; throws the JSON library's error for anything else (an object whose
// values are not integers or null included).
[[nodiscard]] domain::WorkspaceLimits workspaceLimitsOfText(const std::string& text);

// The usage as the row's text: {"month", "textMonthlyCount", "imageMonthlyCount"}.
[[nodiscard]] std::string workspaceAIExtractionUsageText(
    const domain::WorkspaceAIExtractionUsage& usage);
// Reads that text back; throws the JSON library's error for anything else (a count that is no
// integer included).
[[nodiscard]] domain::WorkspaceAIExtractionUsage workspaceAIExtractionUsageOfText(
    const std::string& text);

// {"attachmentBytesUsed", "limits"}, then "aiExtractionUsage" when there is one; reading takes a
// missing key as 0, no limits or no usage.
void to_json(nlohmann::ordered_json& json, const LocalWorkspaceFigures& figures);
void from_json(const nlohmann::ordered_json& json, LocalWorkspaceFigures& figures);

}  // namespace quorla::local_db
