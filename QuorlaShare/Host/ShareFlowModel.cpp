/*
 * Keeps two screen models in step with one share session and tells the view which of them to show.
 * Session signals flow through updateScreens into the screens, while edits in the screens travel
 * through the shared bindings back into the session. The getters read the session at call time and
 * keep no copy, so contentChanged is the view's cue to read them all again. A close from a screen,
 * or the completion of an add or begin, ends in closeRequested. The session is held weakly, and
 * most paths turn into no-ops or empty values once it is gone.
 */
#include "QuorlaShare/Host/ShareFlowModel.h"

#include <optional>
#include <string>
#include <utility>

#include "AppLogic/AIExtraction/AIExtractionUsageLogic.h"
#include "AppLogic/ShareExtraction/ShareTaskMode.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "QuorlaShare/Session/ShareSession.h"
#include "Runtime/Clock.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::share {

// The screens hold on to bindings_, which is declared before them and so is built earlier and
// destroyed later. The clock is copied into both screens before it is moved into clock_, the last
// of these members to be initialised.
ShareFlowModel::ShareFlowModel(ShareSession& session, std::shared_ptr<runtime::Clock> clock,
                               QObject* parent)
    : QObject(parent),
      session_(&session),
      taskScreen_(std::make_unique<ui::ShareTaskScreenModel>(bindings_, clock)),
      destinationScreen_(std::make_unique<ui::ShareExtractionDestinationModel>(bindings_, clock)),
      clock_(std::move(clock)) {
    // The bindings are seeded before followBindings connects them, so these first values are not
    // written back to the session.
    bindings_.setDraft(session.draft());
    bindings_.setWorkspaceID(session.selectedWorkspaceID());
    bindings_.setListID(session.selectedListID());
    followSession();
    followBindings();
    // The signals report only later changes, so the state the session already has is pushed once
    // by hand.
    updateScreens();

    connect(taskScreen_.get(), &ui::ShareTaskScreenModel::close, this, &ShareFlowModel::close);
    connect(destinationScreen_.get(), &ui::ShareExtractionDestinationModel::close, this,
            &ShareFlowModel::close);
    // The session may call this after the model is destroyed; the weak pointer then makes it do
    // nothing.
    const auto completion = [weak = QPointer<ShareFlowModel>(this)] {
        if (weak) {
            weak->close();
        }
    };
    connect(taskScreen_.get(), &ui::ShareTaskScreenModel::add, this, [this, completion] {
        if (session_) {
            session_->addTask(completion);
        }
    });
    connect(destinationScreen_.get(), &ui::ShareExtractionDestinationModel::begin, this,
            [this, completion] {
                if (session_) {
                    session_->beginExtraction(completion);
                }
            });
}

ShareFlowModel::~ShareFlowModel() = default;

void ShareFlowModel::followSession() {
    ShareSession* session = session_.data();
    // Together with followBindings this forms a ring: session to bindings and back. It comes to
    // rest only where a setter emits nothing for an equal value, so a setter that always emits on
    // both sides would recurse without end.
    connect(session, &ShareSession::draftChanged, this,
            [this] { bindings_.setDraft(session_->draft()); });
    // Connected ahead of the loop below, which also listens to this signal. Qt runs slots in
    // connection order, so the bindings and the list selection are settled before updateScreens
    // reads the session.
    connect(session, &ShareSession::selectedWorkspaceIDChanged, this,
            &ShareFlowModel::workspaceChanged);
    connect(session, &ShareSession::selectedListIDChanged, this,
            [this] { bindings_.setListID(session_->selectedListID()); });
    // The braces deduce one element type, so a signal added here must have the same signature as
    // the others. Draft and list changes are left out because they reach the screens through the
    // bindings.
    for (auto signal : {&ShareSession::statusMessageChanged, &ShareSession::modeChanged,
                        &ShareSession::sharedInputChanged, &ShareSession::inputChanged,
                        &ShareSession::destinationsChanged, &ShareSession::addingTaskChanged,
                        &ShareSession::onlineChanged, &ShareSession::selectedWorkspaceIDChanged}) {
        connect(session, signal, this, &ShareFlowModel::updateScreens);
    }
}

void ShareFlowModel::followBindings() {
    connect(&bindings_, &ui::ShareTaskBindings::draftChanged, this, [this] {
        if (session_) {
            session_->setDraft(bindings_.draft());
        }
    });
    // A workspace picked in a screen takes the long way round: into the session, out through
    // selectedWorkspaceIDChanged, then into workspaceChanged and updateScreens.
    connect(&bindings_, &ui::ShareTaskBindings::workspaceIDChanged, this, [this] {
        if (session_) {
            session_->setSelectedWorkspaceID(bindings_.workspaceID());
        }
    });
    connect(&bindings_, &ui::ShareTaskBindings::listIDChanged, this, [this] {
        if (session_) {
            session_->setSelectedListID(bindings_.listID());
        }
    });
}

