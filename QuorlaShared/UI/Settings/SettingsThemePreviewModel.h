// The theme screen's picture of the task list: two sample rows and a composer holding a sample
// text, all in the language shown, none of whose actions does anything.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"
#include "UI/TaskList/TaskListComposerModel.h"
#include "UI/TaskList/TaskListRowValue.h"

namespace quorla::ui {

// Made by the preview itself, which binds `locale` to the environment's.
class SettingsThemePreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(QString workList READ workList NOTIFY localeChanged)
    Q_PROPERTY(QString personalList READ personalList NOTIFY localeChanged)
    Q_PROPERTY(quorla::ui::TaskListRowValue openRow READ openRow NOTIFY localeChanged)
    Q_PROPERTY(quorla::ui::TaskListRowValue completedRow READ completedRow NOTIFY localeChanged)
    Q_PROPERTY(quorla::ui::TaskListComposerModel* composer READ composer CONSTANT)
    // Every text it shows but the second tab's, joined by ", ".
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY localeChanged)

public:
    explicit SettingsThemePreviewModel(QObject* parent = nullptr);

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] QString workList() const;
    [[nodiscard]] QString personalList() const;
    [[nodiscard]] TaskListRowValue openRow() const;
    [[nodiscard]] TaskListRowValue completedRow() const;
    [[nodiscard]] TaskListComposerModel* composer() { return &composer_; }
    [[nodiscard]] QString accessibleName() const;

Q_SIGNALS:
    void localeChanged();

private:
    [[nodiscard]] TaskListComposerInputs composerInputs() const;

    l10n::AppLocale locale_ = l10n::AppLocale::en;
    TaskListComposerModel composer_;
};

}  // namespace quorla::ui
