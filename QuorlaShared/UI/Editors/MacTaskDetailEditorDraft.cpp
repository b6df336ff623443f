#include "UI/Editors/MacTaskDetailEditorDraft.h"

namespace quorla::ui {

MacTaskDetailEditorDraft::MacTaskDetailEditorDraft(QQuickItem* parent) : QQuickItem(parent) {}

MacTaskDetailEditorDraft::~MacTaskDetailEditorDraft() {
    unregisterDraft();
}

void MacTaskDetailEditorDraft::setValue(const QVariant& value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    Q_EMIT valueChanged();
    if (!identifier_.isNull()) {
        registerDraft();
    }
}

void MacTaskDetailEditorDraft::setSession(MacTaskDetailEditorSession* session) {
    if (session == session_) {
        return;
    }
    unregisterDraft();
    session_ = session;
    Q_EMIT sessionChanged();
    followVisibility();
}

void MacTaskDetailEditorDraft::componentComplete() {
    QQuickItem::componentComplete();
    followVisibility();
}

void MacTaskDetailEditorDraft::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged) {
        followVisibility();
    }
}

void MacTaskDetailEditorDraft::followVisibility() {
    if (!shown()) {
        unregisterDraft();
    } else if (identifier_.isNull()) {
        identifier_ = QUuid::createUuid();
        registerDraft();
    }
}

void MacTaskDetailEditorDraft::registerDraft() {
    if (session_ == nullptr || identifier_.isNull()) {
        return;
    }
    session_->registerConfirmation(identifier_, [draft = QPointer(this), value = value_] {
        if (draft != nullptr) {
            Q_EMIT draft->confirmed(value);
        }
    });
}

void MacTaskDetailEditorDraft::unregisterDraft() {
    if (session_ != nullptr && !identifier_.isNull()) {
        session_->removeConfirmation(identifier_);
    }
    identifier_ = QUuid();
}

}  // namespace quorla::ui