void ShareFlowModel::workspaceChanged() {
    bindings_.setWorkspaceID(session_->selectedWorkspaceID());
    // The screens' change observer: a workspace chosen while either shows, not the one it opened
    // with.
    const QString shown = content();
    // content() is worked out from the session now, not from what the view was last told. With a
    // status message or no destinations it is "status" or "preparing", and the list selection is
    // left alone.
    if (shown == QLatin1String("task") || shown == QLatin1String("ai")) {
        session_->reconcileListSelection();
    }
}

// Pushes the session's whole current state on any change instead of tracking which part moved.
// Parts the session does not have yet are skipped, so the screens keep their earlier values for
// them.
void ShareFlowModel::updateScreens() {
    if (!session_) {
        return;
    }
    const ShareSession& session = *session_;
    if (session.sharedInput()) {
        taskScreen_->setFiles(session.sharedInput()->attachments());
    }
    if (session.destinations()) {
        taskScreen_->setDestinations(*session.destinations());
        destinationScreen_->setDestinations(*session.destinations());
    }
    // The allowance depends on workspace, mode and time together, so it is worked out again on
    // each pass. Without a selected workspace it is 0.
    if (session.input()) {
        destinationScreen_->setMode(session.input()->mode);
        // What the chosen workspace's document says it has left this month for this input.
        const auto workspace = session.selectedWorkspace();
        destinationScreen_->setRemaining(workspace
                                             ? app_logic::AIExtractionUsageLogic::remaining(
                                                   workspace->limits, workspace->aiExtractionUsage,
                                                   session.input()->mode, clock_->nowMilliseconds())
                                             : 0);
    }
    taskScreen_->setMembers(session.assigneeMembers());
    taskScreen_->setBusy(session.addingTask());
    taskScreen_->setOnline(session.online());
    destinationScreen_->setBusy(session.addingTask());
    destinationScreen_->setOnline(session.online());
    // Once per turn: a screen made mid-change (destinations without their list yet) would show
    // its first values and then jump.
    if (!contentPending_) {
        // Three session signals in one turn queue a single contentChanged: the first sets the flag
        // and the other two find it set.
        contentPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the signal, so a change made by one of its receivers can queue
                // another round.
                contentPending_ = false;
                Q_EMIT contentChanged();
            },
            Qt::QueuedConnection);
    }
}

// The order of the tests is the priority: a status message hides either screen, even when all
// their data is there.
QString ShareFlowModel::content() const {
    if (!session_) {
        return QStringLiteral("preparing");
    }
    if (session_->statusMessage()) {
        return QStringLiteral("status");
    }
    if (session_->mode() == app_logic::ShareTaskMode::task && session_->sharedInput() &&
        session_->destinations()) {
        return QStringLiteral("task");
    }
    // This asks for the input and not for the mode, so AI mode whose input has not arrived falls
    // through to "preparing".
    if (session_->input() && session_->destinations()) {
        return QStringLiteral("ai");
    }
    return QStringLiteral("preparing");
}

QString ShareFlowModel::statusMessage() const {
    return session_ ? QString::fromStdString(session_->statusMessage().value_or("")) : QString();
}

QVariant ShareFlowModel::statusTitle() const {
    if (!session_ || session_->mode() != app_logic::ShareTaskMode::task) {
        // An invalid QVariant reaches QML as undefined, which a binding can tell apart from an
        // empty title.
        return {};
    }
    return QString::fromStdString(l10n::AppShell::ShareTask::title(session_->locale()));
}

QString ShareFlowModel::preparingTitle() const {
    if (!session_) {
        return {};
    }
    return QString::fromStdString(session_->mode() == app_logic::ShareTaskMode::ai
                                      ? l10n::AppShell::AiExtraction::title(session_->locale())
                                      : l10n::AppShell::ShareTask::title(session_->locale()));
}

QString ShareFlowModel::preparingLabel() const {
    return session_ ? QString::fromStdString(
                          l10n::AppShell::ShareExtraction::preparing(session_->locale()))
                    : QString();
}

// Does not depend on the destinations, so the picker can already show while content() is still
// "preparing".
bool ShareFlowModel::showsModePicker() const {
    return session_ && !session_->statusMessage() && session_->sharedInput() &&
           session_->sharedInput()->supportsAI();
}

QString ShareFlowModel::modeSelection() const {
    if (!session_) {
        return {};
    }
    const std::string_view raw = domain::toRawValue(session_->mode());
    // The size is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

bool ShareFlowModel::modePickerEnabled() const {
    // The mode is locked while a task is being added.
    return session_ && !session_->addingTask();
}

ui::NoticeStore* ShareFlowModel::notices() const {
    return session_ ? &session_->notices() : nullptr;
}

void ShareFlowModel::selectMode(const QString& mode) {
    const auto value = domain::fromRawValue<app_logic::ShareTaskMode>(mode.toStdString());
    // Text that matches no mode is dropped, and the current mode stays.
    if (session_ && value) {
        session_->selectMode(*value);
    }
}

// Only asks. The request passes through ShareWindowModel to ShareProgram::close, which stops the
// session.
void ShareFlowModel::close() {
    Q_EMIT closeRequested();
}

}  // namespace quorla::share
