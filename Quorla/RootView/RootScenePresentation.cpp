/*
 * Compares store pointers before signalling a change, and checks a shown object's type before
 * calling the detail hook.
 */
#include "Quorla/RootView/RootScenePresentation.h"

namespace quorla::app {

RootScenePresentation::RootScenePresentation(QObject* parent) : QObject(parent) {}

void RootScenePresentation::setAIExtraction(
    std::shared_ptr<app_composition::AIExtractionStore> aiExtraction) {
    if (aiExtraction == aiExtraction_) {
        return;
    }
    aiExtraction_ = std::move(aiExtraction);
    Q_EMIT aiExtractionChanged();
}

void RootScenePresentation::taskDetailShown(QObject* store) {
    // The cast yields null for null or another type, and the hook is then not called.
    if (auto* detail = qobject_cast<app_composition::TaskDetailStore*>(store)) {
        onTaskDetail(*detail);
    }
}

}  // namespace quorla::app
