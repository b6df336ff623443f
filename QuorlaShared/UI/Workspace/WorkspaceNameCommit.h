// What Return in the workspace name field does: the commit routine, and the field's settings.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Theme/ThemeValue.h"
#include "UIKitText/TextInputConfigurationValue.h"

namespace quorla::ui {

// One per name field, made with it. Main thread only.
class WorkspaceNameCommit : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WorkspaceNameCommit(QObject* parent = nullptr);

    // workspaceNameFieldConfiguration in the theme's colours.
    Q_INVOKABLE static quorla::uikit_text::TextInputConfigurationValue configuration(
        quorla::l10n::AppLocale locale, bool busy, bool hasCommitAction,
        const quorla::ui::ThemeValue& theme);

    // Nothing without an action (`action` a workspaceNameAction, else none), while `busy`, while
    // the action is disabled, or when `text` is empty once trimmed of white space and line
    // breaks (the text itself is left as it is). Otherwise starts the action as a task of its
    // own; `succeeded` follows when it answers true and this object still exists.
    Q_INVOKABLE void run(const QString& text, bool busy, const QVariant& action);

Q_SIGNALS:
    void succeeded();
};

}  // namespace quorla::ui
