/*
 * Keeps one presentation and one list of section maps in step with the migration state and the
 * locale, and hands the view's taps to callbacks set by the host. A new state is stored, passed to
 * the members model, turned into presentation and sections, and then checked for an error notice,
 * which takes its text from the fresh presentation. A new locale rebuilds the texts and posts
 * nothing. The button methods test the current presentation again, so a tap that arrives after the
 * state has moved on calls nothing.
 */
#include "UI/LegacyMigration/LegacyMigrationScreenModel.h"

#include <utility>
#include <variant>

#include <QStringList>
#include <QVariantMap>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "UI/Components/ClipboardShare.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Identifiers/LegacyMigrationIdentifiers.h"

namespace quorla::ui {
namespace {

using State = app_logic::LegacyMigrationControllerState;
namespace Texts = l10n::LegacyMigration;

constexpr double kLegacyMigrationNoticeMilliseconds = 4000;

QString legacyMigrationText(const std::string& text) {
    return QString::fromStdString(text);
}

// Passes the length along, since a string_view need not end in a null character.
QString legacyMigrationText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A pending group's identifier: the constant, "-" and the group's position.
QString legacyMigrationNumbered(std::string_view base, std::int64_t id) {
    return legacyMigrationText(base) + u'-' + QString::number(static_cast<qlonglong>(id));
}

// Says nothing about a loaded state, which either case may have or lack. Callers add that test:
// with one the failure is posted as a notice, without one the error view is shown.
bool legacyMigrationFailedOrRejected(const State& state) {
    return std::holds_alternative<State::Failed>(state.value) ||
           std::holds_alternative<State::Rejected>(state.value);
}

void runLegacyMigrationAction(const std::function<void()>& action) {
    // An action that was never set is skipped; calling an empty std::function would throw
    // std::bad_function_call.
    if (action) {
        // A copy: the action may make the host set another.
        const std::function<void()> copy = action;
        copy();
    }
}

}  // namespace

LegacyMigrationScreenModel::LegacyMigrationScreenModel(QObject* parent)
    : QObject(parent), members_(this) {
    // Set once for the life of the members model. The lambda looks up onToggleMember_ at the
    // moment of the tap, so the host may replace the action at any time, and the group is the one
    // openMembers set last.
    members_.setOnToggleMember([this](const std::string& key) {
        if (onToggleMember_) {
            const auto action = onToggleMember_;
            action(members_.legacyGroupId(), key);
        }
    });
    // Gives the properties their values before the first setState, which returns early for a state
    // equal to the default one.
    rebuild();
}

// An equal state stops here, so setting the same failure twice posts one notice. Going from
// `failed` to `executing` and back to `failed` posts a second one.
void LegacyMigrationScreenModel::setState(State state) {
    if (state == state_) {
        return;
    }
    state_ = std::move(state);
    members_.setState(state_);
    // Has to come before reactToState, which posts the text held in presentation_.
    rebuild();
    reactToState();
}

void LegacyMigrationScreenModel::setNotices(NoticeStore* notices) {
    if (notices == notices_) {
        return;
    }
    // The store is not owned: the QPointer turns null when it is destroyed, and reactToState tests
    // for that.
    notices_ = notices;
    Q_EMIT noticesChanged();
}

void LegacyMigrationScreenModel::setOnToggleGroup(std::function<void(const std::string&)> action) {
    onToggleGroup_ = std::move(action);
}

void LegacyMigrationScreenModel::setOnToggleMember(
    std::function<void(const std::string&, const std::string&)> action) {
    onToggleMember_ = std::move(action);
}

void LegacyMigrationScreenModel::setOnPrimary(std::function<void()> action) {
    onPrimary_ = std::move(action);
}

void LegacyMigrationScreenModel::setOnRetry(std::function<void()> action) {
    onRetry_ = std::move(action);
}

void LegacyMigrationScreenModel::setOnContact(std::function<void()> action) {
    onContact_ = std::move(action);
}

void LegacyMigrationScreenModel::setOnClose(std::function<void()> action) {
    onClose_ = std::move(action);
}

void LegacyMigrationScreenModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    // reactToState is left out here, so changing the language during a failure does not post its
    // notice again.
    locale_ = locale;
    rebuild();
}

QString LegacyMigrationScreenModel::title() const {
    return legacyMigrationText(Texts::screenTitle(locale_));
}

