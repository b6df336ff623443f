/*
 * Adapts the tab label logic to QML, checking the loosely typed count before passing it on and
 * returning both results as text.
 */
#include "UI/TaskList/TaskListTabLabelStyle.h"

#include <cmath>
#include <cstdint>

#include "Domain/Core/RawValue.h"
#include "UI/TaskList/RawText.h"
#include "UI/TaskList/TaskListTabLabelLogic.h"

namespace quorla::ui {

TaskListTabLabelStyle::TaskListTabLabelStyle(QObject* parent) : QObject(parent) {}

QString TaskListTabLabelStyle::countText(const QVariant& count) {
    // QML hands its numbers over as int or double; a double must be whole and within 2^53.
    constexpr double kLargestExact = 9007199254740992.0;
    switch (count.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            return qmlRawText(TaskListTabLabelLogic::countText(count.toLongLong()));
        case QMetaType::Double: {
            const double value = count.toDouble();
            // Infinity equals its own truncation, so it needs the separate finite test. With the
            // bound, the cast below is exact: 3.0 reads like the integer 3, while 2.5 gives no
            // text.
            if (!std::isfinite(value) || std::trunc(value) != value ||
                std::abs(value) > kLargestExact) {
                return {};
            }
            return qmlRawText(TaskListTabLabelLogic::countText(static_cast<std::int64_t>(value)));
        }
        default:
            // Undefined arrives as an invalid variant and ends here, as does a string such as "3".
            return {};
    }
}

QString TaskListTabLabelStyle::colorPath(bool emphasized, bool signal) {
    return qmlRawText(domain::toRawValue(TaskListTabLabelLogic::colorPath(emphasized, signal)));
}

}  // namespace quorla::ui
