/*
 * Plays the store's part for a composer: commits go into the owner's property, and each signal
 * leaves an entry in one ordered log.
 */
#include "UI/testing/TaskDetail/ComposerOwner.h"

namespace quorla::ui::testing {

ComposerOwner::ComposerOwner(QQuickItem* owner, QQuickItem* composer) : owner_(owner) {
    // Connected by name at run time, since QQuickItem itself declares none of these signals.
    connect(composer, SIGNAL(textCommitted(QString)), this, SLOT(onTextCommitted(QString)));
    // Only this signal is optional; connecting to a missing one would log a Qt warning.
    if (composer->metaObject()->indexOfSignal("submitted()") >= 0) {
        connect(composer, SIGNAL(submitted()), this, SLOT(onSubmitted()));
    }
    connect(composer, SIGNAL(focusGained()), this, SLOT(onFocusGained()));
    connect(composer, SIGNAL(focusLost()), this, SLOT(onFocusLost()));
}

QString ComposerOwner::text() const {
    return owner_ ? owner_->property("text").toString() : QString();
}

void ComposerOwner::onTextCommitted(const QString& text) {
    // Logged before the write, because the write can set off bindings that cause further signals.
    events.push_back("commit " + text.toStdString());
    if (owner_) {
        owner_->setProperty("text", text);
    }
}

void ComposerOwner::onSubmitted() {
    events.emplace_back("submitted");
}

void ComposerOwner::onFocusGained() {
    events.emplace_back("focusGained");
}

void ComposerOwner::onFocusLost() {
    events.emplace_back("focusLost");
}

}  // namespace quorla::ui::testing
