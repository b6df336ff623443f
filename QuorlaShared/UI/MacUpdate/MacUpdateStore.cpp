/*
 * Holds the update's phase, two flags and five actions, and derives from them the values QML binds
 * to. The setters store first and signal afterwards, so a slot reads the new state. The fraction,
 * version, install flag and size line are computed from the current phase on each read and so
 * cannot outlast it. The sheet's calls run whichever action is held at that moment.
 */
#include "UI/MacUpdate/MacUpdateStore.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "AppLogic/Attachments/AttachmentManagementLogic.h"
#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/ViewState/InitialViewState.h"

namespace quorla::ui {

namespace {

// Indexed by the variant's position, so the order must be that of the alternatives in
// MacUpdatePhase: index 3 is Downloading and gives "downloading".
constexpr const char* kMacUpdatePhaseNames[] = {
    "idle",       "checking", "available", "downloading", "extracting",
    "installing", "finished", "noUpdate",  "failed",
};

// The action is copied first: running it may replace or clear the store's.
void runMacUpdateAction(const MacUpdateStore::Action& action) {
    // An empty function tests false here; calling it would throw std::bad_function_call.
    if (const MacUpdateStore::Action held = action) {
        held();
    }
}

}  // namespace

static_assert(MacUpdatePhase{}.kind() == kMacUpdateInitialPhase);
// Catches a name missing after a phase is added, but compares only the counts, not the order.
static_assert(std::size(kMacUpdatePhaseNames) ==
              std::variant_size_v<decltype(MacUpdatePhase::value)>);

MacUpdateStore::MacUpdateStore(QObject* parent) : QObject(parent) {}

void MacUpdateStore::setPhase(MacUpdatePhase phase) {
    if (phase == phase_) {
        return;
    }
    phase_ = std::move(phase);
    Q_EMIT phaseChanged();
}

void MacUpdateStore::setIsPresented(bool presented) {
    if (presented == isPresented_) {
        return;
    }
    isPresented_ = presented;
    Q_EMIT isPresentedChanged();
}

void MacUpdateStore::setCanCheckForUpdates(bool canCheck) {
    if (canCheck == canCheckForUpdates_) {
        return;
    }
    canCheckForUpdates_ = canCheck;
    Q_EMIT canCheckForUpdatesChanged();
}

// Signals without comparing, because two std::function values cannot be tested for equality.
void MacUpdateStore::assign(Action& field, Action action) {
    field = std::move(action);
    Q_EMIT actionsChanged();
}

void MacUpdateStore::setCheckForUpdates(Action action) {
    assign(checkForUpdates_, std::move(action));
}

void MacUpdateStore::setInstall(Action action) {
    assign(install_, std::move(action));
}

void MacUpdateStore::setLater(Action action) {
    assign(later_, std::move(action));
}

void MacUpdateStore::setCancel(Action action) {
    assign(cancel_, std::move(action));
}

void MacUpdateStore::setAcknowledge(Action action) {
    assign(acknowledge_, std::move(action));
}

QString MacUpdateStore::phaseKind() const {
    return QString::fromLatin1(kMacUpdatePhaseNames[phase_.value.index()]);
}

QVariant MacUpdateStore::fraction() const {
    std::optional<double> fraction;
    if (const auto* downloading = std::get_if<MacUpdatePhase::Downloading>(&phase_.value)) {
        fraction = downloading->fraction;
    } else if (const auto* extracting = std::get_if<MacUpdatePhase::Extracting>(&phase_.value)) {
        fraction = extracting->fraction;
    }
    // A fraction of 0.0 is still a number for QML; only a missing one becomes null, since the test
    // is on the optional and not on its value.
    return fraction ? QVariant(*fraction) : QVariant::fromValue(nullptr);
}

QString MacUpdateStore::releaseVersion() const {
    const auto* available = std::get_if<MacUpdatePhase::Available>(&phase_.value);
    return available == nullptr ? QString() : QString::fromStdString(available->release.version);
}

bool MacUpdateStore::canInstall() const {
    const auto* available = std::get_if<MacUpdatePhase::Available>(&phase_.value);
    return available != nullptr && available->release.canInstall;
}

QString MacUpdateStore::sizeLine(l10n::AppLocale locale) const {
    const auto* available = std::get_if<MacUpdatePhase::Available>(&phase_.value);
    if (available == nullptr || available->release.byteCount == 0) {
        return {};
    }
    // The formatter is given a signed count. A byteCount of 9223372036854775808 is cut to
    // 9223372036854775807 here, where a plain cast would turn it negative.
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const auto bytes = static_cast<std::int64_t>(std::min(available->release.byteCount, largest));
    // The pseudo-locale writes its numbers as English does.
    const std::string_view numbers =
        locale == l10n::AppLocale::enXA ? "en" : domain::toRawValue(locale);
    return QString::fromStdString(l10n::AppShell::MacUpdate::size(
        locale, app_logic::AttachmentManagementLogic::formatFileBytes(bytes, numbers)));
}

void MacUpdateStore::install() const {
    runMacUpdateAction(install_);
}

void MacUpdateStore::later() const {
    runMacUpdateAction(later_);
}

void MacUpdateStore::cancel() const {
    runMacUpdateAction(cancel_);
}

void MacUpdateStore::acknowledge() const {
    runMacUpdateAction(acknowledge_);
}

void MacUpdateStore::checkForUpdates() const {
    runMacUpdateAction(checkForUpdates_);
}

}  // namespace quorla::ui
