// The task list screen of the window over the application's task list store: every value the
// screen shows, its minute clock, the store following the route and the navigator following the
// store, and the store's notices on the notice panel.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include "AppLogic/AIExtraction/AIExtractionMode.h"
#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "AppLogic/BatchAssignee/BatchAssigneeSelection.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/TaskList/TranslateFunction.h"
#include "AppLogic/WorkspaceSharing/WorkspaceBackgroundImageScope.h"
#include "Domain/Task/Task.h"
#include "Domain/Workspace/Membership.h"
#include "L10n/Runtime/AppLocale.h"
#include "Quorla/Root/TaskList/RootTaskListRowCache.h"
#include "Quorla/RootView/RootKeyedTask.h"
#include "Runtime/TaskHandle.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionMember.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionScreenModel.h"
#include "UI/Environment/Translation.h"
#include "UI/TaskList/TaskListRow.h"
#include "UI/TaskList/TaskListRowViewData.h"
#include "UI/TaskList/TaskListScreenInputs.h"
#include "UI/TaskList/TaskListScreenModel.h"

namespace quorla::app_logic {
class AIExtractionClient;
class AIExtractionDirectClient;
class AppLifecycleSource;
}  // namespace quorla::app_logic

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::app_composition {
class AIExtractionStore;
class AccountDataStore;
class AnnouncementsStore;
class UserConfigStore;
class WorkspaceBackgroundImageStore;
class TaskListPreviousCompletedStore;
class TaskListStore;
}  // namespace quorla::app_composition

namespace quorla::runtime {
class Clock;
}

namespace quorla::ui {
class AppNavigator;
class DisplaySettingsStore;
class NoticeStore;
}  // namespace quorla::ui

