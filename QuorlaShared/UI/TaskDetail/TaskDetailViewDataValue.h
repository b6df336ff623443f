// The task detail's view data as a QML value: the fields its views read themselves. The rows reach
// QML through the screen's row models.
#pragma once

#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include "AppLogic/TaskDetail/TaskDetailViewData.h"

namespace quorla::ui {

// The default one holds no task (the task is missing). Shared, as Qt Quick copies values between
// properties; equal when both hold none or equal data.
class TaskDetailViewDataValue {
    Q_GADGET
    QML_VALUE_TYPE(taskDetailViewData)
    Q_PROPERTY(bool present READ present CONSTANT)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool completed READ completed CONSTANT)
    Q_PROPERTY(bool pinned READ pinned CONSTANT)
    // The saved note.
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(bool hasCreatedBy READ hasCreatedBy CONSTANT)
    // "" without one.
    Q_PROPERTY(QString createdByLabel READ createdByLabel CONSTANT)
    Q_PROPERTY(QStringList assigneeLabels READ assigneeLabels CONSTANT)

public:
    TaskDetailViewDataValue() = default;
    explicit TaskDetailViewDataValue(std::optional<app_logic::TaskDetailViewData> data);

    // None without a task.
    [[nodiscard]] const app_logic::TaskDetailViewData* data() const { return data_.get(); }

    [[nodiscard]] bool present() const { return data_ != nullptr; }
    [[nodiscard]] QString id() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool completed() const { return data_ && data_->completed; }
    [[nodiscard]] bool pinned() const { return data_ && data_->pinned; }
    [[nodiscard]] QString message() const;
    [[nodiscard]] bool hasCreatedBy() const { return data_ && data_->createdByLabel.has_value(); }
    [[nodiscard]] QString createdByLabel() const;
    [[nodiscard]] QStringList assigneeLabels() const;

    bool operator==(const TaskDetailViewDataValue& other) const;

private:
    std::shared_ptr<const app_logic::TaskDetailViewData> data_;
};

}  // namespace quorla::ui
