// How a refused AI extraction ends for the user.
#pragma once

#include <string>
#include <variant>

namespace taskapp::v1 {
class ExtractTaskCandidatesRejected;
}

namespace quorla::rpc_contract {

// The account has used up its AI extractions.
struct AIExtractionLimitExceeded {
    bool operator==(const AIExtractionLimitExceeded&) const = default;
};

// The anonymous account must be linked first.
struct AIExtractionAccountLinkRequired {
    bool operator==(const AIExtractionAccountLinkRequired&) const = default;
};

// Refused with the server's text for the user, never empty.
struct AIExtractionRejected {
    std::string message;

    bool operator==(const AIExtractionRejected&) const = default;
};

// Refused without a text to show.
struct AIExtractionFailed {
    bool operator==(const AIExtractionFailed&) const = default;
};

using AIExtractionRejection =
    std::variant<AIExtractionLimitExceeded, AIExtractionAccountLinkRequired, AIExtractionRejected,
                 AIExtractionFailed>;

// Reason 3 is the limit and 6 the link request, whatever the text; every other reason, 0 and
// unlisted numbers included, is a rejection with the message when it is not empty, else a
// failure. The text is the outcome's own: it is not a server message for the notice policy.
[[nodiscard]] AIExtractionRejection readExtractTaskCandidatesRejection(
    const taskapp::v1::ExtractTaskCandidatesRejected& rejected);

}  // namespace quorla::rpc_contract
