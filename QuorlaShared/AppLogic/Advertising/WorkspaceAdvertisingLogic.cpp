/*
 * Joins the earlier mark with a strict comparison: a count of 30 leaves a workspace unmarked, 31
 * marks it, and being ad-free hides the ads without clearing the mark.
 */
#include "AppLogic/Advertising/WorkspaceAdvertisingLogic.h"

namespace quorla::app_logic::WorkspaceAdvertisingLogic {

WorkspaceAdvertisingDecision evaluate(std::int64_t currentCount, bool thresholdExceeded,
                                      bool hasAdFree) {
    const bool exceeded = thresholdExceeded || currentCount > kThresholdCount;
    return {.thresholdExceeded = exceeded, .shouldShowAds = exceeded && !hasAdFree};
}

}  // namespace quorla::app_logic::WorkspaceAdvertisingLogic
