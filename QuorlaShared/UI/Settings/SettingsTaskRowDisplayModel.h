// What the task-row content screen shows of the display settings: a switch per item in the
// stored order, the sample row under the stored configuration, and the edits it writes back.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/TaskList/TaskListRowValue.h"

namespace quorla::ui {

// Made by the host over the application's store, which it outlives; the screen binds `locale` to
// the environment's. Every edit assigns a new configuration, which the store reports even when it
// equals the stored one.
class SettingsTaskRowDisplayModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host that shows the settings")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    // By name: title, preview, reset.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY localeChanged)
    // In the stored order: {item (stored name), identifier, label, on}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(quorla::ui::TaskListRowValue sampleRow READ sampleRow NOTIFY rowsChanged)

public:
    explicit SettingsTaskRowDisplayModel(DisplaySettingsStore* display, QObject* parent = nullptr);

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] TaskListRowValue sampleRow() const;

    // Each ignores a name that is no item.
    Q_INVOKABLE void toggle(const QString& item, bool on);
    // The item one place earlier (-1) or later (+1), as the list's move would.
    Q_INVOKABLE void moveBy(const QString& item, int step);
    // Whether the drop of `texts` on `target`'s row was taken (and stored).
    Q_INVOKABLE bool drop(const QStringList& texts, const QString& target);
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void localeChanged();
    void rowsChanged();

private:
    void assign(firestore::TaskRowDisplayConfig settings);

    QPointer<DisplaySettingsStore> display_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
};

}  // namespace quorla::ui
