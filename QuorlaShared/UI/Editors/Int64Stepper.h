// A stepper over a 64-bit count: Qt's SpinBox holds an int, too small for the recurrence due's
// 2^53 - 1 days.
#pragma once

#include <cstdint>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>

namespace quorla::ui {

// `value` is the owner's; a step of 1 up or down, clamped to [minimum, maximum], is written
// through `valueWritten` (a step at a bound writes nothing). The text groups digits as the
// system's current locale does.
class Int64Stepper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor that shows it")
    Q_PROPERTY(qint64 value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString valueText READ valueText NOTIFY valueChanged)
    Q_PROPERTY(bool canIncrement READ canIncrement NOTIFY valueChanged)
    Q_PROPERTY(bool canDecrement READ canDecrement NOTIFY valueChanged)

public:
    Int64Stepper(std::int64_t minimum, std::int64_t maximum, QObject* parent = nullptr);

    [[nodiscard]] std::int64_t value() const { return value_; }
    void setValue(std::int64_t value);
    [[nodiscard]] QString valueText() const;
    [[nodiscard]] bool canIncrement() const { return value_ < maximum_; }
    [[nodiscard]] bool canDecrement() const { return value_ > minimum_; }

    Q_INVOKABLE void increment();
    Q_INVOKABLE void decrement();

Q_SIGNALS:
    void valueChanged();
    void valueWritten(qint64 value);

private:
    void write(std::int64_t value);

    std::int64_t minimum_;
    std::int64_t maximum_;
    std::int64_t value_;
};

// `number` as the system's current locale writes an integer, digits grouped.
[[nodiscard]] QString systemIntegerText(std::int64_t number);

}  // namespace quorla::ui
