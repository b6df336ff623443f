/*
 * Connects the new-workspace screen to the sharing store in both directions: getters read the
 * store at call time, its signals arrive merged as `changed`, and `writeName` sends the typed name
 * back. The UI locale is held here and affects only the text of the name error. The two actions
 * use the bootstrap locale given at construction, so a later `setLocale` does not reach them.
 */
#include "UI/Workspace/NewWorkspaceStoreBinding.h"

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "UI/Workspace/WorkspaceSharingCopy.h"

namespace quorla::ui {

namespace {

// Parameters, not captures: they live in the coroutine's frame.
QCoro::Task<void> newWorkspaceBindingCreate(app_composition::WorkspaceSharingStore* store,
                                            rpc_contract::BootstrapLocale locale) {
    co_await store->createSharedWorkspace(locale);
}

QCoro::Task<void> newWorkspaceBindingPersonal(app_composition::WorkspaceSharingStore* store,
                                              rpc_contract::BootstrapLocale locale) {
    co_await store->ensurePersonalWorkspace(locale);
}

}  // namespace

NewWorkspaceStoreBinding::NewWorkspaceStoreBinding(app_composition::WorkspaceSharingStore& store,
                                                   rpc_contract::BootstrapLocale bootstrapLocale,
                                                   QObject* parent)
    : QObject(parent), store_(store) {
    using Store = app_composition::WorkspaceSharingStore;
    // Each store-backed getter below needs its signal in this list, or QML would keep showing an
    // old value. A store change that fires several of these emits `changed` once for each.
    for (const auto signal :
         {&Store::nameChanged, &Store::nameFeedbackChanged, &Store::nameValidationRevisionChanged,
          &Store::busyChanged, &Store::imageSelectionInProgressChanged, &Store::displayNameChanged,
          &Store::displayNameFeedbackChanged, &Store::profileValidationRevisionChanged,
          &Store::draftImageDataChanged}) {
        connect(&store_, signal, this, &NewWorkspaceStoreBinding::changed);
    }
    // Both actions capture the store pointer and the locale by value, not `this`. A started task
    // therefore needs the store to stay alive, but not this binding.
    Store* const bound = &store_;
    createAction_ = WorkspaceAsyncAction(
        [bound, bootstrapLocale] { return newWorkspaceBindingCreate(bound, bootstrapLocale); });
    personalAction_ = WorkspaceAsyncAction(
        [bound, bootstrapLocale] { return newWorkspaceBindingPersonal(bound, bootstrapLocale); });
}

void NewWorkspaceStoreBinding::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    // The name error's text depends on the locale, so QML has to read it again even though the
    // store has not changed.
    Q_EMIT changed();
}

QString NewWorkspaceStoreBinding::name() const {
    return store_.name();
}

bool NewWorkspaceStoreBinding::busy() const {
    return store_.busy();
}

bool NewWorkspaceStoreBinding::imageSelectionInProgress() const {
    return store_.imageSelectionInProgress();
}

QVariant NewWorkspaceStoreBinding::nameError() const {
    const auto& feedback = store_.nameFeedback();
    if (!feedback.has_value()) {
        return {};
    }
    // Looked up from the feedback's key on each read, not stored, so the text follows both the
    // store and the current locale.
    return QString::fromStdString(WorkspaceSharingCopy::feedback(feedback->key, locale_));
}

qint64 NewWorkspaceStoreBinding::nameValidationRevision() const {
    return store_.nameValidationRevision();
}

bool NewWorkspaceStoreBinding::hasProfileError() const {
    return store_.displayNameFeedback().has_value();
}

qint64 NewWorkspaceStoreBinding::profileValidationRevision() const {
    return store_.profileValidationRevision();
}

QString NewWorkspaceStoreBinding::displayName() const {
    return store_.displayName();
}

QVariant NewWorkspaceStoreBinding::draftImageData() const {
    const auto& draft = store_.draftImageData();
    return draft.has_value() ? QVariant(*draft) : QVariant();
}

// Const because only the referenced store is asked to change, not this object. The text is passed
// on as UTF-8.
void NewWorkspaceStoreBinding::writeName(const QString& text) const {
    store_.changeName(text.toStdString());
}

}  // namespace quorla::ui
