/*
 * Runs the attachment management screen of one workspace by building a new store and screen model
 * for every loading run. Appearing, or a workspace change while appeared, starts a run; the run
 * swaps in the new pair, announces it and only then starts the store. What the view sees is
 * derived on demand from the held store, so the host keeps no copy of the state. Thumbnails and
 * notices reach the store as callbacks that check whether their targets still exist.
 */
#include "Quorla/Root/AttachmentManagement/RootAttachmentManagementHost.h"

#include <string_view>
#include <utility>
#include <vector>

#include <QPointer>
#include <QVariantMap>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Attachments/AttachmentManagementThumbnailLoader.h"
#include "UI/AttachmentManagement/AttachmentManagementScreenBinding.h"
#include "UI/AttachmentManagement/AttachmentManagementScreenModel.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Environment/CatalogTranslate.h"
#include "UI/Environment/SystemPreferredLanguages.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/TaskDetail/TaskDetailCopy.h"

namespace quorla::app {
namespace {

using app_composition::AttachmentManagementState;
using app_composition::AttachmentManagementStore;

constexpr double kAttachmentManagementNoticeMilliseconds = 4000;

// Only files already cached; nothing is downloaded for a thumbnail.
QCoro::Task<std::optional<QImage>> cachedAttachmentThumbnail(
    std::shared_ptr<files::AttachmentCacheFileStoreActor> files,
    QPointer<app_composition::AccountDataStore> accountData, domain::WorkspaceId workspaceId,
    app_logic::AttachmentManagementItem item) {
    if (!files || !accountData) {
        co_return std::nullopt;
    }
    const auto* ready =
        std::get_if<local_db::LocalReadyTaskListState>(&accountData->state().local.value);
    // Without a ready local account there is no user to form the cache scope with, so the item
    // gets no thumbnail.
    if (ready == nullptr) {
        co_return std::nullopt;
    }
    // The user is the one ready at the time of this request, while the workspace is the one the
    // store was made for.
    const auto scope = app_logic::AttachmentCacheScope::of(ready->user.id, workspaceId);
    co_return co_await app_composition::AttachmentManagementThumbnailLoader(std::move(files))
        .load(scope, std::move(item.attachment));
}

}  // namespace

RootAttachmentManagementHost::RootAttachmentManagementHost(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {}

RootAttachmentManagementHost::~RootAttachmentManagementHost() {
    // The run is cancelled before the store it may be waiting on.
    loading_.cancel();
    if (store_ != nullptr) {
        store_->cancel();
    }
}

QString RootAttachmentManagementHost::state() const {
    if (store_ == nullptr) {
        return QStringLiteral("loading");
    }
    if (store_->state() == AttachmentManagementState::error) {
        return QStringLiteral("error");
    }
    // Loaded without usage still counts as loading: the screen is handed out only once there is
    // usage to show.
    return store_->state() == AttachmentManagementState::loaded && store_->usage()
               ? QStringLiteral("loaded")
               : QStringLiteral("loading");
}

ui::AttachmentManagementScreenModel* RootAttachmentManagementHost::screen() const {
    // The model exists as soon as a store does, but it stays hidden until the load has succeeded.
    // For example, after a failed load screen_ is set and this still returns null.
    return state() == QStringLiteral("loaded") ? screen_ : nullptr;
}

void RootAttachmentManagementHost::setWorkspaceId(domain::WorkspaceId workspaceId) {
    if (workspaceId == inputs_.workspaceId) {
        return;
    }
    // Kept even before the view has appeared; the next appearance then loads this workspace.
    inputs_.workspaceId = std::move(workspaceId);
    if (appeared_) {
        load();
    }
}

void RootAttachmentManagementHost::appear() {
    appeared_ = true;
    // Each appearance runs the loading task again.
    loading_.cancel();
    load();
}

void RootAttachmentManagementHost::disappear() {
    appeared_ = false;
    loading_.cancel();
    // The store is cancelled but not dropped, so state() goes on answering from it while the view
    // is away.
    if (store_ != nullptr) {
        store_->cancel();
    }
}

void RootAttachmentManagementHost::load() {
    loading_.run(inputs_.workspaceId.value, [self = QPointer(this)]() -> QCoro::Task<void> {
        if (!self) {
            co_return;
        }
        // This reference into the host is used only before the first co_await below, so it is not
        // read after a suspension.
        const Inputs& inputs = self->inputs_;
        // Asked anew for each run, so a run uses the cache files current when it starts.
        std::shared_ptr<files::AttachmentCacheFileStoreActor> files =
            inputs.files ? inputs.files() : nullptr;
        auto* store = new AttachmentManagementStore(
            inputs.workspaceId, inputs.accountData,
            [files, accountData = QPointer(inputs.accountData),
             workspaceId = inputs.workspaceId](app_logic::AttachmentManagementItem item) {
                // This lambda is not a coroutine itself. It passes its captures by value into one,
                // so a thumbnail still loading does not depend on the lambda, or the store that
                // holds it, staying alive.
                return cachedAttachmentThumbnail(files, accountData, workspaceId, std::move(item));
            },
            [host = QPointer(self.data())](std::string key, bool isError) {
                if (host) {
                    host->showNotice(key, isError);
                }
            },
            self.data());
        // Put in place before the start, so the signals are already connected when the first state
        // changes come.
        self->replaceStore(store);
        co_await store->start();
    });
}

// Swaps the held store and screen model for a new pair. Both members are set before stateChanged
// is emitted, because the view reads state and screen again in response and must find a matching
// pair.
void RootAttachmentManagementHost::replaceStore(AttachmentManagementStore* store) {
    if (store_ != nullptr) {
        store_->cancel();
        // Deletion waits for the event loop, as the old object may still be in use further up the
        // call stack. A late signal from the old store only makes the view read again, and that
        // reads the new store.
        store_->deleteLater();
    }
    if (screen_ != nullptr) {
        screen_->deleteLater();
    }
    store_ = store;
    screen_ = new ui::AttachmentManagementScreenModel(this);
    screen_->setNavigator(inputs_.navigator);
    ui::bindAttachmentManagementScreen(*screen_, *store_);
    // Usage is part of the derived state: when it arrives after the store became loaded, the state
    // turns from "loading" to "loaded" without a change in the store's own state.
    for (const auto signal :
         {&AttachmentManagementStore::stateChanged, &AttachmentManagementStore::usageChanged}) {
        connect(store_, signal, this, &RootAttachmentManagementHost::stateChanged);
    }
    Q_EMIT stateChanged();
}

void RootAttachmentManagementHost::retry() {
    if (store_ == nullptr) {
        return;
    }
    // The store may be replaced before the task gets to run, so it is checked again inside.
    runtime::spawn([store = QPointer(store_)]() -> QCoro::Task<void> {
        if (store) {
            co_await store->refresh();
        }
    });
}

QVariantMap RootAttachmentManagementHost::texts(l10n::AppLocale locale) const {
    const app_logic::TranslateFunction text = ui::catalogTranslateFunction(locale);
    // Any state but "error" gets the loading wording, and the map then has no retryLabel entry at
    // all.
    const bool failed = state() == QStringLiteral("error");
    QVariantMap made{
        {QStringLiteral("title"), QString::fromStdString(text("attachmentManagement.title", {}))},
        {QStringLiteral("message"),
         QString::fromStdString(text(failed ? "attachmentManagement.loadFailedMessage"
                                            : "attachmentManagement.loadingMessage",
                                     {}))},
    };
    if (failed) {
        made.insert(QStringLiteral("retryLabel"),
                    QString::fromStdString(text("bootstrap.retryLabel", {})));
    }
    return made;
}

// In the locale the system's preferred languages resolve to now, not the view's.
void RootAttachmentManagementHost::showNotice(const std::string& key, bool isError) const {
    l10n::AppLocale locale = l10n::fallback;
    if (inputs_.displaySettings != nullptr) {
        const std::vector<std::string> languages = ui::systemPreferredLanguages();
        // The views point into the strings above, so that vector must live until the locale is
        // resolved.
        const std::vector<std::string_view> views(languages.begin(), languages.end());
        locale = inputs_.displaySettings->resolvedLocale(views);
    }
    const std::optional<std::string> message = ui::TaskDetailCopy::notice(key, locale);
    // A key outside the task detail's notices has no text to show.
    if (inputs_.notices == nullptr || !message) {
        return;
    }
    const app_logic::TranslateFunction text = ui::catalogTranslateFunction(locale);
    inputs_.notices->show(*message, text("support.dismissLabel", {}),
                          isError ? ui::NoticeTone::error : ui::NoticeTone::normal,
                          kAttachmentManagementNoticeMilliseconds,
                          std::string(ui::AppShellIdentifiers::taskDetailNotice));
}

}  // namespace quorla::app
