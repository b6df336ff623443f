// The widget's lengths for QML: the design tokens' spacings, and the completion ring and control
// of a size.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace quorla::ui {

class TaskWidgetMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double rowSpacing READ rowSpacing CONSTANT)
    Q_PROPERTY(double columnSpacing READ columnSpacing CONSTANT)
    Q_PROPERTY(double titleDueSpacing READ titleDueSpacing CONSTANT)
    Q_PROPERTY(double controlTextSpacing READ controlTextSpacing CONSTANT)
    Q_PROPERTY(double completionLineWidth READ completionLineWidth CONSTANT)
    Q_PROPERTY(double minimumTextScale READ minimumTextScale CONSTANT)
    // The least width of a grid column.
    Q_PROPERTY(double minimumColumnWidth READ minimumColumnWidth CONSTANT)

public:
    explicit TaskWidgetMetrics(QObject* parent = nullptr);

    [[nodiscard]] static double rowSpacing();
    [[nodiscard]] static double columnSpacing();
    [[nodiscard]] static double titleDueSpacing();
    [[nodiscard]] static double controlTextSpacing();
    [[nodiscard]] static double completionLineWidth();
    [[nodiscard]] static double minimumTextScale();
    [[nodiscard]] static double minimumColumnWidth();

    // The ring's outer diameter in a size ("rectangular": 11, any other: 19).
    Q_INVOKABLE static double completionDiameter(const QString& size);
    // The side of the control's square in a size ("rectangular": 14, any other: 24).
    Q_INVOKABLE static double completionHitSize(const QString& size);
};

}  // namespace quorla::ui
