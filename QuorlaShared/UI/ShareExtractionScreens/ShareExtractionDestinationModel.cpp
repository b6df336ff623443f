/*
 * Combines the host's plain inputs with the shared bindings into the values a QML screen reads,
 * and turns its picks into writes to the bindings and its buttons into signals. The workspace and
 * list selections are not stored here: getters read them from `bindings_`, whose change signals
 * are passed on as `viewChanged`. `allowanceChanged` is separate because the reset line also ages
 * with the clock, so a loop raises it every minute. The bindings are held by reference and must
 * outlive the model.
 */
#include "UI/ShareExtractionScreens/ShareExtractionDestinationModel.h"

#include <cmath>
#include <utility>

#include <QPointer>

#include "AppLogic/AIExtraction/AIExtractionLogic.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Time/SystemTimeZoneIdentifier.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/Cancellation.h"
#include "Runtime/Clock.h"
#include "UI/ShareTaskScreen/ShareDestinationOptions.h"
#include "UI/ShareTaskScreen/ShareTaskBindings.h"

namespace quorla::ui {
namespace {

constexpr double kMinuteMilliseconds = 60000;

QString destinationText(const std::string& text) {
    return QString::fromStdString(text);
}

// Tells the model at each minute boundary of the clock until cancelled.
runtime::TaskHandle<void> destinationMinutes(ShareExtractionDestinationModel* model,
                                             std::shared_ptr<runtime::Clock> clock) {
    return runtime::spawn([self = QPointer(model), clock = std::move(clock)](
                              runtime::CancellationToken token) -> QCoro::Task<void> {
        while (self != nullptr) {
            const double now = clock->nowMilliseconds();
            // Gives the next whole minute, strictly later than now: 125000 is floored to 2
            // minutes, plus one makes 180000. Exactly 120000 also gives 180000, so a wake-up on
            // the boundary does not ask for the same instant again. Starting from the clock in
            // each round keeps delays from adding up.
            const double next = (std::floor(now / kMinuteMilliseconds) + 1) * kMinuteMilliseconds;
            co_await clock->sleep(next, token);
            // The model may be destroyed during the sleep; the guarded pointer is then null and no
            // signal is raised on it.
            if (self != nullptr) {
                Q_EMIT self->allowanceChanged();
            }
        }
    });
}

}  // namespace

// `minutes_` is declared after `clock_` in the class, so the clock is already in place when the
// loop is started with it. Members are initialised in declaration order, so keep that order there.
ShareExtractionDestinationModel::ShareExtractionDestinationModel(
    ShareTaskBindings& bindings, std::shared_ptr<runtime::Clock> clock, QObject* parent)
    : QObject(parent),
      bindings_(bindings),
      clock_(std::move(clock)),
      minutes_(destinationMinutes(this, clock_)) {
    connect(&bindings_, &ShareTaskBindings::workspaceIDChanged, this,
            &ShareExtractionDestinationModel::viewChanged);
    connect(&bindings_, &ShareTaskBindings::listIDChanged, this,
            &ShareExtractionDestinationModel::viewChanged);
}

ShareExtractionDestinationModel::~ShareExtractionDestinationModel() {
    // Asks the loop to stop at once; its own null checks act only when its sleep has returned.
    minutes_.cancel();
}

// This and the other plain setters signal even when the value is unchanged; only `setLocale`
// compares first.
void ShareExtractionDestinationModel::setDestinations(
    app_logic::ShareExtractionDestinations destinations) {
    destinations_ = std::move(destinations);
    Q_EMIT viewChanged();
}

void ShareExtractionDestinationModel::setMode(app_logic::AIExtractionMode mode) {
    mode_ = mode;
    Q_EMIT viewChanged();
}

void ShareExtractionDestinationModel::setRemaining(std::int64_t remaining) {
    remaining_ = remaining;
    Q_EMIT viewChanged();
}

void ShareExtractionDestinationModel::setOnline(bool online) {
    online_ = online;
    Q_EMIT viewChanged();
}

void ShareExtractionDestinationModel::setBusy(bool busy) {
    busy_ = busy;
    Q_EMIT viewChanged();
}

void ShareExtractionDestinationModel::setDeviceTimeZone(std::optional<std::string> zone) {
    deviceTimeZone_ = std::move(zone);
    // Only the reset line depends on the zone, so the other properties need not be read again.
    Q_EMIT allowanceChanged();
}

void ShareExtractionDestinationModel::setLocale(l10n::AppLocale locale) {
    if (locale != locale_) {
        locale_ = locale;
        // Both signals are needed, since the reset line is written in the locale too but notifies
        // through `allowanceChanged`.
        Q_EMIT viewChanged();
        Q_EMIT allowanceChanged();
    }
}

QVariantMap ShareExtractionDestinationModel::texts() const {
    namespace shell = l10n::AppShell;
    return {
        {QStringLiteral("screenTitle"),
         destinationText(shell::ShareExtraction::chooseDestination(locale_))},
        {QStringLiteral("workspace"), destinationText(shell::ShareExtraction::workspace(locale_))},
        {QStringLiteral("destination"), destinationText(shell::AiExtraction::destination(locale_))},
        {QStringLiteral("noLists"), destinationText(shell::ShareExtraction::noLists(locale_))},
        {QStringLiteral("begin"), destinationText(shell::AiExtraction::turnIntoTasks(locale_))},
    };
}

QVariantList ShareExtractionDestinationModel::workspaceOptions() const {
    return ShareDestinationOptions::workspaceOptions(destinations_);
}

// Gives the bound identifier even when none of the destinations has it; `workspaceName` is empty
// in that case.
QString ShareExtractionDestinationModel::workspaceSelection() const {
    const auto& selection = bindings_.workspaceID();
    return selection ? destinationText(selection->value) : QString();
}

QString ShareExtractionDestinationModel::workspaceName() const {
    const auto* workspace =
        ShareDestinationOptions::selectedWorkspace(destinations_, bindings_.workspaceID());
    return workspace == nullptr ? QString() : destinationText(workspace->workspace.name);
}

QVariantList ShareExtractionDestinationModel::listOptions() const {
    return ShareDestinationOptions::listOptions(
        ShareDestinationOptions::writableLists(
            ShareDestinationOptions::selectedWorkspace(destinations_, bindings_.workspaceID())),
        bindings_.listID());
}

QString ShareExtractionDestinationModel::listSelection() const {
    const auto& selection = bindings_.listID();
    return selection ? destinationText(selection->value) : QString();
}

// Searches only the selected workspace's writable lists, so a selection that is not among them
// gives an empty name although `listSelection` still returns its identifier.
QString ShareExtractionDestinationModel::listName() const {
    return ShareDestinationOptions::listName(
        ShareDestinationOptions::writableLists(
            ShareDestinationOptions::selectedWorkspace(destinations_, bindings_.workspaceID())),
        bindings_.listID());
}

bool ShareExtractionDestinationModel::showsNoLists() const {
    const auto* workspace =
        ShareDestinationOptions::selectedWorkspace(destinations_, bindings_.workspaceID());
    // Without a matching workspace the answer is false: the message is meant for a workspace that
    // was found but has no writable list.
    return workspace != nullptr && ShareDestinationOptions::writableLists(workspace).empty();
}

QString ShareExtractionDestinationModel::remainingText() const {
    namespace texts = l10n::AppShell::AiExtraction;
    return destinationText(mode_ == app_logic::AIExtractionMode::text
                               ? texts::remainingTexts(locale_, remaining_, std::nullopt)
                               : texts::remainingImages(locale_, remaining_, std::nullopt));
}

QString ShareExtractionDestinationModel::resetText() const {
    // Worked out from the clock on each read, so once a reset has passed, the next minute's signal
    // brings up the following date.
    const double reset =
        app_logic::AIExtractionLogic::nextResetMilliseconds(clock_->nowMilliseconds());
    const std::string date = app_logic::AIExtractionLogic::resetDate(
        reset, domain::toRawValue(locale_), deviceTimeZone());
    // An empty date drops the whole line instead of leaving a sentence with a gap in it.
    return date.empty()
               ? QString()
               : destinationText(l10n::AppShell::AiExtraction::monthlyReset(locale_, date));
}

bool ShareExtractionDestinationModel::canBegin() const {
    return bindings_.listID().has_value() && online_ && !busy_;
}

// Raises no signal itself; the name and the list options follow when the bindings report the
// change.
void ShareExtractionDestinationModel::chooseWorkspace(const QString& workspaceID) {
    bindings_.setWorkspaceID(domain::WorkspaceId{workspaceID.toStdString()});
}

void ShareExtractionDestinationModel::chooseList(const QString& listID) {
    bindings_.setListID(domain::ListId{listID.toStdString()});
}

void ShareExtractionDestinationModel::requestClose() {
    Q_EMIT close();
}

void ShareExtractionDestinationModel::requestBegin() {
    // Tested again here because a click may arrive after the state has changed, for example when
    // the connection was just lost.
    if (canBegin()) {
        Q_EMIT begin();
    }
}

std::string ShareExtractionDestinationModel::deviceTimeZone() const {
    // A zone set by the host wins whatever its text; only an absent one asks the system.
    return deviceTimeZone_ ? *deviceTimeZone_ : domain::systemTimeZoneIdentifier();
}

}  // namespace quorla::ui
