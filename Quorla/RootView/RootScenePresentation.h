// What the root shares with the task list outside the view tree: an AI extraction waiting to be
// presented, and hooks told when one is presented and when a task detail is shown.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"

namespace quorla::app {

// Main thread only; one per environment. The environment makes it with no extraction and hooks
// that do nothing, and nothing in the application replaces them. `aiExtractionChanged` fires only
// when another store (or none) is set.
class RootScenePresentation final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* aiExtraction READ aiExtractionObject NOTIFY aiExtractionChanged)

public:
    using AIExtractionPresentation =
        std::function<void(const std::shared_ptr<app_composition::AIExtractionStore>&)>;
    using TaskDetailShown = std::function<void(app_composition::TaskDetailStore&)>;

    explicit RootScenePresentation(QObject* parent = nullptr);

    [[nodiscard]] const std::shared_ptr<app_composition::AIExtractionStore>& aiExtraction() const {
        return aiExtraction_;
    }
    void setAIExtraction(std::shared_ptr<app_composition::AIExtractionStore> aiExtraction);

    // The task detail host's observation: `store`, a task-detail store, came on screen.
    Q_INVOKABLE void taskDetailShown(QObject* store);

    AIExtractionPresentation onAIExtractionPresentation = [](const auto&) {};
    TaskDetailShown onTaskDetail = [](app_composition::TaskDetailStore&) {};

Q_SIGNALS:
    void aiExtractionChanged();

private:
    [[nodiscard]] QObject* aiExtractionObject() const { return aiExtraction_.get(); }

    std::shared_ptr<app_composition::AIExtractionStore> aiExtraction_;
};

}  // namespace quorla::app
