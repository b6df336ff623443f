// The composer's constants and layout arithmetic for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Theme/DynamicTypeSize.h"
#include "UI/Theme/ThemeValue.h"
#include "UIKitText/TextInputConfigurationValue.h"

namespace quorla::ui {

class TaskListComposerStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The AI button's square and the input row's least height.
    Q_PROPERTY(double buttonWidth READ buttonWidth CONSTANT)
    Q_PROPERTY(double minimumInputRowHeight READ minimumInputRowHeight CONSTANT)
    // The floating elevation's shadow.
    Q_PROPERTY(double shadowBlur READ shadowBlur CONSTANT)
    Q_PROPERTY(double shadowOffsetY READ shadowOffsetY CONSTANT)
    // The option row while a task is being created, the list chip's title and the assignee
    // popover (TaskListComposerOptionLogic).
    Q_PROPERTY(double creatingOpacity READ creatingOpacity CONSTANT)
    Q_PROPERTY(double listTitleMaximumWidth READ listTitleMaximumWidth CONSTANT)
    Q_PROPERTY(double assigneePopoverWidth READ assigneePopoverWidth CONSTANT)

public:
    explicit TaskListComposerStyle(QObject* parent = nullptr);

    [[nodiscard]] static double buttonWidth();
    [[nodiscard]] static double minimumInputRowHeight();
    [[nodiscard]] static double shadowBlur();
    [[nodiscard]] static double shadowOffsetY();
    [[nodiscard]] static double creatingOpacity();
    [[nodiscard]] static double listTitleMaximumWidth();
    [[nodiscard]] static double assigneePopoverWidth();

    // Only at the largest accessibility size the button goes under the card.
    Q_INVOKABLE static bool buttonUnderCard(quorla::ui::DynamicTypeSize dynamicTypeSize);
    // "leading", "width" and "trailing" (TaskListComposerLayoutLogic::placementInsets) for a
    // region map of "minX" and "width", or undefined for none.
    Q_INVOKABLE static QVariantMap placementInsets(double availableWidth, const QVariant& region);
    // taskListComposerInputConfiguration in the theme's colours; `error` a text or undefined.
    Q_INVOKABLE static quorla::uikit_text::TextInputConfigurationValue inputConfiguration(
        quorla::l10n::AppLocale locale, const QString& inputIdentifier, const QVariant& error,
        bool creating, const quorla::ui::ThemeValue& theme);
    // The submit button's and the AI button's names.
    Q_INVOKABLE static QString createLabel(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString aiExtractionTitle(quorla::l10n::AppLocale locale);
};

}  // namespace quorla::ui
