// One task row as QML reads it: the host's row data with the user's display settings.
#pragma once

#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/TaskList/TaskListRowViewData.h"

namespace quorla::ui {

// Texts come in the locale QML passes, from the app-shell catalog (TaskListRowViewLogic).
// `appearance` is "standard" or "previousCompleted" (any other text reads as standard). The
// default one is an empty row under the default settings. Equal when data and settings are.
class TaskListRowValue {
    Q_GADGET
    QML_VALUE_TYPE(taskListRow)
    Q_PROPERTY(QString taskID READ taskID CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool completed READ completed CONSTANT)
    Q_PROPERTY(bool pinned READ pinned CONSTANT)
    Q_PROPERTY(bool completionBusy READ completionBusy CONSTANT)

public:
    TaskListRowValue();
    TaskListRowValue(TaskListRowViewData data, firestore::TaskRowDisplayConfig displaySettings)
        : data_(std::move(data)), displaySettings_(std::move(displaySettings)) {}

    [[nodiscard]] const TaskListRowViewData& data() const { return data_; }
    [[nodiscard]] const firestore::TaskRowDisplayConfig& displaySettings() const {
        return displaySettings_;
    }
    [[nodiscard]] QString taskID() const { return QString::fromStdString(data_.id()); }
    [[nodiscard]] QString title() const { return QString::fromStdString(data_.title); }
    [[nodiscard]] bool completed() const { return data_.completed; }
    [[nodiscard]] bool pinned() const { return data_.pinned; }
    [[nodiscard]] bool completionBusy() const { return data_.completionBusy; }

    // One map per meta item: "item" (the display item's raw name), "identifier", "text",
    // "symbol" (empty for none), "colorPath" and "avatars" (maps of "identifier" and "avatar").
    Q_INVOKABLE QVariantList metaItems(const QString& baseIdentifier,
                                       const QString& appearance) const;
    Q_INVOKABLE QString spokenLabel(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString completionLabel(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString completionValue(quorla::l10n::AppLocale locale) const;

    bool operator==(const TaskListRowValue&) const = default;

private:
    TaskListRowViewData data_;
    firestore::TaskRowDisplayConfig displaySettings_;
};

}  // namespace quorla::ui
