/*
 * Wraps an optional task's view data in a shared pointer to const and hands its fields to QML as
 * Qt types. Copies of a value share one immutable object, so copying costs a reference count and
 * not a copy of the lists. Without a task the pointer is null, and each getter here answers with
 * an empty string or list.
 */
#include "UI/TaskDetail/TaskDetailViewDataValue.h"

#include <utility>

namespace quorla::ui {

TaskDetailViewDataValue::TaskDetailViewDataValue(
    std::optional<app_logic::TaskDetailViewData> data) {
    if (data) {
        data_ = std::make_shared<const app_logic::TaskDetailViewData>(std::move(*data));
    }
}

QString TaskDetailViewDataValue::id() const {
    return data_ ? QString::fromStdString(data_->id) : QString();
}

QString TaskDetailViewDataValue::title() const {
    return data_ ? QString::fromStdString(data_->title) : QString();
}

QString TaskDetailViewDataValue::message() const {
    return data_ ? QString::fromStdString(data_->message) : QString();
}

QString TaskDetailViewDataValue::createdByLabel() const {
    // hasCreatedBy() covers both a null data_ and an unset label, so both dereferences have
    // something to read.
    return hasCreatedBy() ? QString::fromStdString(*data_->createdByLabel) : QString();
}

QStringList TaskDetailViewDataValue::assigneeLabels() const {
    QStringList labels;
    if (data_) {
        for (const std::string& label : data_->assigneeLabels) {
            labels.push_back(QString::fromStdString(label));
        }
    }
    return labels;
}

bool TaskDetailViewDataValue::operator==(const TaskDetailViewDataValue& other) const {
    // With a null on either side, the values are equal only if both are null. This must come
    // first, as the comparison below dereferences both pointers.
    if (data_ == nullptr || other.data_ == nullptr) {
        return data_ == other.data_;
    }
    // Copies share one pointer, so they compare equal without walking through the data.
    return data_ == other.data_ || *data_ == *other.data_;
}

}  // namespace quorla::ui
