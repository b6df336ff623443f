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

}  // namespace

const char* AIExtractionFailure::what() const noexcept {
    return std::visit(AIExtractionFailureName{}, reason_);
}

}  // namespace quorla::app_logic
