/*
 * Keeps a time text together with the minutes since midnight it reads as, and answers hour and
 * minute from that number. An edit joins the new part to the stored other one, formats both and
 * goes back through setText, so the number comes only from reading a text. The picker's field
 * texts pass straight to the locale functions and touch no state.
 */
#include "UI/Editors/TimeOfDayText.h"

#include <algorithm>
#include <optional>

#include "Domain/Core/RawValue.h"
#include "UI/Editors/TaskScheduleTimeText.h"

namespace quorla::ui {
namespace {

constexpr char kTimeOfDayFormat[] = "HH:mm";
constexpr double kMillisecondsPerMinute = 60000.0;

}  // namespace

TimeOfDayText::TimeOfDayText(QObject* parent) : QObject(parent) {}

void TimeOfDayText::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    const std::optional<double> date =
        TaskScheduleTimeText::dateFrom(text.toStdString(), kTimeOfDayFormat);
    // "09:05" reads as 32,700,000 ms, so 545 minutes: 545 / 60 is hour 9 and 545 % 60 is minute 5.
    minutesOfDay_ = date ? static_cast<int>(*date / kMillisecondsPerMinute) : -1;
    Q_EMIT textChanged();
}

int TimeOfDayText::hour() const {
    return accepted() ? minutesOfDay_ / 60 : -1;
}

int TimeOfDayText::minute() const {
    return accepted() ? minutesOfDay_ % 60 : -1;
}

void TimeOfDayText::setHour(int hour) {
    if (accepted()) {
        write(std::clamp(hour, 0, 23), minute());
    }
}

void TimeOfDayText::setMinute(int minute) {
    if (accepted()) {
        write(hour(), std::clamp(minute, 0, 59));
    }
}

QString TimeOfDayText::hourText(int hour, l10n::AppLocale locale) const {
    return QString::fromStdString(
        TaskScheduleTimeText::displayHour(hour, domain::toRawValue(locale)));
}

int TimeOfDayText::hourValue(const QString& text, l10n::AppLocale locale) const {
    return TaskScheduleTimeText::hourFrom(text.toStdString(), domain::toRawValue(locale))
        .value_or(-1);
}

QString TimeOfDayText::minuteText(int minute, l10n::AppLocale locale) const {
    return QString::fromStdString(
        TaskScheduleTimeText::displayMinute(minute, domain::toRawValue(locale)));
}

int TimeOfDayText::minuteValue(const QString& text, l10n::AppLocale locale) const {
    return TaskScheduleTimeText::minuteFrom(text.toStdString(), domain::toRawValue(locale))
        .value_or(-1);
}

void TimeOfDayText::write(int hour, int minute) {
    const QString written = QString::fromStdString(TaskScheduleTimeText::text(
        (hour * 60 + minute) * kMillisecondsPerMinute, kTimeOfDayFormat));
    // Clamping can end here too: hour 30 set on "23:10" writes "23:10" again and signals nothing.
    if (written == text_) {
        return;
    }
    // Stored before textWritten, so an owner that binds the text back meets setText's equality
    // check and the round ends.
    setText(written);
    Q_EMIT textWritten(written);
}

}  // namespace quorla::ui
