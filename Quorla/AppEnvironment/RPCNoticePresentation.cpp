/*
 * Shows RPC errors through the notice store and keeps the id of the one that belongs to the
 * signed-in account, so that an invalidation dismisses that notice and no other.
 */
#include "Quorla/AppEnvironment/RPCNoticePresentation.h"

namespace quorla::app {

RPCNoticePresentation::RPCNoticePresentation(
    ui::NoticeStore* notices, std::function<l10n::AppLocale()> locale,
    std::function<std::optional<std::string>()> currentUserID)
    : notices_(notices), locale_(std::move(locale)), currentUserID_(std::move(currentUserID)) {}

void RPCNoticePresentation::onNotice(const app_logic::RPCErrorNotice& notice) {
    if (!notices_) {
        return;
    }
    const bool signedIn = currentUserID_().has_value();
    notices_->showRPCError(notice, locale_());
    // The id is read back from the store after showing. With notice 7 active and a user signed in,
    // 7 is kept; signed out, or with nothing active, an earlier id is cleared.
    const std::optional<ui::AppNotice> active = notices_->activeNotice();
    accountNoticeID_ = signedIn && active ? std::optional(active->id) : std::nullopt;
}

void RPCNoticePresentation::onInvalidate() {
    if (accountNoticeID_ && notices_) {
        notices_->dismiss(accountNoticeID_);
    }
    accountNoticeID_.reset();
}

void RPCNoticePresentation::showLaunchError(const app_logic::RPCErrorNotice& notice) {
    if (notices_) {
        notices_->showRPCError(notice, locale_());
    }
    // Forgotten even when the store is gone, so a later onInvalidate() leaves the launch error
    // alone.
    accountNoticeID_.reset();
}

}  // namespace quorla::app