namespace quorla::app {

class MinuteTimeline;
class RootScenePresentation;

// The stores the host reads; the root content fills them from the environment, tests with real
// stores. The first four are required; the rest may be none.
struct RootTaskListStores {
    app_composition::TaskListStore* taskList = nullptr;
    app_composition::AccountDataStore* accountData = nullptr;
    ui::AppNavigator* navigator = nullptr;
    ui::NoticeStore* notices = nullptr;
    // The rows' display settings and the locale of the background-image notice; none: defaults.
    ui::DisplaySettingsStore* displaySettings = nullptr;
    // The latest announcement and its balloon claims; none: no announcement.
    app_composition::AnnouncementsStore* announcements = nullptr;
    // The user's configuration (when its announcements were confirmed); none: not loaded.
    app_composition::UserConfigStore* userConfig = nullptr;
    // The workspaces' background images; none: no image.
    app_composition::WorkspaceBackgroundImageStore* workspaceBackgrounds = nullptr;
};

// What the AI button needs; without `hasLinkedAccount` the account counts as anonymous, without
// `makeDirectClient` no direct client can be made.
struct RootTaskListAIExtraction {
    std::function<bool()> hasLinkedAccount;
    std::function<std::shared_ptr<app_logic::AIExtractionClient>()> makeClient;
    // Throws, or gives none, when no direct client can be made.
    std::function<std::shared_ptr<app_logic::AIExtractionDirectClient>()> makeDirectClient;
    // The last mode and the add-without-confirmation flag; none: the defaults, saved nowhere.
    std::shared_ptr<shared_preferences::PreferencesFile> preferences;
    // The monthly allowance left of a mode.
    std::function<std::int64_t(app_logic::AIExtractionMode)> remaining;
    // The store handed over from outside the view tree and the presentation hook; none: neither.
    RootScenePresentation* scenePresentation = nullptr;
};

// Main thread only; the stores outlive it. Every screen value is computed again from the stores
// at each rendering: on every change of what it reads and at each minute boundary, whose date is
// the rendering time; the pages read their rows again only after a change of what they read, so
// the composer's edits, a route or the view's state alone keep them as they were, and a change of
// one shown row alone is taken into its page in place.
// `appear()` starts the work attached to the view (applying the route, the minute clock);
// destroying the host cancels it.
class RootTaskListHost final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root content")
    Q_PROPERTY(quorla::ui::TaskListScreenModel* screen READ screen CONSTANT)
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    // Bumped at each minute boundary.
    Q_PROPERTY(int renderRevision READ renderRevision NOTIFY rendered)
    // Bumped at each rendering.
    Q_PROPERTY(int revision READ revision NOTIFY rendered)
    Q_PROPERTY(double nowMilliseconds READ nowMilliseconds NOTIFY rendered)
    // The screen's state variant ("loading", "offline", "error", "empty"), or "" for none.
    Q_PROPERTY(QString state READ stateName NOTIFY rendered)
    Q_PROPERTY(bool hasUnreadAnnouncements READ hasUnreadAnnouncements NOTIFY rendered)
    // The latest announcement's identifier while its balloon may be shown, else "".
    Q_PROPERTY(QString announcementBalloon READ announcementBalloonID NOTIFY rendered)
    Q_PROPERTY(bool workspaceInvitationPresented READ workspaceInvitationPresented WRITE
                   setWorkspaceInvitationPresented NOTIFY viewStateChanged)
    Q_PROPERTY(bool aiExtractionPresented READ aiExtractionPresented WRITE setAIExtractionPresented
                   NOTIFY viewStateChanged)
    Q_PROPERTY(bool resumeAIExtractionAfterInvitation READ resumeAIExtractionAfterInvitation WRITE
                   setResumeAIExtractionAfterInvitation NOTIFY viewStateChanged)
    Q_PROPERTY(bool aiAccountLinkConfirmation READ aiAccountLinkConfirmation WRITE
                   setAIAccountLinkConfirmation NOTIFY viewStateChanged)
    Q_PROPERTY(bool aiAccountLinkRequiredAfterDismiss READ aiAccountLinkRequiredAfterDismiss WRITE
                   setAIAccountLinkRequiredAfterDismiss NOTIFY viewStateChanged)
    Q_PROPERTY(bool invitationRequested READ invitationRequested WRITE setInvitationRequested NOTIFY
                   viewStateChanged)
    Q_PROPERTY(quorla::ui::Translation accountLinkMessage READ accountLinkMessage CONSTANT)
    // The AI sheet's store; null while none.
    Q_PROPERTY(QObject* aiExtraction READ aiExtractionObject NOTIFY viewStateChanged)
    // While `batchAssigneeTasks` is present; writing false clears them, writing true nothing.
    Q_PROPERTY(bool batchAssigneesPresented READ batchAssigneesPresented WRITE
                   setBatchAssigneesPresented NOTIFY viewStateChanged)

public:
    struct Inputs {
        RootTaskListStores stores;
        // Wall time for the minute boundaries; a clock that never steps for the screen's waits.
        std::shared_ptr<runtime::Clock> wallClock;
        std::shared_ptr<runtime::Clock> monotonicClock;
        app_logic::TaskListRoute route;
        std::function<void()> onInviteMembers;
        // The base of member pictures; none: pictures have no address.
        std::optional<std::string> publicAssetsBaseURL;
        // The scene's phase; none: always active.
        std::shared_ptr<app_logic::AppLifecycleSource> lifecycle;
        RootTaskListAIExtraction aiExtraction{};
    };

    explicit RootTaskListHost(Inputs inputs, QObject* parent = nullptr);
    ~RootTaskListHost() override;

