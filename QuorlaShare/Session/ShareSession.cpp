/*
 * Holds a share's observable state and keeps its selection in line with the destinations that
 * arrive. Setters go through one compare-and-signal helper, and a change to the messages or the
 * network also raises the status signal, whose text is worked out on reading. A destination
 * element enters through `applyDestinations`, which stores it, repairs the workspace selection and
 * then calls `reconcileListSelection` to bring the draft and the list along. `stop` and the
 * destructor cancel running work the session holds; `stop` also leaves a flag for code that
 * resumes later.
 */
#include "QuorlaShare/Session/ShareSession.h"

#include <string_view>
#include <utility>

#include "AppComposition/Share/ShareTaskWriter.h"
#include "AppComposition/Widget/SessionBusNotifications.h"
#include "AppLogic/ShareExtraction/ShareExtractionDataReader.h"
#include "AppLogic/TaskList/TaskRowMenuLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "QuorlaShare/Session/ShareNetworkPathSource.h"
#include "Runtime/Observation.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/TaskList/TaskListCopy.h"
#include "UI/Workspace/WorkspaceMembershipAvatar.h"

namespace quorla::share {

ShareSession::ShareSession(ui::DisplaySettingsStore& display,
                           std::unique_ptr<ui::NoticeStore> notices,
                           PreferredLanguages preferredLanguages, QObject* parent)
    : QObject(parent),
      display_(display),
      notices_(std::move(notices)),
      preferredLanguages_(std::move(preferredLanguages)) {
    // The status signal follows its sources, not the resulting text: a new data message raises it
    // even while a terminal message hides that text. A further source read by `statusMessage`
    // needs its signal in this list.
    for (auto signal : {&ShareSession::terminalMessageChanged, &ShareSession::dataMessageChanged,
                        &ShareSession::networkKnownChanged, &ShareSession::onlineChanged}) {
        connect(this, signal, this, &ShareSession::statusMessageChanged);
    }
}

ShareSession::~ShareSession() {
    // The loops would wait for their next element forever: what the session held ends with it.
    for (const auto* task : {&subscription, &authObservation}) {
        // Empty when the share ended before this loop was started.
        if (*task) {
            (*task)->cancel();
        }
    }
    if (monitor) {
        monitor->cancel();
    }
}

l10n::AppLocale ShareSession::locale() const {
    const std::vector<std::string> languages = preferredLanguages_();
    // The views point into `languages`, so that vector has to stay alive until the locale is
    // resolved.
    const std::vector<std::string_view> tags(languages.begin(), languages.end());
    return display_.resolvedLocale(tags);
}

void ShareSession::setDestinations(std::optional<app_logic::ShareExtractionDestinations> value) {
    runtime::assignIfChanged(destinations_, std::move(value),
                             [this] { Q_EMIT destinationsChanged(); });
}

void ShareSession::setSelectedWorkspaceID(std::optional<domain::WorkspaceId> value) {
    runtime::assignIfChanged(selectedWorkspaceID_, std::move(value),
                             [this] { Q_EMIT selectedWorkspaceIDChanged(); });
}

void ShareSession::setSelectedListID(std::optional<domain::ListId> value) {
    runtime::assignIfChanged(selectedListID_, std::move(value),
                             [this] { Q_EMIT selectedListIDChanged(); });
}

void ShareSession::setInput(std::optional<ShareAIInput> value) {
    runtime::assignIfChanged(input_, std::move(value), [this] { Q_EMIT inputChanged(); });
}

void ShareSession::setSharedInput(std::optional<app_logic::ShareTaskInput> value) {
    runtime::assignIfChanged(sharedInput_, std::move(value),
                             [this] { Q_EMIT sharedInputChanged(); });
}

void ShareSession::setDraft(app_logic::AIExtractionDraft value) {
    runtime::assignIfChanged(draft_, std::move(value), [this] { Q_EMIT draftChanged(); });
}

void ShareSession::setMode(app_logic::ShareTaskMode value) {
    runtime::assignIfChanged(mode_, value, [this] { Q_EMIT modeChanged(); });
}

void ShareSession::setAddingTask(bool value) {
    runtime::assignIfChanged(addingTask_, value, [this] { Q_EMIT addingTaskChanged(); });
}

void ShareSession::setAnonymous(bool value) {
    runtime::assignIfChanged(anonymous_, value, [this] { Q_EMIT anonymousChanged(); });
}

void ShareSession::setDraftWorkspaceID(std::optional<domain::WorkspaceId> value) {
    runtime::assignIfChanged(draftWorkspaceID_, std::move(value),
                             [this] { Q_EMIT draftWorkspaceIDChanged(); });
}

void ShareSession::setTerminalMessage(std::string value) {
    // Wrapped so that an empty string still counts as a terminal message: `statusMessage` tests
    // for presence, not for text.
    runtime::assignIfChanged(terminalMessage_, std::optional<std::string>(std::move(value)),
                             [this] { Q_EMIT terminalMessageChanged(); });
}

void ShareSession::setDataMessage(std::optional<std::string> value) {
    runtime::assignIfChanged(dataMessage_, std::move(value),
                             [this] { Q_EMIT dataMessageChanged(); });
}

void ShareSession::setNetworkKnown(bool value) {
    runtime::assignIfChanged(networkKnown_, value, [this] { Q_EMIT networkKnownChanged(); });
}

void ShareSession::setOnline(bool value) {
    runtime::assignIfChanged(online_, value, [this] { Q_EMIT onlineChanged(); });
}

std::optional<std::string> ShareSession::statusMessage() const {
    if (terminalMessage_) {
        return terminalMessage_;
    }
    // Both flags start false, so testing `online_` alone would announce an offline state before
    // the first network report.
    if (networkKnown_ && !online_) {
        return l10n::AppShell::ShareExtraction::onlineRequired(locale());
    }
    return dataMessage_;
}

QString ShareSession::statusText() const {
    return QString::fromStdString(statusMessage().value_or(""));
}

std::optional<app_logic::ShareExtractionWorkspace> ShareSession::selectedWorkspace() const {
    if (!destinations_ || !selectedWorkspaceID_) {
        return std::nullopt;
    }
    // The match is returned as a copy, so it stays usable after the destinations are replaced.
    for (const app_logic::ShareExtractionWorkspace& workspace : destinations_->workspaces) {
        if (workspace.workspace.id == *selectedWorkspaceID_) {
            return workspace;
        }
    }
    return std::nullopt;
}

std::vector<ui::BatchAssigneeSelectionMember> ShareSession::assigneeMembers() const {
    const std::optional<app_logic::ShareExtractionWorkspace> workspace = selectedWorkspace();
    if (!workspace) {
        return {};
    }
    const app_logic::TranslateFunction translate = ui::taskListTranslate(locale());
    std::vector<ui::BatchAssigneeSelectionMember> members;
    for (const domain::Membership& membership : workspace->workspace.memberships) {
        std::optional<ui::TaskListAvatarData> avatar;
        try {
            avatar.emplace(
                ui::WorkspaceMembershipAvatar::data(membership.profile, membership.userId, assets));
        } catch (...) {
            // An avatar address that cannot be made leaves the member out.
            continue;
        }
        // `destinations_` holds a value here, because `selectedWorkspace` finds nothing without
        // one and the method has then already returned.
        members.push_back({.id = membership.userId,
                           .displayName = app_logic::TaskRowMenuLogic::assigneeLabel(
                               membership.profile.displayName,
                               membership.userId == destinations_->user.id, translate),
                           .avatar = std::move(*avatar)});
    }
    return members;
}

void ShareSession::applyDestinations(
    const std::expected<app_logic::ShareExtractionDestinations,
                        app_logic::ShareExtractionDataFailure>& element) {
    if (!element) {
        // Only the destinations are cleared. With workspace B selected, `selectedWorkspace` finds
        // nothing until a later value arrives; if that value contains B, the selection works again
        // unchanged.
        setDestinations(std::nullopt);
        setDataMessage(element.error() == app_logic::ShareExtractionDataFailure::offline
                           ? l10n::AppShell::ShareExtraction::onlineRequired(locale())
                           : l10n::AppShell::AiExtraction::failed(locale()));
        return;
    }
    const app_logic::ShareExtractionDestinations& value = *element;
    // Stored before the selection is touched, so listeners to the selection signals and
    // `reconcileListSelection` look up ids in the new destinations.
    setDestinations(value);
    // Gives a pointer into `element`, good only during this call, and null for an empty id as well
    // as for an unknown one.
    const auto withID = [&value](const std::optional<domain::WorkspaceId>& id) {
        const app_logic::ShareExtractionWorkspace* found = nullptr;
        for (const app_logic::ShareExtractionWorkspace& workspace : value.workspaces) {
            if (id && workspace.workspace.id == *id) {
                found = &workspace;
                break;
            }
        }
        return found;
    };
    // Taken before the selection is replaced below; afterwards the new id would be found and a
    // submission to the vanished workspace would go on.
    const bool selectedPresent = withID(selectedWorkspaceID_) != nullptr;
    if (addingTask_ && !selectedPresent) {
        if (taskWriter) {
            taskWriter->cancel();
        }
        if (addOperation) {
            addOperation->cancel();
        }
    }
    // With workspaces A and B and a selected C that is gone, a personal id of B selects B. A
    // personal id that is not in the list selects A, and an empty list selects nothing.
    if (!selectedPresent) {
        if (const auto* personal = withID(value.user.personalWorkspaceId)) {
            setSelectedWorkspaceID(personal->workspace.id);
        } else if (!value.workspaces.empty()) {
            setSelectedWorkspaceID(value.workspaces.front().workspace.id);
        } else {
            setSelectedWorkspaceID(std::nullopt);
        }
    }
    // Needed even when the workspace was kept, since its writable lists may have changed with this
    // element.
    reconcileListSelection();
    setDataMessage(std::nullopt);
}

void ShareSession::reconcileListSelection() {
    // On the first selection the draft's workspace is still empty, so this branch also runs then
    // and drops assignees already in the draft. The draft is edited in place, past the comparing
    // helper, which is why its signal is raised by hand. Two empty ids are equal and leave the
    // draft alone.
    if (draftWorkspaceID_ != selectedWorkspaceID_) {
        // Assignees are members of one workspace and never travel to another.
        draft_.assigneeUserIds.clear();
        Q_EMIT draftChanged();
        setDraftWorkspaceID(selectedWorkspaceID_);
    }
    const std::optional<app_logic::ShareExtractionWorkspace> workspace = selectedWorkspace();
    if (!workspace) {
        setSelectedListID(std::nullopt);
        return;
    }
    const std::vector<domain::List> writable = workspace->writableLists();
    // With writable lists L1 and L2, a selected L2 is kept. Once L2 is no longer writable, or when
    // nothing was selected, the loop falls through and L1 is taken.
    for (const domain::List& list : writable) {
        if (selectedListID_ && list.id == *selectedListID_) {
            return;
        }
    }
    setSelectedListID(writable.empty() ? std::nullopt
                                       : std::optional<domain::ListId>(writable.front().id));
}

void ShareSession::stop() {
    // Set before the cancellations, so code that they wake already sees the share as stopped.
    stopped = true;
    if (taskWriter) {
        taskWriter->cancel();
    }
    // Pointers, because a braced list of the optionals themselves would copy them. The submission
    // is included here, unlike in the destructor.
    for (const auto* task : {&addOperation, &subscription, &authObservation}) {
        if (*task) {
            (*task)->cancel();
        }
    }
    if (reader) {
        reader->stop();
    }
    if (monitor) {
        monitor->cancel();
    }
}

}  // namespace quorla::share
