/*
 * Turns posts into numbered notices tagged with the store's source id and hands them to the slot,
 * which decides when they appear. The store starts on a slot of its own and can later move to a
 * shared one, taking a pending notice along. It forwards the current slot's state changes as its
 * own signal, so the connection has to be renewed with each move.
 */
#include "UI/Notices/NoticeStore.h"

#include <utility>
#include <variant>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

namespace quorla::ui {

namespace {

// The process's notice counter, touched on the main thread only, never reset.
std::uint64_t lastNoticeID = 0;

// An empty server message would give a blank notice, so it falls back to the generic failure text.
std::string rpcErrorMessage(const app_logic::RPCErrorNotice& notice, l10n::AppLocale locale) {
    if (const auto* server = std::get_if<app_logic::RPCServerMessageNotice>(&notice)) {
        if (!server->message.empty()) {
            return server->message;
        }
        return l10n::WorkspaceSharing::failed(locale);
    }
    const auto& failure = std::get<app_logic::RPCFailure>(notice);
    if (std::holds_alternative<app_logic::RPCFailure::Offline>(failure.reason())) {
        return l10n::WorkspaceSharing::networkFailed(locale);
    }
    return l10n::WorkspaceSharing::failed(locale);
}

}  // namespace

NoticeStore::NoticeStore(std::shared_ptr<NoticeClock> clock, std::function<void()> errorFeedback,
                         std::shared_ptr<AccessibilityAnnouncer> announcer, QObject* parent)
    : QObject(parent),
      sourceID_(QUuid::createUuid()),
      slot_(std::make_shared<NoticeSlot>(std::move(clock))),
      errorFeedback_(std::move(errorFeedback)),
      onAnnouncement_([announcer = std::move(announcer)](const std::string& message) {
          announcer->announce(message);
      }) {
    followSlot();
}

// Nothing is dismissed here: a slot that others still share goes on showing this store's notice
// until it ends.
NoticeStore::~NoticeStore() = default;

std::optional<AppNotice> NoticeStore::activeNotice() const {
    if (const auto* displaying = std::get_if<NoticeDisplaying>(&slot_->state())) {
        return displaying->current.notice;
    }
    return std::nullopt;
}

void NoticeStore::setOnAnnouncement(std::function<void(const std::string&)> action) {
    onAnnouncement_ = std::move(action);
}

void NoticeStore::show(std::string message, std::string dismissLabel, NoticeTone tone,
                       double durationMilliseconds, std::string accessibilityIdentifier) {
    const std::uint64_t id = ++lastNoticeID;
    slot_->schedule(ScheduledNotice{
        .notice = AppNotice{.id = id,
                            .message = std::move(message),
                            .dismissLabel = std::move(dismissLabel),
                            .tone = tone,
                            .accessibilityIdentifier = std::move(accessibilityIdentifier)},
        .duration = durationMilliseconds,
        .sourceID = sourceID_});
    if (tone == NoticeTone::error) {
        // Called without a check, so the constructor needs a callable; an empty std::function
        // would throw std::bad_function_call.
        errorFeedback_();
    }
}

void NoticeStore::dismiss(std::optional<std::uint64_t> id) {
    slot_->dismiss(id, sourceID_);
}

void NoticeStore::showRPCError(const app_logic::RPCErrorNotice& notice, l10n::AppLocale locale) {
    show(rpcErrorMessage(notice, locale), l10n::AppShell::Support::dismissLabel(locale),
         NoticeTone::error, kRPCErrorDurationMilliseconds, kRPCErrorAccessibilityIdentifier);
}

void NoticeStore::moveToSlot(std::shared_ptr<NoticeSlot> slot) {
    if (slot == slot_) {
        return;
    }
    // Read before the dismissal below, which would drop a waiting notice. A notice already leaving
    // is not carried.
    std::optional<ScheduledNotice> carried;
    if (const auto* displaying = std::get_if<NoticeDisplaying>(&slot_->state())) {
        carried = displaying->current;
    } else if (const auto* exiting = std::get_if<NoticeExiting>(&slot_->state())) {
        carried = exiting->next;
    }
    slot_->dismiss(std::nullopt, std::nullopt);
    // Releases the old slot; if this store was its last owner, the slot is destroyed and its
    // running exit cancelled.
    slot_ = std::move(slot);
    followSlot();
    Q_EMIT slotChanged();
    Q_EMIT activeNoticeChanged();
    // Ids grow with each post, so the newer notice wins: a carried 5 displaces a 3 in the new slot
    // but is dropped if that slot holds 7. On an idle slot the carried notice gets its full
    // duration again.
    if (carried && slot_->latestNoticeID() < carried->notice.id) {
        slot_->schedule(std::move(*carried));
    }
}

void NoticeStore::followSlot() {
    // Otherwise changes of the old slot would still be reported as this store's. The first call,
    // from the constructor, passes an empty connection, which Qt ignores.
    disconnect(slotStateConnection_);
    slotStateConnection_ =
        connect(slot_.get(), &NoticeSlot::stateChanged, this, &NoticeStore::activeNoticeChanged);
}

}  // namespace quorla::ui
