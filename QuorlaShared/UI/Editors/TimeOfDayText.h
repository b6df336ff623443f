// The hours and minutes of an "HH:mm" text, as the time picker edits them. Only the text's own
// digits are involved: no date, no time zone, so the wall-clock time is kept exactly.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// `text` is the owner's; `accepted` when it is a strict "HH:mm". Setting the hour or the minute
// writes the new strict text through `textWritten` (the owner stores it and binds it back); a
// text that is not accepted has no hour or minute to change, and setting them writes nothing.
class TimeOfDayText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool accepted READ accepted NOTIFY textChanged)
    Q_PROPERTY(int hour READ hour WRITE setHour NOTIFY textChanged)
    Q_PROPERTY(int minute READ minute WRITE setMinute NOTIFY textChanged)

public:
    explicit TimeOfDayText(QObject* parent = nullptr);

    [[nodiscard]] QString text() const { return text_; }
    void setText(const QString& text);

    [[nodiscard]] bool accepted() const { return minutesOfDay_ >= 0; }
    // 0 to 23 and 0 to 59 while accepted, else -1.
    [[nodiscard]] int hour() const;
    [[nodiscard]] int minute() const;

    // Clamped to 0-23 and 0-59.
    void setHour(int hour);
    void setMinute(int minute);

    // The picker's fields in the locale's hour cycle and digits (TaskScheduleTimeText), and what
    // a typed field reads as: -1 for a text that names no hour or minute.
    Q_INVOKABLE QString hourText(int hour, quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE int hourValue(const QString& text, quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString minuteText(int minute, quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE int minuteValue(const QString& text, quorla::l10n::AppLocale locale) const;

Q_SIGNALS:
    void textChanged();
    void textWritten(const QString& text);

private:
    void write(int hour, int minute);

    QString text_;
    int minutesOfDay_ = -1;
};

}  // namespace quorla::ui