// A failure with a loaded state keeps the form, because there are still groups to draw, and
// reactToState reports it. Without a loaded state the error view is the only place where the
// failure is told.
bool LegacyMigrationScreenModel::showsErrorView() const {
    return std::holds_alternative<State::MissingGrant>(state_.value) ||
           (legacyMigrationFailedOrRejected(state_) && state_.loaded() == nullptr);
}

QString LegacyMigrationScreenModel::notice() const {
    return legacyMigrationText(presentation_.notice);
}

QString LegacyMigrationScreenModel::retryLabel() const {
    return legacyMigrationText(Texts::retryLabel(locale_));
}

QString LegacyMigrationScreenModel::contactLabel() const {
    return legacyMigrationText(Texts::contactLabel(locale_));
}

// A state set before this call has not been reported yet, so it is looked at now. Later calls do
// nothing; from here on setState does the looking.
void LegacyMigrationScreenModel::appeared() {
    if (shown_) {
        return;
    }
    shown_ = true;
    reactToState();
}

void LegacyMigrationScreenModel::toggleGroup(const QString& legacyGroupId) {
    if (onToggleGroup_) {
        // Called through a copy, because the action may set another onToggleGroup_ and so destroy
        // the function that is still running.
        const auto action = onToggleGroup_;
        action(legacyGroupId.toStdString());
    }
}

// Has to run before a member is toggled: the toggle callback takes its group from the members
// model, not from the view.
void LegacyMigrationScreenModel::openMembers(const QString& legacyGroupId) {
    members_.setLegacyGroupId(legacyGroupId.toStdString());
}

// The label exists only in `ready` and `inProgress`. A second tap that lands once the state is
// `executing` finds no label and calls nothing.
void LegacyMigrationScreenModel::primary() {
    if (presentation_.primaryLabel && !presentation_.primaryDisabled && !showsErrorView()) {
        runLegacyMigrationAction(onPrimary_);
    }
}

// Serves the error view as well as the form's actions row, so it does not ask which of them is
// shown.
void LegacyMigrationScreenModel::retry() {
    if (presentation_.retryable && !presentation_.busy) {
        runLegacyMigrationAction(onRetry_);
    }
}

void LegacyMigrationScreenModel::contact() {
    if (!presentation_.busy) {
        runLegacyMigrationAction(onContact_);
    }
}

void LegacyMigrationScreenModel::close() {
    if (presentation_.isComplete) {
        runLegacyMigrationAction(onClose_);
    }
}

// Looks for the same `id` that makeSections put into the "pending" map, among the groups of the
// current presentation.
void LegacyMigrationScreenModel::share(qint64 id) const {
    for (const LegacyMigrationPendingGroupPresentation& pending : presentation_.pendingGroups) {
        if (pending.id == id) {
            ClipboardShare::shareText(legacyMigrationText(pending.shareText));
            return;
        }
    }
}

// The sections are made from presentation_, so it is replaced first. The one signal goes out last,
// when every property already reads its new value.
void LegacyMigrationScreenModel::rebuild() {
    presentation_ = LegacyMigrationPresentation::make(state_, locale_);
    sections_ = makeSections();
    Q_EMIT presentationChanged();
}

// A notice needs all four: the screen has appeared, a store is set, the step failed or was
// rejected, and a loaded state exists. The last one keeps a failure of the error view from being
// told twice.
void LegacyMigrationScreenModel::reactToState() {
    if (!shown_ || !notices_ || !legacyMigrationFailedOrRejected(state_) ||
        state_.loaded() == nullptr) {
        return;
    }
    notices_->show(presentation_.notice, l10n::AppShell::Support::dismissLabel(locale_),
                   NoticeTone::error, kLegacyMigrationNoticeMilliseconds,
                   std::string(AppShellIdentifiers::supportNotice));
}

