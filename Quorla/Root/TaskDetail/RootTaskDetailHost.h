// One task shown in the window's task-detail sheet: the route's own task detail store, every input
// of the screen derived from it, each of the screen's callbacks bound to one store operation, the
// detail's start and leave through the navigator, and the store's notices and return.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include "AppComposition/TaskDetail/TaskDetailNotice.h"
#include "AppLogic/Navigation/Route.h"
#include "L10n/Runtime/AppLocale.h"
#include "Quorla/Root/TaskDetail/RootTaskAttachmentServices.h"
#include "Runtime/TaskHandle.h"
#include "UI/TaskDetail/TaskAttachmentPresentation.h"
#include "UI/TaskDetail/TaskDetailScheduleSummaryValue.h"
#include "UI/TaskDetail/TaskDetailScreenActions.h"
#include "UI/TaskDetail/TaskDetailViewDataValue.h"
#include "UI/TaskList/TaskListRowViewData.h"
#include "UI/TaskList/TaskListScreenValues.h"

namespace quorla::app_composition {
class AccountDataStore;
class DisplayTimeZoneStore;
class TaskDetailStore;
class TaskDueTimeHistoryStore;
class TaskListStore;
}  // namespace quorla::app_composition

namespace quorla::runtime {
class Clock;
}

namespace quorla::ui {
class AppNavigator;
class DisplaySettingsStore;
class NoticeStore;
class TaskAttachmentActions;
}  // namespace quorla::ui

namespace quorla::app {

// The stores the host reads; the root fills them from the environment, tests with real stores.
// All but the last two are required.
struct RootTaskDetailStores {
    app_composition::AccountDataStore* accountData = nullptr;
    app_composition::TaskDueTimeHistoryStore* dueTimeHistory = nullptr;
    app_composition::DisplayTimeZoneStore* displayTimeZone = nullptr;
    app_composition::TaskListStore* taskList = nullptr;
    ui::AppNavigator* navigator = nullptr;
    ui::NoticeStore* notices = nullptr;
    // Resolves the notices' language from the system's; none: the fallback language.
    ui::DisplaySettingsStore* displaySettings = nullptr;
    // Told which store is shown when the detail appears; none: nobody.
    QObject* scenePresentation = nullptr;
};

// Main thread only; the stores outlive it. Made for one task route and kept while that route is
// shown, so its store is never shared with another route. Every screen value is read from the
// store when asked; `rendered` follows every change of what they read. `appear()` starts the
// detail's lifecycle through the navigator (finish editing, start, leave); `disappear()` tells the
// navigator, which runs the leave once. The attachment services are built while the view is on
// display, for the signed-in account's task.
class RootTaskDetailHost final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root's destinations")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY rendered)
    // The loading state's texts in the view's locale.
    Q_PROPERTY(QString loadingTitle READ loadingTitle NOTIFY localeChanged)
    Q_PROPERTY(QString loadingMessage READ loadingMessage NOTIFY localeChanged)
    Q_PROPERTY(QObject* store READ storeObject CONSTANT)
    Q_PROPERTY(QObject* scenePresentation READ scenePresentation CONSTANT)
    Q_PROPERTY(QObject* notices READ noticesObject CONSTANT)
    Q_PROPERTY(quorla::ui::TaskDetailViewDataValue data READ data NOTIFY rendered)
    Q_PROPERTY(QString title READ title NOTIFY rendered)
    Q_PROPERTY(QString note READ note NOTIFY rendered)
    Q_PROPERTY(QString subtaskDraft READ subtaskDraft NOTIFY rendered)
    Q_PROPERTY(QString commentDraft READ commentDraft NOTIFY rendered)
    // The UTF-8 texts of the selected members' identifiers.
    Q_PROPERTY(QStringList selectedAssigneeIDs READ selectedAssigneeIDs NOTIFY rendered)
    Q_PROPERTY(QString editingSubtaskID READ editingSubtaskID NOTIFY rendered)
    Q_PROPERTY(QString subtaskEditDraft READ subtaskEditDraft NOTIFY rendered)
    Q_PROPERTY(QString lastAddedSubtaskID READ lastAddedSubtaskID NOTIFY rendered)
    Q_PROPERTY(QString deviceTimeZone READ deviceTimeZone NOTIFY rendered)
    Q_PROPERTY(QString titleError READ titleError NOTIFY rendered)
    Q_PROPERTY(QString noteError READ noteError NOTIFY rendered)
    Q_PROPERTY(QString subtaskError READ subtaskError NOTIFY rendered)
    Q_PROPERTY(QString subtaskEditError READ subtaskEditError NOTIFY rendered)
    Q_PROPERTY(QString commentError READ commentError NOTIFY rendered)
    Q_PROPERTY(bool statusSaving READ statusSaving NOTIFY rendered)
    Q_PROPERTY(bool pinSaving READ pinSaving NOTIFY rendered)
    Q_PROPERTY(bool childSaving READ childSaving NOTIFY rendered)
    Q_PROPERTY(bool subtaskMotionActive READ subtaskMotionActive NOTIFY rendered)
    Q_PROPERTY(bool deleting READ deleting NOTIFY rendered)
    Q_PROPERTY(QUrl guideImageURL READ guideImageURL NOTIFY rendered)
    Q_PROPERTY(QString focusCommentID READ focusCommentID CONSTANT)
    // User identifier to taskListAvatar.
    Q_PROPERTY(QVariantMap assigneeAvatars READ assigneeAvatarValues NOTIFY rendered)
    // {userID, name, avatar} in the task's order.
    Q_PROPERTY(QVariantList savedAssignees READ savedAssigneeValues NOTIFY rendered)
    Q_PROPERTY(QString currentUserID READ currentUserID NOTIFY rendered)
    Q_PROPERTY(bool invitesMembers READ invitesMembers CONSTANT)
    Q_PROPERTY(quorla::ui::TaskDetailScheduleSummaryValue schedule READ schedule NOTIFY rendered)
    Q_PROPERTY(quorla::ui::TaskAttachmentPresentation attachments READ attachments NOTIFY rendered)
    Q_PROPERTY(QObject* attachmentActions READ attachmentActionsObject CONSTANT)
    // The attachment services, whose pickers the view shows.
    Q_PROPERTY(QObject* attachmentServices READ attachmentServicesObject CONSTANT)
    Q_PROPERTY(quorla::ui::TaskDetailScreenActions actions READ actions CONSTANT)
    // Whether the task may not be edited (missing, or of a locked list).
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY rendered)
    // {id, label, selected} of each list the task may move to, in display order.
    Q_PROPERTY(QVariantList moveDestinations READ moveDestinationValues NOTIFY rendered)