    [[nodiscard]] ui::TaskListScreenModel* screen() const { return screen_.get(); }
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    // Also the store's locale (its language tag).
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] int renderRevision() const { return renderRevision_; }
    [[nodiscard]] int revision() const { return revision_; }
    [[nodiscard]] double nowMilliseconds() const { return nowMilliseconds_; }
    [[nodiscard]] QString stateName() const;
    // The scope of the ready user's workspace; none without a ready state.
    [[nodiscard]] std::optional<app_logic::WorkspaceBackgroundImageScope> backgroundImageScope()
        const;
    // The latest announcement was published after the user last confirmed the announcements.
    [[nodiscard]] bool hasUnreadAnnouncements() const;
    [[nodiscard]] std::optional<ui::TaskListAnnouncementBalloonData> announcementBalloon() const;
    [[nodiscard]] QString announcementBalloonID() const;
    // Whether the balloon may be shown now, remembered by the announcements store.
    Q_INVOKABLE bool claimAnnouncementBalloon();

    [[nodiscard]] const app_logic::TaskListRoute& route() const { return route_; }
    // The root content's route for this host.
    void setRoute(app_logic::TaskListRoute route);
    // The view is on display (each time it appears): collapses the older completed sections,
    // refreshes the store's clock, starts the route's task and the minute clock.
    Q_INVOKABLE void appear();

    // A row's actions, as the screen's callbacks of this rendering run them.
    Q_INVOKABLE void openTask(const QString& taskID);
    Q_INVOKABLE void toggleCompletion(const QString& taskID);

    [[nodiscard]] bool workspaceInvitationPresented() const { return workspaceInvitation_; }
    void setWorkspaceInvitationPresented(bool presented);
    [[nodiscard]] bool aiExtractionPresented() const { return aiExtractionPresented_; }
    void setAIExtractionPresented(bool presented);
    [[nodiscard]] bool resumeAIExtractionAfterInvitation() const { return resumeAIExtraction_; }
    void setResumeAIExtractionAfterInvitation(bool resume);
    [[nodiscard]] bool aiAccountLinkConfirmation() const { return aiAccountLinkConfirmation_; }
    void setAIAccountLinkConfirmation(bool presented);
    [[nodiscard]] bool aiAccountLinkRequiredAfterDismiss() const { return aiAccountLinkLater_; }
    void setAIAccountLinkRequiredAfterDismiss(bool required);
    [[nodiscard]] bool invitationRequested() const { return invitationRequested_; }
    void setInvitationRequested(bool requested);
    [[nodiscard]] const std::optional<std::vector<app_logic::BatchAssigneeSelectionTask>>&
    batchAssigneeTasks() const {
        return batchAssigneeTasks_;
    }
    void setBatchAssigneeTasks(
        std::optional<std::vector<app_logic::BatchAssigneeSelectionTask>> tasks);
    [[nodiscard]] bool batchAssigneesPresented() const { return batchAssigneeTasks_.has_value(); }
    void setBatchAssigneesPresented(bool presented);

    [[nodiscard]] const std::shared_ptr<app_composition::AIExtractionStore>& aiExtraction() const {
        return aiExtraction_;
    }
    [[nodiscard]] QObject* aiExtractionObject() const;
    // The AI button (RootTaskListAIExtraction.cpp): the account-link prompt for an anonymous
    // account, else a new extraction store in the sheet.
    Q_INVOKABLE void startAIExtraction();
    // The AI sheet's screen model over the current store, owned by `owner`; null without one.
    Q_INVOKABLE QObject* makeAIExtractionModel(QObject* owner);
    // The AI sheet's content appeared or disappeared.
    Q_INVOKABLE void aiExtractionContentShown(bool shown);
    // The AI sheet has gone: a recorded invitation opens, or the account-link prompt.
    Q_INVOKABLE void aiExtractionSheetDismissed();
    // The account-link prompt's message and its link.
    [[nodiscard]] static ui::Translation accountLinkMessage();
    Q_INVOKABLE void linkAccount();

    // The members a sheet offers: one per membership of the ready workspace, in membership
    // order; none without a ready state (RootTaskListSheets.cpp).
    [[nodiscard]] std::vector<ui::BatchAssigneeSelectionMember> assigneeMembers() const;
    // The batch sheet's model over the current batch tasks, owned by `owner`; null without them.
    // It follows the members and the current user until the sheet is dismissed.
    Q_INVOKABLE QObject* makeBatchAssigneeModel(QObject* owner);
    // The batch sheet has gone: the tasks are cleared and a recorded invitation opens.
    Q_INVOKABLE void batchAssigneeSheetDismissed();

    // The view data of a task's row as rendered now, with the context said first.
    [[nodiscard]] ui::TaskListRowViewData rowData(
        const domain::Task& task, const std::optional<std::string>& accessibilityContext) const;
    // The store shows the route's workspace, and its selection agrees with the route.
    [[nodiscard]] bool storeShowsRouteWorkspace() const;
    [[nodiscard]] bool storeShowsRoute() const;
    // The list the route selects.
    [[nodiscard]] std::optional<domain::ListId> routeListID() const;
    // The screen's inputs of the last rendering.
    [[nodiscard]] const ui::TaskListScreenInputs& inputs() const { return screen_->inputs(); }

