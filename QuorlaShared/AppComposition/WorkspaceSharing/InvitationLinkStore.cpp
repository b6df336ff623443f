/*
 * Holds at most one pending workspace invitation, keeps it in the preferences file and lets it
 * expire. Every change goes through send(), which asks InvitationLinkLogic for the next state,
 * publishes it, stores it, arms the timer again and last hands out the action. The timer only
 * sends SessionChanged, so the decision that an invitation is too old stays with the transition
 * and the wall clock. Links that cannot be used take a separate path to the invalid handler.
 */
#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"

#include <string>
#include <utility>
#include <variant>

#include <QByteArray>
#include <QPointer>
#include <QVariant>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppLogic/WorkspaceSharing/InvitationLinkLogic.h"
#include "Domain/Core/Json.h"
#include "Domain/Workspace/WorkspaceSharingLogic.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/Observation.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {

namespace {

using app_logic::InvitationLinkEvent;
using app_logic::PendingWorkspaceInvitation;

// Seconds from 1970-01-01 to 2001-01-01, the epoch of the stored instants.
constexpr double kSecondsFrom1970To2001 = 978307200;

// The stored invitation; none for a missing value, one that is not bytes or one that does not
// decode.
std::optional<PendingWorkspaceInvitation> readPendingInvitation(
    const shared_preferences::PreferencesFile& persistence) {
    // The parse and the conversion both throw types derived from the one caught below, so damaged
    // JSON and JSON of the wrong shape end alike as no invitation.
    const auto data = persistence.data(InvitationLinkStore::persistenceKey);
    if (!data) {
        return std::nullopt;
    }
    try {
        return nlohmann::ordered_json::parse(data->begin(), data->end())
            .get<PendingWorkspaceInvitation>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

InvitationLinkStore::InvitationLinkStore(
    std::shared_ptr<shared_preferences::PreferencesFile> persistence,
    std::shared_ptr<runtime::Clock> wallClock, std::shared_ptr<runtime::Clock> timerClock,
    QObject* parent)
    : QObject(parent),
      persistence_(std::move(persistence)),
      wallClock_(std::move(wallClock)),
      timerClock_(std::move(timerClock)) {
    // Assigned without stateChanged(), as nothing can be connected during construction.
    state_ = {.pending = readPendingInvitation(*persistence_),
              .continuation = {app_logic::InvitationLinkContinuation::Waiting{}}};
    // Drops an invitation that grew old while the application was not running, rewrites or
    // removes the stored value and arms the timer.
    send({InvitationLinkEvent::SessionChanged{}});
}

InvitationLinkStore::~InvitationLinkStore() {
    if (expirationTask_) {
        expirationTask_->cancel();
    }
}

void InvitationLinkStore::setOnAction(ActionHandler handler) {
    onAction_ = std::move(handler);
}

void InvitationLinkStore::setOnInvalid(InvalidHandler handler) {
    onInvalid_ = std::move(handler);
    // Delivers an invalid link that came before there was a handler. Several such links collapse
    // into one call, and the flag is cleared first so that a handler calling back in here is not
    // told twice.
    if (invalidPending_ && onInvalid_) {
        invalidPending_ = false;
        onInvalid_();
    }
}

void InvitationLinkStore::receive(const app_logic::InvitationLinkResolution& resolution) {
    using Resolution = app_logic::InvitationLinkResolution;
    if (std::holds_alternative<Resolution::Unhandled>(resolution.value)) {
        return;
    }
    if (const auto* token = std::get_if<Resolution::Token>(&resolution.value)) {
        // A token that fails this check falls through and is treated as an invalid link.
        if (domain::WorkspaceSharingLogic::createInvitationToken(token->token)) {
            send({InvitationLinkEvent::Received{token->token}});
            return;
        }
    }
    if (onInvalid_) {
        onInvalid_();
    } else {
        invalidPending_ = true;
    }
}

void InvitationLinkStore::continuePending(app_logic::InvitationLinkSession session) {
    // Remembered because every later event, the timer's included, is judged against this session.
    session_ = session;
    send({InvitationLinkEvent::SessionChanged{}});
}

void InvitationLinkStore::accepted(const std::optional<PendingWorkspaceInvitation>& invitation) {
    // The whole invitation is compared, so a late acceptance of an older one cannot clear its
    // successor.
    if (invitation && state_.pending == invitation) {
        send({InvitationLinkEvent::Accepted{}});
    }
}

QCoro::Task<std::optional<domain::WorkspaceId>> InvitationLinkStore::acceptInvitation(
    WorkspaceSharingStore& store) {
    // A copy, since `state_` may change while the acceptance is awaited.
    const auto pending = state_.pending;
    if (!pending) {
        co_return std::nullopt;
    }
    const QPointer<InvitationLinkStore> self(this);
    auto accept = store.acceptInvitation(pending->token);
    auto joined = co_await std::move(accept);
    // `self` turns null if this object is destroyed during the await; the joined workspace is
    // still returned, but no member is touched.
    if (joined && self) {
        // A link received meanwhile replaced the accepted one and stays pending.
        accepted(pending);
    }
    co_return joined;
}

void InvitationLinkStore::cancel() {
    send({InvitationLinkEvent::Cancelled{}});
}

void InvitationLinkStore::send(const InvitationLinkEvent& event) {
    auto transition = app_logic::InvitationLinkLogic::transition(state_, event, session_, now());
    const auto previous = state_.pending;
    runtime::assignIfChanged(state_, std::move(transition.state),
                             [this] { Q_EMIT stateChanged(); });
    // SessionChanged passes even when the invitation is unchanged: the constructor relies on it to
    // remove an unreadable stored value, and an early timer wake to arm again.
    if (state_.pending != previous ||
        std::holds_alternative<InvitationLinkEvent::SessionChanged>(event.value)) {
        storePending();
        scheduleExpiration();
    }
    // Comes last, so a handler that calls back into the store finds the state, the stored value
    // and the timer already up to date.
    if (!std::holds_alternative<app_logic::InvitationLinkAction::None>(transition.action.value) &&
        onAction_) {
        onAction_(transition.action);
    }
}

void InvitationLinkStore::storePending() {
    if (!state_.pending) {
        persistence_->set(std::nullopt, persistenceKey);
        return;
    }
    try {
        const auto text = nlohmann::ordered_json(*state_.pending).dump();
        persistence_->set(QVariant(QByteArray::fromStdString(text)), persistenceKey);
    } catch (const nlohmann::json::exception&) {
        // Text that is not UTF-8 cannot be stored; the invitation stays pending in memory.
        persistence_->set(std::nullopt, persistenceKey);
    }
}

void InvitationLinkStore::scheduleExpiration() {
    // The old timer goes first, so at most one is armed, and none once the invitation is gone.
    if (expirationTask_) {
        expirationTask_->cancel();
        expirationTask_.reset();
    }
    if (!state_.pending) {
        return;
    }
    // Seconds left on the wall clock: an invitation received 60 seconds short of the retention
    // time ago gives 60.
    const double delay =
        state_.pending->receivedAt + app_logic::InvitationLinkLogic::retentionDuration - now();
    // Arming with no time left would wake at once; the negated form stops a NaN as well.
    if (!(delay > 0)) {
        return;
    }
    // Moves the remaining time onto the timer clock, in milliseconds: 60 seconds left become its
    // current reading plus 60000.
    const double until = timerClock_->nowMilliseconds() + delay * 1000;
    expirationTask_ =
        runtime::spawn([self = QPointer<InvitationLinkStore>(this), clock = timerClock_,
                        until](runtime::CancellationToken token) -> QCoro::Task<void> {
            bool cancelled = false;
            try {
                auto sleep = clock->sleep(until, std::move(token));
                co_await std::move(sleep);
            } catch (const runtime::CancellationError&) {
                cancelled = true;
            }
            // A wake before the wall-clock deadline finds the invitation young and re-arms.
            if (!cancelled && self) {
                // This reaches scheduleExpiration(), which drops the handle of this very task, so
                // nothing may follow that needs it.
                self->send({InvitationLinkEvent::SessionChanged{}});
            }
        });
}

// Seconds since 2001, the unit of `receivedAt`: a wall clock at 978307260000 ms gives 60.
double InvitationLinkStore::now() const {
    return wallClock_->nowMilliseconds() / 1000 - kSecondsFrom1970To2001;
}

}  // namespace quorla::app_composition
