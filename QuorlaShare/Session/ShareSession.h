// The state of one share: where it goes, what is shared, the draft, the mode and what the share
// shows while it runs. The one observable object the share tool's window reads.
#pragma once

#include <exception>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "AppLogic/AIExtraction/AIExtractionDraft.h"
#include "AppLogic/Account/Authentication/AuthenticationUser.h"
#include "AppLogic/ShareExtraction/ShareExtractionDestinations.h"
#include "AppLogic/ShareExtraction/ShareTaskInput.h"
#include "AppLogic/ShareExtraction/ShareTaskMode.h"
#include "Domain/Core/Identifiers.h"
#include "Files/ShareItemProvider.h"
#include "L10n/Runtime/AppLocale.h"
#include "QuorlaShare/Session/ShareAIInput.h"
#include "Runtime/TaskHandle.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionMember.h"

namespace quorla::app_composition {
class SessionBusNotificationReceiver;
class ShareTaskWriter;
struct ShareTaskWriteOutcome;
}  // namespace quorla::app_composition

namespace quorla::app_logic {
class AIExtractionDirectClient;
class ShareExtractionDataReader;
class TaskAppRPC;
class UUIDGenerator;
}  // namespace quorla::app_logic

namespace quorla::runtime {
class Clock;
}

namespace quorla::shared_preferences {
class ShareTaskModePreferences;
}

namespace quorla::ui {
class DisplaySettingsStore;
class NoticeStore;
}  // namespace quorla::ui

