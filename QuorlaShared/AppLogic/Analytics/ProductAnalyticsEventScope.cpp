/*
 * Ties analytics events to one user until invalidated.
 */
#include "AppLogic/Analytics/ProductAnalyticsEventScope.h"

#include <utility>

namespace quorla::app_logic {

ProductAnalyticsEventScope::ProductAnalyticsEventScope(std::string userID)
    : userID_(std::move(userID)) {}

bool ProductAnalyticsEventScope::permits(const ProductAnalyticsContext& context) const {
    // A context without a user never matches, not even an empty userID_.
    return isActive_ && context.firebaseUserID == userID_;
}

}  // namespace quorla::app_logic
