// The reminder row of an editor, made while the editor shows it and dropped when it hides it, so
// that the row's custom entry starts fresh each time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QObject>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Editors/TaskScheduleReminderRowModel.h"

namespace quorla::ui {

class ReminderRowSlot {
public:
    using Offsets = std::vector<std::int64_t>;

    // The row under `owner`, its writes handed to `onWritten`.
    ReminderRowSlot(QObject* owner, std::int64_t maximum,
                    std::function<void(const Offsets&)> onWritten);

    // Makes or drops the row as `shown` says and gives it the offsets; true when it was made or
    // dropped.
    bool follow(bool shown, const Offsets& offsets, l10n::AppLocale locale);

    // Null while not shown.
    [[nodiscard]] TaskScheduleReminderRowModel* row() const { return row_; }

private:
    QObject* owner_;
    std::int64_t maximum_;
    std::function<void(const Offsets&)> onWritten_;
    TaskScheduleReminderRowModel* row_ = nullptr;
};

}  // namespace quorla::ui
