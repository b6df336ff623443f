/*
 * Forwards the profile editor's reads and writes to a workspace sharing store, holding no copy of
 * the store's values. Getters ask the store at each call, and the single `changed` signal tells
 * QML to read its properties again. Edits travel back through the two write methods, while
 * commands go through callbacks that the constructor builds once over the same store.
 */
#include "UI/Workspace/WorkspaceProfileStoreBinding.h"

#include <string>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "UI/Workspace/WorkspaceSharingCopy.h"

namespace quorla::ui {

WorkspaceProfileStoreBinding::WorkspaceProfileStoreBinding(
    app_composition::WorkspaceSharingStore& store, QObject* parent)
    : QObject(parent), store_(store) {
    using Store = app_composition::WorkspaceSharingStore;
    // A braced list needs elements of one type, so the signals here must share one signature. QML
    // reads a property again only after `changed`, so a new getter needs the signal of its store
    // value in this list.
    for (const auto signal :
         {&Store::displayNameChanged, &Store::displayNameFeedbackChanged, &Store::busyChanged,
          &Store::imageSelectionInProgressChanged, &Store::avatarChanged, &Store::emojiChanged,
          &Store::imageAvatarSelectedChanged, &Store::draftImageDataChanged,
          &Store::profileDirtyChanged, &Store::profileRetryPendingChanged,
          &Store::currentProfileChanged}) {
        connect(&store_, signal, this, &WorkspaceProfileStoreBinding::changed);
    }
    // The store is taken by reference: it outlives the binding, and so these callbacks.
    Store* const bound = &store_;
    // The callbacks capture the store and not `this`, so a copy of the actions stays usable after
    // the binding is gone, as long as the store lives. The arguments are matched by position.
    actions_ = WorkspaceProfileActions(
        [bound] { bound->selectEmojiAvatar(); },
        [bound](const std::string& emoji) { bound->selectEmoji(emoji); },
        [bound] { return bound->canPickImage(); },
        [bound](const QByteArray& bytes) { bound->selectImage(bytes); },
        [bound] { bound->imageSelectionFailed(); }, [bound] { return bound->saveProfile(); });
}

void WorkspaceProfileStoreBinding::setLocale(l10n::AppLocale locale) {
    // Writing the same locale again stops here, which spares QML a needless reading of every
    // property.
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    // The store has not changed, so nothing else would tell QML to read the translated message
    // again.
    Q_EMIT changed();
}

QString WorkspaceProfileStoreBinding::displayName() const {
    return store_.displayName();
}

QVariant WorkspaceProfileStoreBinding::displayNameError() const {
    const auto& feedback = store_.displayNameFeedback();
    // Feedback holds a key and not a text, so the message is translated at each read and follows a
    // later change of locale.
    if (!feedback.has_value()) {
        return {};
    }
    return QString::fromStdString(WorkspaceSharingCopy::feedback(feedback->key, locale_));
}

bool WorkspaceProfileStoreBinding::busy() const {
    return store_.busy();
}

bool WorkspaceProfileStoreBinding::imageSelectionInProgress() const {
    return store_.imageSelectionInProgress();
}

MembershipAvatarValue WorkspaceProfileStoreBinding::avatar() const {
    return MembershipAvatarValue(store_.avatar());
}

bool WorkspaceProfileStoreBinding::imageSelected() const {
    return store_.imageAvatarSelected();
}

QString WorkspaceProfileStoreBinding::emoji() const {
    return store_.emoji();
}

QStringList WorkspaceProfileStoreBinding::emojiCandidates() const {
    QStringList candidates;
    for (const std::string& each : store_.emojiCandidates()) {
        candidates.push_back(QString::fromStdString(each));
    }
    return candidates;
}

bool WorkspaceProfileStoreBinding::saveDisabled() const {
    return store_.saveDisabled();
}

QVariant WorkspaceProfileStoreBinding::draftImageData() const {
    const auto& draft = store_.draftImageData();
    // Presence decides, not size: a draft of zero bytes is still a valid variant.
    return draft.has_value() ? QVariant(*draft) : QVariant();
}

void WorkspaceProfileStoreBinding::writeDisplayName(const QString& text) const {
    store_.changeDisplayName(text.toStdString());
}

void WorkspaceProfileStoreBinding::writeImageSelectionInProgress(bool inProgress) const {
    store_.setImageSelectionInProgress(inProgress);
}

}  // namespace quorla::ui
