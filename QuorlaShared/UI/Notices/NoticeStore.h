// What screens and stores post their notices through: ids, the posting store's source, error
// feedback, the displayed notice, and the move onto a window's shared slot.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QMetaObject>
#include <QObject>
#include <QUuid>

#include "AppLogic/RPCPolicy/RPCErrorNotice.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Notices/AccessibilityAnnouncer.h"
#include "UI/Notices/AppNotice.h"
#include "UI/Notices/NoticeClock.h"
#include "UI/Notices/NoticeSlot.h"
#include "UI/Notices/NoticeTone.h"

namespace quorla::ui {

// Main thread only. Ids come from one counter for the whole process: the first notice is 1 and
// every later one is larger, whichever store posts it. `slotChanged` fires only when the slot is
// replaced; `activeNoticeChanged` on every state assignment of the slot and on a slot change.
class NoticeStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(quorla::ui::NoticeSlot* slot READ slot NOTIFY slotChanged)
    Q_PROPERTY(std::optional<quorla::ui::AppNotice> activeNotice READ activeNotice NOTIFY
                   activeNoticeChanged)

public:
    // The milliseconds an RPC error notice stays.
    static constexpr double kRPCErrorDurationMilliseconds = 4000;
    static constexpr char kRPCErrorAccessibilityIdentifier[] = "app-shell-task-list-notice";

    // A new random `sourceID`, a new idle slot on `clock`, and `onAnnouncement` announcing through
    // `announcer`. `errorFeedback` runs after every error notice posted.
    NoticeStore(std::shared_ptr<NoticeClock> clock, std::function<void()> errorFeedback,
                std::shared_ptr<AccessibilityAnnouncer> announcer, QObject* parent = nullptr);
    ~NoticeStore() override;

    [[nodiscard]] const QUuid& sourceID() const { return sourceID_; }
    [[nodiscard]] NoticeSlot* slot() const { return slot_.get(); }
    [[nodiscard]] const std::shared_ptr<NoticeSlot>& sharedSlot() const { return slot_; }

    // The notice the slot displays now, whichever store posted it; none while idle or exiting.
    [[nodiscard]] std::optional<AppNotice> activeNotice() const;

    // Never called by the store: the presenter that adopts the store calls it with the message of
    // each of this store's notices that it newly displays.
    [[nodiscard]] const std::function<void(const std::string&)>& onAnnouncement() const {
        return onAnnouncement_;
    }
    void setOnAnnouncement(std::function<void(const std::string&)> action);

    // Posts a notice with the next id, then runs `errorFeedback` when the tone is error, also for a
    // notice that only waits or is later replaced.
    void show(std::string message, std::string dismissLabel, NoticeTone tone,
              double durationMilliseconds, std::string accessibilityIdentifier);

    // Ends this store's notice with `id`, or without an id this store's displayed or waiting
    // notice. Notices of other stores sharing the slot are untouched.
    void dismiss(std::optional<std::uint64_t> id);

    // Posts an error notice for `notice`: a server's non-empty text as it is (spaces only too),
    // the network text when offline, the generic failure text otherwise.
    void showRPCError(const app_logic::RPCErrorNotice& notice, l10n::AppLocale locale);

    // Clears the current slot and moves to `slot`, carrying the displayed (or, during an exit, the
    // waiting) notice over unchanged unless `slot` already holds that id or a larger one. Moving
    // to the current slot changes nothing.
    void moveToSlot(std::shared_ptr<NoticeSlot> slot);

Q_SIGNALS:
    void slotChanged();
    void activeNoticeChanged();

private:
    void followSlot();

    QUuid sourceID_;
    std::shared_ptr<NoticeSlot> slot_;
    std::function<void()> errorFeedback_;
    std::function<void(const std::string&)> onAnnouncement_;
    QMetaObject::Connection slotStateConnection_;
};

}  // namespace quorla::ui
