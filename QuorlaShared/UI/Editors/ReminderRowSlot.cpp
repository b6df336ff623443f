/*
 * Holds at most one row model and brings it in line on every follow: made, updated or dropped,
 * with the offsets it writes passed on to the callback.
 */
#include "UI/Editors/ReminderRowSlot.h"

#include <utility>

namespace quorla::ui {

ReminderRowSlot::ReminderRowSlot(QObject* owner, std::int64_t maximum,
                                 std::function<void(const Offsets&)> onWritten)
    : owner_(owner), maximum_(maximum), onWritten_(std::move(onWritten)) {}

bool ReminderRowSlot::follow(bool shown, const Offsets& offsets, l10n::AppLocale locale) {
    bool changed = false;
    if (shown && row_ == nullptr) {
        row_ = new TaskScheduleReminderRowModel(owner_);
        row_->setMaximum(maximum_);
        // The lambda captures this slot, so the slot must stay at its address and live as long as
        // the row can emit.
        QObject::connect(row_, &TaskScheduleReminderRowModel::offsetsWritten, owner_,
                         [this](const Offsets& written) { onWritten_(written); });
        changed = true;
    } else if (!shown && row_ != nullptr) {
        // QML may still be bound to it until the event loop runs.
        row_->deleteLater();
        row_ = nullptr;
        changed = true;
    }
    // Runs for a row that was already there too, so a follow without a change of visibility still
    // updates locale and offsets.
    if (row_ != nullptr) {
        row_->setLocale(locale);
        row_->setOffsets(offsets);
    }
    return changed;
}

}  // namespace quorla::ui
