/*
 * Gives QML read access to design lengths. The plain spacings come straight from the tokens,
 * whereas the completion lengths depend on a size name, which is turned into an enum value and
 * passed through the shared layout function, so QML and C++ work from the same numbers.
 */
#include "UI/TaskWidgetContentView/TaskWidgetMetrics.h"

#include <QByteArray>

#include <string_view>

#include "DesignTokens/DesignTokens.h"
#include "DesignTokens/TypographyToken.h"
#include "UI/TaskWidgetContentView/TaskWidgetLayout.h"

namespace quorla::ui {
namespace {

namespace Widget = design_tokens::Widget;

constexpr double kMinimumColumnWidth = 10;

// The layout of a size named by its raw value; an unknown name as small.
TaskWidgetLayout layoutOf(const QString& size) {
    // The named byte array keeps the UTF-8 text alive while the string view below points into it.
    const QByteArray raw = size.toUtf8();
    const auto known = domain::fromRawValue<app_logic::TaskWidgetSize>(
        std::string_view(raw.constData(), static_cast<std::size_t>(raw.size())));
    // The line heights affect only the row height, which the callers here don't read.
    return taskWidgetLayout(known.value_or(app_logic::TaskWidgetSize::small),
                            design_tokens::Typography::widgetTitle.lineHeight,
                            design_tokens::Typography::widgetDue.lineHeight);
}

}  // namespace

TaskWidgetMetrics::TaskWidgetMetrics(QObject* parent) : QObject(parent) {}

double TaskWidgetMetrics::rowSpacing() {
    return Widget::rowSpacing;
}

double TaskWidgetMetrics::columnSpacing() {
    return Widget::columnSpacing;
}

double TaskWidgetMetrics::titleDueSpacing() {
    return Widget::titleDueSpacing;
}

double TaskWidgetMetrics::controlTextSpacing() {
    return Widget::controlTextSpacing;
}

double TaskWidgetMetrics::completionLineWidth() {
    return Widget::completionLineWidth;
}

double TaskWidgetMetrics::minimumTextScale() {
    return Widget::minimumTextScale;
}

double TaskWidgetMetrics::minimumColumnWidth() {
    return kMinimumColumnWidth;
}

// Builds a whole layout on each call and takes one field from it, so "rectangular" gives 11 and an
// unrecognised name gives small's 19.
double TaskWidgetMetrics::completionDiameter(const QString& size) {
    return layoutOf(size).completionDiameter;
}

double TaskWidgetMetrics::completionHitSize(const QString& size) {
    return layoutOf(size).completionHitSize;
}

}  // namespace quorla::ui