// The order of the appends is the order on screen. `ready` with two groups gives intro, group,
// group, actions, details, contact; `complete` with one pending group gives notice, pending,
// close, details, contact.
QVariantList LegacyMigrationScreenModel::makeSections() const {
    const LegacyMigrationPresentation& p = presentation_;
    QVariantList sections;
    const QVariantMap noticeRow{{"kind", "notice"},
                                {"text", legacyMigrationText(p.notice)},
                                {"secondary", p.secondaryNotice}};
    if (p.isComplete) {
        sections.append(noticeRow);
        for (const LegacyMigrationPendingGroupPresentation& pending : p.pendingGroups) {
            QStringList names;
            for (const app_logic::LegacyMigrationPreviewMember& member : pending.members) {
                // A member without a name gets a placeholder text, so the list keeps one entry per
                // member.
                names.append(
                    legacyMigrationText(member.name.value_or(Texts::unnamedMember(locale_))));
            }
            sections.append(QVariantMap{
                {"kind", "pending"},
                {"id", static_cast<qlonglong>(pending.id)},
                {"heading", legacyMigrationText(pending.heading)},
                {"headerIdentifier",
                 legacyMigrationNumbered(AppShellIdentifiers::legacyMigrationPendingMembers,
                                         pending.id)},
                {"members", names},
                {"shareLabel",
                 legacyMigrationText(l10n::WorkspaceSharing::pendingMembersShareLabel(locale_))},
                {"shareIdentifier",
                 legacyMigrationNumbered(AppShellIdentifiers::legacyMigrationPendingMembersShare,
                                         pending.id)},
                {"footer", legacyMigrationText(Texts::pendingMembersFooter(locale_))}});
        }
        sections.append(QVariantMap{
            {"kind", "close"},
            {"label", legacyMigrationText(l10n::AppShell::Support::dismissLabel(locale_))},
            {"identifier", legacyMigrationText(AppShellIdentifiers::legacyMigrationClose)}});
    } else {
        sections.append(
            QVariantMap{{"kind", "intro"}, {"text", legacyMigrationText(Texts::intro(locale_))}});
        if (p.showNoGroups) {
            sections.append(QVariantMap{{"kind", "noGroups"},
                                        {"text", legacyMigrationText(Texts::noGroups(locale_))}});
        }
        for (const LegacyMigrationGroupPresentation& group : p.groups) {
            // Each group map holds the same keys. A missing warning becomes an empty text, and the
            // select-members texts are filled even when `canSelectMembers` is false, so the view
            // has to go by the flag.
            sections.append(QVariantMap{
                {"kind", "group"},
                {"id", static_cast<qlonglong>(group.id)},
                {"legacyGroupId", legacyMigrationText(group.legacyGroupId)},
                {"label", legacyMigrationText(group.label)},
                {"description", legacyMigrationText(group.description)},
                {"warning", legacyMigrationText(group.warning.value_or(std::string()))},
                {"selected", group.selected},
                {"disabled", group.disabled},
                {"identifier", legacyMigrationText(LegacyMigrationIdentifiers::group(group.id))},
                {"canSelectMembers", group.canSelectMembers},
                {"selectMembersLabel", legacyMigrationText(Texts::selectMembersLabel(locale_))},
                {"selectMembersIdentifier",
                 legacyMigrationText(LegacyMigrationIdentifiers::selectMembers(group.id))}});
        }
        // The label belongs to `ready` and `inProgress`, `retryable` to `failed` and `rejected`,
        // so one of the two buttons applies at a time. An empty `primaryLabel` stands for no
        // primary button.
        if (p.primaryLabel || p.retryable) {
            sections.append(QVariantMap{
                {"kind", "actions"},
                {"primaryLabel", legacyMigrationText(p.primaryLabel.value_or(std::string()))},
                {"primaryDisabled", p.primaryDisabled},
                {"primaryIdentifier", legacyMigrationText(LegacyMigrationIdentifiers::primary)},
                {"retryable", p.retryable},
                {"retryLabel", retryLabel()},
                {"retryDisabled", p.busy},
                {"retryIdentifier", legacyMigrationText(LegacyMigrationIdentifiers::retry)}});
        }
    }
    // The failure of a failed or rejected step is its notice, so it is not shown here again.
    const bool detailsNotice = !p.isComplete && !legacyMigrationFailedOrRejected(state_) &&
                               !std::holds_alternative<State::MissingGrant>(state_.value);
    // Present in each form. In `complete` its notice stays empty, because the first section
    // already shows that text.
    sections.append(
        QVariantMap{{"kind", "details"},
                    {"notice", detailsNotice ? legacyMigrationText(p.notice) : QString()},
                    {"secondary", p.secondaryNotice},
                    {"migrationIdentifier",
                     legacyMigrationText(p.migrationIdentifier.value_or(std::string()))}});
    sections.append(
        QVariantMap{{"kind", "contact"},
                    {"label", contactLabel()},
                    {"disabled", p.busy},
                    {"identifier", legacyMigrationText(LegacyMigrationIdentifiers::contact)}});
    return sections;
}

}  // namespace quorla::ui
