/*
 * Translates the server's rejection into the failure's own reason and gives each reason a fixed
 * name. Both steps are visitors over a variant, so an alternative that no overload accepts stops
 * the build instead of passing unnoticed.
 */
#include "AppLogic/AIExtraction/AIExtractionFailure.h"

namespace quorla::app_logic {
namespace {

struct AIExtractionFailureName {
    const char* operator()(const AIExtractionFailure::Rejected&) const { return "rejected"; }
    const char* operator()(const AIExtractionFailure::AccountLinkRequired&) const {
        return "accountLinkRequired";
    }
    const char* operator()(const AIExtractionFailure::LimitExceeded&) const {
        return "limitExceeded";
    }
    const char* operator()(const AIExtractionFailure::Failed&) const { return "failed"; }
};

struct AIRejectionFailure {
    // Each overload returns the common Reason rather than its own case, because std::visit needs
    // one return type for all alternatives.
    AIExtractionFailure::Reason operator()(const rpc_contract::AIExtractionLimitExceeded&) const {
        return AIExtractionFailure::LimitExceeded{};
    }
    AIExtractionFailure::Reason operator()(
        const rpc_contract::AIExtractionAccountLinkRequired&) const {
        return AIExtractionFailure::AccountLinkRequired{};
    }
    AIExtractionFailure::Reason operator()(
        const rpc_contract::AIExtractionRejected& rejected) const {
        // The one case that carries data: the message is copied, so the failure may outlive the
        // rejection.
        return AIExtractionFailure::Rejected{rejected.message};
    }
    AIExtractionFailure::Reason operator()(const rpc_contract::AIExtractionFailed&) const {
        return AIExtractionFailure::Failed{};
    }
};

}  // namespace

const char* AIExtractionFailure::what() const noexcept {
    return std::visit(AIExtractionFailureName{}, reason_);
}

AIExtractionFailure aiExtractionFailure(const rpc_contract::AIExtractionRejection& rejection) {
    return AIExtractionFailure(std::visit(AIRejectionFailure{}, rejection));
}

}  // namespace quorla::app_logic