Q_SIGNALS:
    void localeChanged();
    void rendered();
    void viewStateChanged();

private:
    void followStores();
    // Computes every screen value again and hands it to the screen and the row models.
    void render();
    // As `render()`, but the pages stay as the last rendering made them unless what they read
    // may have changed since: a new route or view state alone reads no row.
    void renderScreen();
    [[nodiscard]] ui::TaskListScreenInputs screenInputs();
    // The screen's callbacks over the store and the navigator (RootTaskListActions.cpp).
    void installActions(ui::TaskListScreenInputs& made);
    // Hands the screen what the last rendering computed, with the composer as it is now.
    void publish();
    // The list pages and Today's sections (RootTaskListPages.cpp), their rows under
    // `surroundings`.
    void renderPages(RootTaskListRowCache::Surroundings surroundings);
    // The store's change of one shown row alone, taken into the shown list's page in place and
    // published with it (RootTaskListShownRowChange.cpp); false when the pages must be made again.
    bool renderShownRowChange();
    // With `keepRows` (only the minute moved on), a section of the same tasks keeps its rows.
    void renderSections(bool keepRows);
    // A new minute that changed nothing else: the pages keep their rows, which read their view
    // data again when a view asks.
    void renderClock();
    [[nodiscard]] ui::TaskListPageData listPage(const domain::ListId& listID,
                                                std::vector<ui::TaskListRow> taskRows);
    // Rows whose view data is made when a view asks, until a rendering replaces them or the next
    // minute makes it again; a task shown as the last rendering showed it keeps its row. Shared
    // tasks are kept as they are, others copied.
    [[nodiscard]] std::vector<ui::TaskListRow> rows(
        const std::vector<domain::Task>& tasks,
        const std::optional<std::string>& accessibilityContext);
    [[nodiscard]] std::vector<ui::TaskListRow> rows(
        const std::vector<std::shared_ptr<const domain::Task>>& tasks,
        const std::optional<std::string>& accessibilityContext);
    template <class Tasks>
    [[nodiscard]] std::vector<ui::TaskListRow> rowsOf(
        const Tasks& tasks, const std::optional<std::string>& accessibilityContext);
    // The row of a task shown under `context`, its view data made from `shown` when asked.
    [[nodiscard]] ui::TaskListRow makeRow(std::shared_ptr<const domain::Task> shown,
                                          const std::optional<std::string>& context) const;
    // What the rows' view data reads beside their tasks, as it is now.
    [[nodiscard]] RootTaskListRowCache::Surroundings rowSurroundings() const;
    void followPreviousCompleted(app_composition::TaskListPreviousCompletedStore& previous);
    [[nodiscard]] firestore::TaskRowDisplayConfig rowDisplaySettings() const;
    // The date of the minute clock: a new rendering time, then the store's clock.
    void advanceClock();
    void reconcileRoute();
    void relayNotice();
    // Follows the scene's phase: becoming active refreshes the store's clock.
    void followScenePhase();
    // Loads the current scope's image, once per scope while the view is shown.
    void syncBackgroundImage();
    void decodeBackgroundImage();
    void showBackgroundFailure();
    [[nodiscard]] std::optional<ui::AppStateVariant> todayState() const;
    [[nodiscard]] std::optional<ui::AppStateVariant> screenState() const;
    [[nodiscard]] app_logic::TranslateFunction translate() const;
    [[nodiscard]] ui::TaskListAvatarData avatar(const domain::Membership& membership) const;
    // The identifiers reconciliation follows: the ready user's workspaces and its lists.
    [[nodiscard]] std::optional<std::vector<std::string>> readyWorkspaceIDs() const;
    [[nodiscard]] std::optional<std::vector<std::string>> readyListIDs() const;
    [[nodiscard]] std::optional<domain::Instant> announcementsConfirmedAt() const;
    [[nodiscard]] ui::BatchAssigneeSelectionScreenModel::Arguments batchAssigneeArguments();
    // Hands the shown batch sheet the members and the current user when they changed.
    void updateBatchAssigneeModel();
    // A recorded invitation request opens now.
    void runRequestedInvitation();
    void followScenePresentation();
    // After a change of the navigator's path: the AI sheet returns once the invitation is left.
    void resumeAIExtraction();
    void showAIExtractionNotice(const std::string& key);

    Inputs inputs_;
    RootTaskListStores stores_;
    app_logic::TaskListRoute route_;
    l10n::AppLocale locale_ = l10n::fallback;
    std::unique_ptr<ui::TaskListScreenModel> screen_;
    std::unique_ptr<MinuteTimeline> timeline_;
    double nowMilliseconds_ = 0;
    std::unordered_map<domain::ListId, ui::TaskListPageData> listPages_;
    std::vector<ui::TaskListSectionData> sections_;
    std::unordered_set<const QObject*> followedPrevious_;
    int renderRevision_ = 0;
    // While the store takes in a new minute its change signals wait for one render after it.
    bool holdingRender_ = false;
    bool renderHeld_ = false;
    // A change the pages read came after the last rendering of the pages; one only Today's
    // sections read.
    bool pagesStale_ = true;
    bool sectionsStale_ = false;
    // The store's selected list and its pages' revision when the pages were made.
    std::optional<domain::ListId> pagesListID_;
    std::optional<std::uint64_t> pagesRevision_;
    // The one row the pages changed since the last publication, told with the next one.
    std::optional<ui::TaskListRowChange> pagesChange_;
    // The rows' revision: each minute that keeps the rows moves it on.
    std::shared_ptr<std::uint64_t> rowRevision_ = std::make_shared<std::uint64_t>(0);
    RootTaskListRowCache rowCache_;
    int revision_ = 0;
    RootKeyedTask<app_logic::TaskListRoute> routeTask_;
    std::optional<QUuid> relayedNoticeID_;
    std::optional<std::vector<std::string>> workspaceIDs_;
    std::optional<std::vector<std::string>> listIDs_;
    bool appeared_ = false;
    app_logic::AppLifecyclePhase scenePhase_ = app_logic::AppLifecyclePhase::active;
    std::optional<runtime::TaskHandle<void>> scenePhaseTask_;
    RootKeyedTask<app_logic::WorkspaceBackgroundImageScope> backgroundTask_;
    std::optional<app_logic::WorkspaceBackgroundImageScope> decodedScope_;
    std::optional<QImage> backgroundImage_;
    // The seven items of view state.
    std::optional<std::vector<app_logic::BatchAssigneeSelectionTask>> batchAssigneeTasks_;
    bool aiExtractionPresented_ = false;
    bool resumeAIExtraction_ = false;
    bool aiAccountLinkConfirmation_ = false;
    bool aiAccountLinkLater_ = false;
    bool invitationRequested_ = false;
    bool workspaceInvitation_ = false;
    std::shared_ptr<app_composition::AIExtractionStore> aiExtraction_;
    std::vector<app_logic::Route> shownPath_;
    QPointer<ui::BatchAssigneeSelectionScreenModel> batchModel_;
    std::vector<ui::BatchAssigneeSelectionMember> batchModelMembers_;
};

}  // namespace quorla::app
