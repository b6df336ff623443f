// The components' computed sizes for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantMap>

namespace quorla::ui {

class UIMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double minimumInteractiveSize READ minimumInteractiveSize CONSTANT)
    Q_PROPERTY(double disabledOpacity READ disabledOpacity CONSTANT)
    // The icon size of the submit button; this platform has no dynamic type.
    Q_PROPERTY(double submitIconSize READ submitIconSize CONSTANT)
    // The body typography token's line height.
    Q_PROPERTY(double bodyLineHeight READ bodyLineHeight CONSTANT)

public:
    explicit UIMetrics(QObject* parent = nullptr);

    [[nodiscard]] static double minimumInteractiveSize();
    [[nodiscard]] static double disabledOpacity();
    [[nodiscard]] static double submitIconSize();
    [[nodiscard]] static double bodyLineHeight();

    Q_INVOKABLE static double submitButtonSide(double scaledIconSize);
    // "horizontal" and "vertical".
    Q_INVOKABLE static QVariantMap dragPreviewInsets(double bodyLineHeight);
};

}  // namespace quorla::ui
