/*
 * Maps a notification interaction onto the product event with the matching action and result and
 * hands it to the reporter. track() waits for nothing, so its task carries no outcome of the
 * reporting.
 */
#include "AppComposition/Analytics/ProductNotificationAnalytics.h"

#include <utility>

namespace quorla::app_composition {
namespace {

using InteractionAction = app_logic::NotificationAnalyticsEvent::Action;
using InteractionResult = app_logic::NotificationAnalyticsEvent::Result;

// The switch has no default, so a compiler can warn about an enumerator left out; one that is not
// named here comes out as opened.
app_logic::ProductNotificationAction productAction(InteractionAction action) {
    switch (action) {
        case InteractionAction::permissionPrompted:
            return app_logic::ProductNotificationAction::permissionPrompted;
        case InteractionAction::opened:
            break;
    }
    return app_logic::ProductNotificationAction::opened;
}

// Same shape with failed as the fallback: denied stays denied, while a value not named here is
// reported as failed.
app_logic::ProductNotificationResult productResult(InteractionResult result) {
    switch (result) {
        case InteractionResult::allowed:
            return app_logic::ProductNotificationResult::allowed;
        case InteractionResult::denied:
            return app_logic::ProductNotificationResult::denied;
        case InteractionResult::succeeded:
            return app_logic::ProductNotificationResult::succeeded;
        case InteractionResult::failed:
            break;
    }
    return app_logic::ProductNotificationResult::failed;
}

}  // namespace

ProductNotificationAnalytics::ProductNotificationAnalytics(
    std::shared_ptr<app_logic::ProductAnalyticsReporting> reporter)
    : reporter_(std::move(reporter)) {}

QCoro::Task<void> ProductNotificationAnalytics::track(app_logic::NotificationAnalyticsEvent event) {
    reporter_->report({app_logic::ProductEvent::NotificationInteraction{
        .action = productAction(event.action), .result = productResult(event.result)}});
    // Nothing is awaited above; this statement is what makes the function a coroutine.
    co_return;
}

}  // namespace quorla::app_composition