public:
    struct Inputs {
        RootTaskDetailStores stores;
        app_logic::TaskRoute route;
        // Wall time for the store's "now"; a clock that never steps for its waits.
        std::shared_ptr<runtime::Clock> wallClock;
        std::shared_ptr<runtime::Clock> waitClock;
        // How long a departing subtask row stays; none when motion is reduced.
        std::function<std::optional<std::chrono::milliseconds>()> rowDepartureDuration;
        // The root's member invitation; none: not offered.
        std::function<void()> onInviteMembers;
        // The base of member pictures; none: pictures have no address.
        std::optional<std::string> publicAssetsBaseURL;
        // Without a runtime or a user the attachments have no services: nothing can be uploaded,
        // opened or previewed.
        RootTaskAttachmentInputs attachments{};
    };

    explicit RootTaskDetailHost(Inputs inputs, QObject* parent = nullptr);
    ~RootTaskDetailHost() override;

    [[nodiscard]] app_logic::Route route() const { return inputs_.route; }
    [[nodiscard]] const std::shared_ptr<app_composition::TaskDetailStore>& store() const {
        return store_;
    }
    [[nodiscard]] QObject* storeObject() const;
    [[nodiscard]] QObject* scenePresentation() const { return inputs_.stores.scenePresentation; }
    [[nodiscard]] QObject* noticesObject() const;
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);

    [[nodiscard]] bool loading() const;
    [[nodiscard]] QString loadingTitle() const;
    [[nodiscard]] QString loadingMessage() const;
    [[nodiscard]] ui::TaskDetailViewDataValue data() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString note() const;
    [[nodiscard]] QString subtaskDraft() const;
    [[nodiscard]] QString commentDraft() const;
    [[nodiscard]] QStringList selectedAssigneeIDs() const;
    [[nodiscard]] QString editingSubtaskID() const;
    [[nodiscard]] QString subtaskEditDraft() const;
    [[nodiscard]] QString lastAddedSubtaskID() const;
    [[nodiscard]] QString deviceTimeZone() const;
    [[nodiscard]] QString titleError() const;
    [[nodiscard]] QString noteError() const;
    [[nodiscard]] QString subtaskError() const;
    [[nodiscard]] QString subtaskEditError() const;
    [[nodiscard]] QString commentError() const;
    [[nodiscard]] bool statusSaving() const;
    [[nodiscard]] bool pinSaving() const;
    [[nodiscard]] bool childSaving() const;
    [[nodiscard]] bool subtaskMotionActive() const;
    [[nodiscard]] bool deleting() const;
    [[nodiscard]] QUrl guideImageURL() const;
    [[nodiscard]] QString focusCommentID() const;
    // The workspace members' avatars; a member whose avatar cannot be made is left out. Empty
    // without a ready account.
    [[nodiscard]] std::map<std::string, ui::TaskListAvatarData> assigneeAvatars() const;
    [[nodiscard]] QVariantMap assigneeAvatarValues() const;
    // The task's assignees who are members with an avatar, in the task's order.
    [[nodiscard]] std::vector<ui::TaskListRowAssignee> savedAssignees() const;
    [[nodiscard]] QVariantList savedAssigneeValues() const;
    // "" without a ready account.
    [[nodiscard]] QString currentUserID() const;
    [[nodiscard]] bool invitesMembers() const { return static_cast<bool>(inputs_.onInviteMembers); }
    [[nodiscard]] ui::TaskDetailScheduleSummaryValue schedule() const;
    [[nodiscard]] ui::TaskAttachmentPresentation attachments() const;
    [[nodiscard]] QObject* attachmentActionsObject() const;
    [[nodiscard]] RootTaskAttachmentServices& attachmentServices() const {
        return *attachmentServices_;
    }
    [[nodiscard]] QObject* attachmentServicesObject() const { return attachmentServices_.get(); }
    [[nodiscard]] const ui::TaskDetailScreenActions& actions() const { return actions_; }
    [[nodiscard]] bool readOnly() const;
    // The other lists of the workspace the task may move to, none of them selected.
    [[nodiscard]] std::vector<ui::TaskListChoice> moveDestinations() const;
    [[nodiscard]] QVariantList moveDestinationValues() const;

    // The text bindings' writes.
    Q_INVOKABLE void setTitle(const QString& text);
    Q_INVOKABLE void setNote(const QString& text);
    Q_INVOKABLE void setSubtaskDraft(const QString& text);
    Q_INVOKABLE void setCommentDraft(const QString& text);
    Q_INVOKABLE void setSubtaskEditDraft(const QString& text);

    // The editors of the schedule and recurrence sheets, made anew each time a sheet opens and
    // owned by `owner`: the schedule sheet edits the due of each appearance while the drafted
    // recurrence is a rule, else the date and time. What they confirm goes to the store's drafts.
    Q_INVOKABLE QObject* makeScheduleEditor(QObject* owner);
    Q_INVOKABLE QObject* makeRecurrenceEditor(QObject* owner);

    Q_INVOKABLE void inviteMembers() const;

    // The two hand-offs of the store: a notice shown for 4 s in the system's language as the
    // display settings resolve it, in the error tone only for an error; and the return to
    // `listRoute`, in a task nobody keeps, that selects it through the task list store.
    void notice(const app_composition::TaskDetailNotice& notice) const;
    // The attachment services' limit prompts and failed previews, as error notices.
    void limitPrompt(const app_composition::TaskAttachmentLimitPrompt& prompt) const;
    void previewFailure(const std::exception_ptr& error) const;
    void returnToList(const app_logic::TaskListRoute& listRoute);
    // The view is on display: starts the lifecycle once.
    Q_INVOKABLE void appear();
    // The view went: the navigator runs the leave unless the detail was left already.
    Q_INVOKABLE void disappear();

Q_SIGNALS:
    void rendered();
    void localeChanged();

private:
    [[nodiscard]] ui::TaskDetailScreenActions makeActions();
    // The system's preferred languages as the display settings resolve them now.
    [[nodiscard]] l10n::AppLocale noticeLocale() const;
    void showNotice(const std::optional<std::string>& message, bool error) const;

    Inputs inputs_;
    l10n::AppLocale locale_ = l10n::fallback;
    std::shared_ptr<app_composition::TaskDetailStore> store_;
    std::unique_ptr<RootTaskAttachmentServices> attachmentServices_;
    std::unique_ptr<ui::TaskAttachmentActions> attachmentActions_;
    ui::TaskDetailScreenActions actions_;
    std::optional<runtime::TaskHandle<void>> lifecycle_;
};

}  // namespace quorla::app
