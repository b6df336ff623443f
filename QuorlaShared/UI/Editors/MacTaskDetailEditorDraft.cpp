/*
 * Keeps a draft's confirmation in the environment's session in step with the item's visibility and
 * value. Completion, visibility changes and a new session all lead to followEnvironment, which
 * makes or drops the identifier. A non-null identifier marks the current appearance, and
 * registeredIn_ remembers which session took the registration, so that removal reaches that one
 * even after the environment has moved on.
 */
#include "UI/Editors/MacTaskDetailEditorDraft.h"

#include "UI/Environment/Env.h"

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
    // The registered closure holds a copy of the value, so a change has to replace it under the
    // same identifier.
    if (!identifier_.isNull()) {
        registerDraft();
    }
}

void MacTaskDetailEditorDraft::classBegin() {
    QQuickItem::classBegin();
    if (Env* env = Env::of(this); env != nullptr) {
        connect(env, &Env::editorSessionChanged, this, [this] {
            // Comes first because it clears the identifier; with one still set, followEnvironment
            // would take the draft for registered and skip the new session.
            unregisterDraft();
            followEnvironment();
        });
    }
}

void MacTaskDetailEditorDraft::componentComplete() {
    QQuickItem::componentComplete();
    followEnvironment();
}

void MacTaskDetailEditorDraft::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged) {
        followEnvironment();
    }
}

MacTaskDetailEditorSession* MacTaskDetailEditorDraft::session() const {
    // Env::of makes the environment on first use, hence the cast; it is null only when the QML
    // module was never loaded.
    const Env* env = Env::of(const_cast<MacTaskDetailEditorDraft*>(this));
    return env != nullptr ? env->editorSession() : nullptr;
}

void MacTaskDetailEditorDraft::followEnvironment() {
    // Not shown until the component is complete, so visibility changes during creation register
    // nothing.
    if (!shown()) {
        unregisterDraft();
    } else if (identifier_.isNull()) {
        // Kept even when there is no session to register with; the next session change clears it
        // and starts over.
        identifier_ = QUuid::createUuid();
        registerDraft();
    }
}

void MacTaskDetailEditorDraft::registerDraft() {
    MacTaskDetailEditorSession* current = session();
    if (current == nullptr || identifier_.isNull()) {
        return;
    }
    registeredIn_ = current;
    // The session runs copies of its confirmations, so this one may be called after the draft is
    // gone; the QPointer then makes it do nothing.
    current->registerConfirmation(identifier_, [draft = QPointer(this), value = value_] {
        if (draft != nullptr) {
            Q_EMIT draft->confirmed(value);
        }
    });
}

void MacTaskDetailEditorDraft::unregisterDraft() {
    if (registeredIn_ != nullptr && !identifier_.isNull()) {
        registeredIn_->removeConfirmation(identifier_);
    }
    registeredIn_ = nullptr;
    identifier_ = QUuid();
}

}  // namespace quorla::ui
