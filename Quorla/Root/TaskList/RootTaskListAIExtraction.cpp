// The AI extraction sheet of the task list host: starting it from the AI button (or asking an
// anonymous account to link first), the store handed over from outside the view tree, the
// invitation that closes it and brings it back, and the notices of its follow-up updates.
#include <algorithm>
#include <exception>
#include <utility>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppComposition/TaskList/AIExtractionPreferences.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"
#include "Quorla/RootView/RootScenePresentation.h"
#include "UI/AIExtraction/AIExtractionScreenModel.h"
#include "UI/Environment/CatalogTranslate.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {
namespace {

constexpr double kAIExtractionNoticeMilliseconds = 4000;

// Looks at the whole path, so settings count even when another route lies on top of them.
bool showsWorkspaceSettings(const std::vector<app_logic::Route>& path) {
    return std::ranges::any_of(path, [](const app_logic::Route& route) {
        return std::holds_alternative<app_logic::WorkspaceSettingsRoute>(route);
    });
}

}  // namespace

QObject* RootTaskListHost::aiExtractionObject() const {
    return aiExtraction_.get();
}

// Takes a catalog key, not finished text, and shows it as an error in the host's current
// translation.
void RootTaskListHost::showAIExtractionNotice(const std::string& key) {
    const app_logic::TranslateFunction text = translate();
    stores_.notices->show(text(key, {}), text("support.dismissLabel", {}), ui::NoticeTone::error,
                          kAIExtractionNoticeMilliseconds,
                          std::string(ui::AppShellIdentifiers::taskListNotice));
}

// Checks the account link, then the route and composer, then the direct client, and only then
// makes a store and presents the sheet. Each failed check returns before the current extraction is
// replaced.
void RootTaskListHost::startAIExtraction() {
    const RootTaskListAIExtraction& ai = inputs_.aiExtraction;
    // An unset callback counts as no linked account, so the user is asked to link.
    if (!ai.hasLinkedAccount || !ai.hasLinkedAccount()) {
        setAIAccountLinkConfirmation(true);
        return;
    }
    app_composition::TaskListStore& store = *stores_.taskList;
    if (!storeShowsRoute() || !store.composerAvailable()) {
        return;
    }
    const auto readMode = [&ai] {
        return ai.preferences ? app_composition::AIExtractionModePreferences::read(*ai.preferences)
                              : app_logic::AIExtractionMode::photo;
    };
    // Set before the store is made, so its follow-up updates find the handler. The guarded pointer
    // covers a failure reported after this host is gone.
    store.setOnAIExtractionMetadataFailure(
        [self = QPointer(this)](bool dueFailed, bool assigneesFailed) {
            if (!self) {
                return;
            }
            // With only the due date failed the due message is shown, with both failed the
            // combined one. The first branch takes it that at least one flag is set.
            self->showAIExtractionNotice(!dueFailed        ? "taskList.assigneeFailedMessage"
                                         : assigneesFailed ? "taskList.dueAndAssigneeFailedMessage"
                                                           : "taskList.dueFailedMessage");
        });
    // A missing client is passed on as null; only the direct client is required below.
    std::shared_ptr<app_logic::AIExtractionClient> client =
        ai.makeClient ? ai.makeClient() : nullptr;
    std::shared_ptr<app_logic::AIExtractionDirectClient> directClient;
    // A factory that throws is treated like one that is absent or returns null: the user gets the
    // failure notice and no sheet opens.
    try {
        directClient = ai.makeDirectClient ? ai.makeDirectClient() : nullptr;
    } catch (const std::exception&) {
        directClient = nullptr;
    }
    if (!directClient) {
        showAIExtractionNotice("aiExtraction.failed");
        return;
    }
    // Held weakly so the save callbacks do not prolong the preferences file's life; once it is
    // gone a changed choice is simply not saved.
    const std::weak_ptr<shared_preferences::PreferencesFile> preferences = ai.preferences;
    std::shared_ptr<app_composition::AIExtractionStore> made = store.makeAIExtraction(
        std::move(client), std::move(directClient), readMode(),
        [preferences](app_logic::AIExtractionMode mode) {
            if (const auto file = preferences.lock()) {
                app_composition::AIExtractionModePreferences::save(mode, *file);
            }
        },
        ai.preferences && app_composition::AIExtractionDirectPreferences::read(*ai.preferences),
        [preferences](bool addsWithoutConfirmation) {
            if (const auto file = preferences.lock()) {
                app_composition::AIExtractionDirectPreferences::save(addsWithoutConfirmation,
                                                                     *file);
            }
        },
        ai.remaining);
    // Assigned and announced before presenting, so the sheet finds its store when it opens. A null
    // result clears the old store and leaves the sheet closed.
    aiExtraction_ = made;
    Q_EMIT viewStateChanged();
    setAIExtractionPresented(made != nullptr);
}

