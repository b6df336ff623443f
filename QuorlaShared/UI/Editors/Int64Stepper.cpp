#include "UI/Editors/Int64Stepper.h"

#include <algorithm>

#include <QLocale>

namespace quorla::ui {

Int64Stepper::Int64Stepper(std::int64_t minimum, std::int64_t maximum, QObject* parent)
    : QObject(parent), minimum_(minimum), maximum_(maximum), value_(minimum) {}

void Int64Stepper::setValue(std::int64_t value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    Q_EMIT valueChanged();
}

QString Int64Stepper::valueText() const {
    return systemIntegerText(value_);
}

void Int64Stepper::increment() {
    // A value the owner set beyond the bounds steps back inside them.
    write(value_ >= maximum_ ? maximum_ : std::max(value_ + 1, minimum_));
}

void Int64Stepper::decrement() {
    write(value_ <= minimum_ ? minimum_ : std::min(value_ - 1, maximum_));
}

void Int64Stepper::write(std::int64_t value) {
    if (value == value_) {
        return;
    }
    setValue(value);
    Q_EMIT valueWritten(value);
}

QString systemIntegerText(std::int64_t number) {
    // The default locale is the system's unless the application chose another (tests do).
    return QLocale().toString(static_cast<qlonglong>(number));
}

}  // namespace quorla::ui
