/*
 * Hands design tokens and computed component sizes to QML without any state of its own.
 */
#include "UI/Components/UIMetrics.h"

#include "DesignTokens/ComponentSize.h"
#include "UI/Components/ComponentMetrics.h"

namespace quorla::ui {

UIMetrics::UIMetrics(QObject* parent) : QObject(parent) {}

double UIMetrics::minimumInteractiveSize() {
    return design_tokens::Control::minimumInteractiveSize;
}

double UIMetrics::disabledOpacity() {
    return design_tokens::Opacity::disabled;
}

double UIMetrics::submitIconSize() {
    return design_tokens::Icon::size(design_tokens::IconSize::medium);
}

double UIMetrics::bodyLineHeight() {
    return design_tokens::Typography::body.lineHeight;
}

double UIMetrics::submitButtonSide(double scaledIconSize) {
    // The `ui::` is needed: the bare name would find this member first and call itself without
    // end.
    return ui::submitButtonSide(scaledIconSize);
}

QVariantMap UIMetrics::dragPreviewInsets(double bodyLineHeight) {
    // The same qualification reaches the free function, whose struct is repacked as a map because
    // QML reads it by key.
    const DragPreviewInsets insets = ui::dragPreviewInsets(bodyLineHeight);
    return {{QStringLiteral("horizontal"), insets.horizontal},
            {QStringLiteral("vertical"), insets.vertical}};
}

}  // namespace quorla::ui