// Makes a screen model over the current store, parented to the given owner, or null when there is
// no extraction. Its callbacks guard the host, since the model may outlive it.
QObject* RootTaskListHost::makeAIExtractionModel(QObject* owner) {
    if (!aiExtraction_) {
        return nullptr;
    }
    const local_db::LocalReadyTaskListState* ready = stores_.taskList->ready();
    const QPointer<RootTaskListHost> self(this);
    // Stays empty when the host has no invite handler, which tells the model that inviting is not
    // offered.
    std::function<void()> invite;
    if (inputs_.onInviteMembers) {
        invite = [self] {
            if (!self) {
                return;
            }
            // Both requests are recorded before closing, because aiExtractionSheetDismissed() acts
            // on the invitation request. The store is kept, so the same extraction can come back.
            self->setInvitationRequested(true);
            self->setResumeAIExtractionAfterInvitation(true);
            self->setAIExtractionPresented(false);
        };
    }
    return new ui::AIExtractionScreenModel(
        {.store = aiExtraction_,
         .notices = stores_.notices,
         .assigneeMembers = assigneeMembers(),
         .currentUserID = ready != nullptr ? std::optional(ready->user.id) : std::nullopt,
         .onInviteMembers = std::move(invite),
         .onLimit = [](app_logic::AIExtractionMode) {},
         .onAccountLinkRequired =
             [self, shown = std::weak_ptr(aiExtraction_)] {
                 if (!self) {
                     return;
                 }
                 // Only noted here; the question is asked once the sheet is dismissed, so the two
                 // do not overlap.
                 self->setAIAccountLinkRequiredAfterDismiss(true);
                 // Cancelled before the host lets go of it. The weak pointer keeps this callback,
                 // which the model holds, from owning the store as well.
                 if (const auto store = shown.lock()) {
                     store->cancel();
                 }
                 self->aiExtraction_.reset();
                 Q_EMIT self->viewStateChanged();
                 self->setAIExtractionPresented(false);
             },
         .onClose = [] {},
         .onCompleted = [] {},
         .wallClock = inputs_.wallClock},
        owner);
}

// Tells the scene presentation which extraction is on screen, or null once its content is hidden.
void RootTaskListHost::aiExtractionContentShown(bool shown) {
    if (RootScenePresentation* presentation = inputs_.aiExtraction.scenePresentation) {
        presentation->onAIExtractionPresentation(shown ? aiExtraction_ : nullptr);
    }
}

void RootTaskListHost::aiExtractionSheetDismissed() {
    // Closed by the sheet itself (Escape, a click outside, its close button).
    setAIExtractionPresented(false);
    // A requested invitation goes first; the account link question is asked only when none is
    // waiting.
    if (invitationRequested_) {
        runRequestedInvitation();
    } else if (aiAccountLinkLater_) {
        // Cleared before asking, so a later dismissal does not raise the question again.
        setAIAccountLinkRequiredAfterDismiss(false);
        setAIAccountLinkConfirmation(true);
    }
}

// Carries a function of the locale instead of finished text, so the message can be worded for
// whichever locale displays it.
ui::Translation RootTaskListHost::accountLinkMessage() {
    return ui::Translation([](l10n::AppLocale locale) {
        return ui::catalogTranslateFunction(locale)("aiExtraction.accountLinkRequired", {});
    });
}

void RootTaskListHost::linkAccount() {
    stores_.navigator->navigate(app_logic::Route{app_logic::AuthRoute{}});
}

void RootTaskListHost::followScenePresentation() {
    RootScenePresentation* presentation = inputs_.aiExtraction.scenePresentation;
    if (presentation == nullptr) {
        return;
    }
    const auto handOver = [this, presentation] {
        // A null store is ignored: a presentation that has lost its extraction does not close a
        // sheet already open here.
        if (const auto& store = presentation->aiExtraction()) {
            aiExtraction_ = store;
            Q_EMIT viewStateChanged();
            setAIExtractionPresented(true);
        }
    };
    connect(presentation, &RootScenePresentation::aiExtractionChanged, this, handOver);
    // Picks up a store that was set before the connection existed and so would send no signal.
    handOver();
}

void RootTaskListHost::resumeAIExtraction() {
    const std::vector<app_logic::Route>& path = stores_.navigator->state().path;
    // Navigator changes that leave the path as it was are ignored; otherwise an unrelated one
    // could reopen the sheet before the settings are even reached.
    if (path == shownPath_) {
        return;
    }
    shownPath_ = path;
    // While workspace settings are anywhere in the path the sheet stays away. Once a new path
    // lacks them, the request is cleared first and the sheet returns a single time.
    if (resumeAIExtraction_ && !showsWorkspaceSettings(path)) {
        setResumeAIExtractionAfterInvitation(false);
        setAIExtractionPresented(true);
    }
}

}  // namespace quorla::app