namespace quorla::share {

class ShareNetworkPathSource;

// Main thread only. Every observed field is a property written through `runtime::assignIfChanged`,
// so it signals only on a real change; the other fields are plain members. Whatever waits (the
// watch, the handlers, the submissions) holds it through a QPointer and checks `stopped` after
// each wait.
class ShareSession final : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<quorla::app_logic::ShareExtractionDestinations> destinations READ
                   destinations NOTIFY destinationsChanged)
    Q_PROPERTY(
        std::optional<quorla::domain::WorkspaceId> selectedWorkspaceID READ selectedWorkspaceID
            WRITE setSelectedWorkspaceID NOTIFY selectedWorkspaceIDChanged)
    Q_PROPERTY(std::optional<quorla::domain::ListId> selectedListID READ selectedListID WRITE
                   setSelectedListID NOTIFY selectedListIDChanged)
    Q_PROPERTY(std::optional<quorla::share::ShareAIInput> input READ input NOTIFY inputChanged)
    Q_PROPERTY(std::optional<quorla::app_logic::ShareTaskInput> sharedInput READ sharedInput NOTIFY
                   sharedInputChanged)
    Q_PROPERTY(
        quorla::app_logic::AIExtractionDraft draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(quorla::app_logic::ShareTaskMode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(bool addingTask READ addingTask NOTIFY addingTaskChanged)
    Q_PROPERTY(bool anonymous READ anonymous NOTIFY anonymousChanged)
    Q_PROPERTY(std::optional<quorla::domain::WorkspaceId> draftWorkspaceID READ draftWorkspaceID
                   NOTIFY draftWorkspaceIDChanged)
    Q_PROPERTY(std::optional<std::string> terminalMessage READ terminalMessage NOTIFY
                   terminalMessageChanged)
    Q_PROPERTY(std::optional<std::string> dataMessage READ dataMessage NOTIFY dataMessageChanged)
    Q_PROPERTY(bool networkKnown READ networkKnown NOTIFY networkKnownChanged)
    Q_PROPERTY(bool online READ online NOTIFY onlineChanged)
    // `statusMessage` as text, "" for none; follows the four fields it is made of.
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusMessageChanged)

public:
    using PreferredLanguages = std::function<std::vector<std::string>()>;

    // `display` outlives the session; every text is in its locale for `preferredLanguages`.
    ShareSession(ui::DisplaySettingsStore& display, std::unique_ptr<ui::NoticeStore> notices,
                 PreferredLanguages preferredLanguages, QObject* parent = nullptr);
    // Cancels the watch, the account observation and the network monitor; hears no account exit.
    ~ShareSession() override;

    [[nodiscard]] ui::DisplaySettingsStore& display() const { return display_; }
    [[nodiscard]] ui::NoticeStore& notices() const { return *notices_; }
    // The display settings' locale for the preferred languages now.
    [[nodiscard]] l10n::AppLocale locale() const;

    [[nodiscard]] const std::optional<app_logic::ShareExtractionDestinations>& destinations()
        const {
        return destinations_;
    }
    void setDestinations(std::optional<app_logic::ShareExtractionDestinations> value);
    [[nodiscard]] const std::optional<domain::WorkspaceId>& selectedWorkspaceID() const {
        return selectedWorkspaceID_;
    }
    void setSelectedWorkspaceID(std::optional<domain::WorkspaceId> value);
    [[nodiscard]] const std::optional<domain::ListId>& selectedListID() const {
        return selectedListID_;
    }
    void setSelectedListID(std::optional<domain::ListId> value);
    [[nodiscard]] const std::optional<ShareAIInput>& input() const { return input_; }
    void setInput(std::optional<ShareAIInput> value);
    [[nodiscard]] const std::optional<app_logic::ShareTaskInput>& sharedInput() const {
        return sharedInput_;
    }
    void setSharedInput(std::optional<app_logic::ShareTaskInput> value);
    [[nodiscard]] const app_logic::AIExtractionDraft& draft() const { return draft_; }
    void setDraft(app_logic::AIExtractionDraft value);
    [[nodiscard]] app_logic::ShareTaskMode mode() const { return mode_; }
    void setMode(app_logic::ShareTaskMode value);
    [[nodiscard]] bool addingTask() const { return addingTask_; }
    void setAddingTask(bool value);
    [[nodiscard]] bool anonymous() const { return anonymous_; }
    void setAnonymous(bool value);
    [[nodiscard]] const std::optional<domain::WorkspaceId>& draftWorkspaceID() const {
        return draftWorkspaceID_;
    }
    void setDraftWorkspaceID(std::optional<domain::WorkspaceId> value);
    [[nodiscard]] const std::optional<std::string>& terminalMessage() const {
        return terminalMessage_;
    }
    // Once set, the share ends there; it is never cleared.
    void setTerminalMessage(std::string value);
    [[nodiscard]] const std::optional<std::string>& dataMessage() const { return dataMessage_; }
    void setDataMessage(std::optional<std::string> value);
    [[nodiscard]] bool networkKnown() const { return networkKnown_; }
    void setNetworkKnown(bool value);
    [[nodiscard]] bool online() const { return online_; }
    void setOnline(bool value);

    // The terminal message; else, known to be offline, the online-required text; else the data
    // message.
    [[nodiscard]] std::optional<std::string> statusMessage() const;
    [[nodiscard]] QString statusText() const;
    // The workspace of `destinations` whose id is the selected one; none without either.
    [[nodiscard]] std::optional<app_logic::ShareExtractionWorkspace> selectedWorkspace() const;
    // The selected workspace's members in stored order, the signed-in user labelled as such; a
    // member whose avatar cannot be made is left out.
    [[nodiscard]] std::vector<ui::BatchAssigneeSelectionMember> assigneeMembers() const;

    // One element of the destination watch: a failure keeps the selection and says why; a value
    // replaces the destinations, cancels a submission whose workspace is gone and validates the
    // selection (the kept workspace, else the personal one, else the first).
    void applyDestinations(const std::expected<app_logic::ShareExtractionDestinations,
                                               app_logic::ShareExtractionDataFailure>& element);
    // The draft's assignees and workspace follow the selected workspace; the list stays while it
    // is one of that workspace's writable lists, else its first writable list or none.
    void reconcileListSelection();

    // One report of the application's signed-in user: `anonymous` follows it; nobody, another user
    // than `shareUserID`, or the share's user anonymous in AI mode ends the share (submission
    // cancelled, the watch cancelled and the reader stopped) with its terminal message.
    void handleAuthenticationChange(const std::optional<app_logic::AuthenticationUser>& user,
                                    const std::string& shareUserID);

    // Task or AI mode, remembered in the group; ignored while adding or for input AI cannot read.
    // AI mode loads the AI input, or ends the share for an anonymous user.
    void selectMode(app_logic::ShareTaskMode mode);
    // The AI input once: a shared text at once, files through the loader; dropped when the share
    // stopped or left AI mode meanwhile; a load that fails ends the share as unsupported input.
    QCoro::Task<void> loadAIInput();
    // Hands the AI input to the background client for the selected list; `completion` runs when
    // it was handed over with nothing to report.
    void beginExtraction(std::function<void()> completion);
    // Creates the draft as a task in the selected list with the shared files, through a new
    // writer (kept in `taskWriter`) over a new attachment client; `completion` runs once the task
    // and everything it carries were saved. Does nothing while adding, offline, without a
    // selected workspace, list, transport or input, or when the list is not writable there.
    void addTask(std::function<void()> completion);
    // A created task: the failed parts joined as the terminal message, else `completion`. Only
    // `addingTask` is reset once the share stopped or the submission was `cancelled`.
    void reportTaskResult(const app_composition::ShareTaskWriteOutcome& outcome,
                          const std::function<void()>& completion, bool cancelled = false);
    // What the writer threw: a terminal message when the creation is uncertain, else a notice
    // (none for a cancellation); nothing once the share stopped.
    void reportTaskFailure(const std::exception_ptr& failure);

    // How files become AI input; set by the start sequence.
    std::function<QCoro::Task<ShareAIInput>(std::vector<files::ShareExtensionItem>)> aiInputLoader;

    // Ends the share: `stopped`, then the writer, the submission, the watch, the account
    // observation and the network monitor cancelled and the reader stopped; every field keeps its
    // value.
    void stop();

    // Plain fields, written by the start sequence and the submissions.
    std::vector<files::ShareExtensionItem> items;
    std::shared_ptr<app_composition::ShareTaskWriter> taskWriter;
    std::optional<runtime::TaskHandle<>> addOperation;
    std::shared_ptr<shared_preferences::ShareTaskModePreferences> modePreferences;
    std::shared_ptr<app_logic::ShareExtractionDataReader> reader;
    std::shared_ptr<app_logic::AIExtractionDirectClient> directClient;
    std::shared_ptr<app_logic::TaskAppRPC> rpc;
    // What each submission's writer and attachment client are made with; set with `rpc`.
    std::shared_ptr<runtime::Clock> uploadClock;
    std::shared_ptr<app_logic::UUIDGenerator> uuids;
    // The server's origin when it is plain http on a loopback host, where uploads may go too.
    std::optional<std::string> localUploadOrigin;
    std::optional<runtime::TaskHandle<>> subscription;
    std::optional<runtime::TaskHandle<>> authObservation;
    // Reads the shared record again when the application announces an account exit.
    std::unique_ptr<app_composition::SessionBusNotificationReceiver> accountExit;
    std::shared_ptr<ShareNetworkPathSource> monitor;
    std::optional<std::string> assets;
    bool stopped = false;

Q_SIGNALS:
    void destinationsChanged();
    void selectedWorkspaceIDChanged();
    void selectedListIDChanged();
    void inputChanged();
    void sharedInputChanged();
    void draftChanged();
    void modeChanged();
    void addingTaskChanged();
    void anonymousChanged();
    void draftWorkspaceIDChanged();
    void terminalMessageChanged();
    void dataMessageChanged();
    void networkKnownChanged();
    void onlineChanged();
    void statusMessageChanged();

private:
    ui::DisplaySettingsStore& display_;
    std::unique_ptr<ui::NoticeStore> notices_;
    PreferredLanguages preferredLanguages_;

    std::optional<app_logic::ShareExtractionDestinations> destinations_;
    std::optional<domain::WorkspaceId> selectedWorkspaceID_;
    std::optional<domain::ListId> selectedListID_;
    std::optional<ShareAIInput> input_;
    std::optional<app_logic::ShareTaskInput> sharedInput_;
    app_logic::AIExtractionDraft draft_;
    app_logic::ShareTaskMode mode_ = app_logic::ShareTaskMode::task;
    bool addingTask_ = false;
    bool anonymous_ = false;
    std::optional<domain::WorkspaceId> draftWorkspaceID_;
    std::optional<std::string> terminalMessage_;
    std::optional<std::string> dataMessage_;
    bool networkKnown_ = false;
    bool online_ = false;
};

}  // namespace quorla::share
