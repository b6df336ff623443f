/*
 * Keeps the callback behind a shared pointer, which gives copies an identity to compare;
 * std::function has no such comparison.
 */
#include "UI/Navigation/SupportNavigationAction.h"

#include <utility>

namespace quorla::ui {

SupportNavigationAction::SupportNavigationAction(Perform perform)
    : perform_(std::make_shared<const Perform>(std::move(perform))) {}

void SupportNavigationAction::perform(app_logic::RouteSupportSource source) const {
    // The pointer is null in a default-made action, and the function it holds may itself be empty;
    // calling that would throw.
    if (perform_ && *perform_) {
        (*perform_)(source);
    }
}

}  // namespace quorla::ui
