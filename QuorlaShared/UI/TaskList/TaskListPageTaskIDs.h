// The tasks a task list page shows, held once by the page's model and handed to its view by
// reference.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "Domain/Core/Identifiers.h"

namespace quorla::ui {

// A list handed to QML as a property value would be copied into the script engine on every change
// and kept there until its next garbage collection: during a first sync of a long list that held
// a copy of every task ID for each page the sync applied. This object goes to QML instead, and
// only C++ reads what it holds. Main thread only.
class TaskListPageTaskIDs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A task list page's model holds its task IDs.")

public:
    explicit TaskListPageTaskIDs(QObject* parent = nullptr);

    // In page order.
    [[nodiscard]] const std::vector<domain::TaskId>& ids() const { return ids_; }
    [[nodiscard]] bool contains(const domain::TaskId& taskID) const;
    // Takes `ids` and emits `changed` when they differ from the held ones; answers whether they
    // did.
    bool set(std::vector<domain::TaskId> ids);
    // Takes out the ID at `index` and emits `changed`, when it is `taskID`; answers whether it
    // was. A long page's one removed task, without comparing or hashing every other ID again.
    bool removeAt(std::size_t index, const domain::TaskId& taskID);
    // Puts `taskID` in at `index` and emits `changed`, when `index` is at most the count; answers
    // whether it was. A long page's one new task, the same way.
    bool insertAt(std::size_t index, const domain::TaskId& taskID);

Q_SIGNALS:
    void changed();

private:
    std::vector<domain::TaskId> ids_;
    std::unordered_set<domain::TaskId> lookup_;
};

}  // namespace quorla::ui
