/*
 * Keeps an open share in step with the account and the network through three handles stored on the
 * session. Authentication reports run through a loop into handleAuthenticationChange, which ends
 * the share when its user is gone or may no longer use AI. Account exit announcements only trigger
 * a new read of the shared record; their effect arrives through that same loop. The callbacks and
 * loops hold the session weakly, so they may outlive it.
 */
#include "QuorlaShare/Session/ShareAccountObservation.h"

#include <optional>
#include <utility>

#include <QLoggingCategory>
#include <QPointer>

#include "AppComposition/AccountExit/AccountExitNotifications.h"
#include "AppComposition/Share/ShareTaskWriter.h"
#include "AppComposition/Widget/SessionBusNotifications.h"
#include "AppLogic/ShareExtraction/ShareExtractionDataReader.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "QuorlaShare/Session/ShareNetworkPathSource.h"
#include "QuorlaShare/Session/ShareSession.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/NextUntilCancelled.h"
#include "Runtime/TaskHandle.h"

namespace quorla::share {
namespace {

Q_LOGGING_CATEGORY(shareAccountLog, "quorla.share.account")

}  // namespace

void ShareSession::handleAuthenticationChange(
    const std::optional<app_logic::AuthenticationUser>& user, const std::string& shareUserID) {
    // Set before the mode check below, which reads anonymous(). No user counts as anonymous.
    setAnonymous(user ? user->isAnonymous : true);
    std::optional<std::string> message;
    // Another user's sign-in ends the share just as a sign-out does, because it was opened for
    // shareUserID.
    if (!user || user->uid != shareUserID) {
        message = l10n::AppShell::ShareExtraction::signInRequired(locale());
    } else if (mode() == app_logic::ShareTaskMode::ai && anonymous()) {
        message = l10n::AppShell::ShareExtraction::accountLinkRequired(locale());
    }
    if (!message) {
        return;
    }
    // Pending work is cancelled before the terminal message is set, then the destination updates
    // are stopped. A cancelled extraction shows no message of its own, so it does not compete with
    // this one.
    if (taskWriter) {
        taskWriter->cancel();
    }
    if (addOperation) {
        addOperation->cancel();
    }
    setTerminalMessage(std::move(*message));
    if (subscription) {
        subscription->cancel();
    }
    if (reader) {
        reader->stop();
    }
}

void startAuthenticationObservation(ShareSession& session,
                                    std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> auth,
                                    std::string userID) {
    session.authObservation =
        runtime::spawn([weak = QPointer<ShareSession>(&session), stream = auth->authStateChanges(),
                        userID = std::move(userID)](
                           runtime::CancellationToken token) mutable -> QCoro::Task<void> {
            // Cancelling the handle ends the wait for the next report, and the loop with it.
            while (const auto element = co_await runtime::nextUntilCancelled(stream, token)) {
                if (!weak) {
                    co_return;
                }
                weak->handleAuthenticationChange(*element, userID);
            }
        });
}

void listenForAccountExit(ShareSession& session,
                          std::shared_ptr<firebase_adapters::FirebaseRuntime> firebase,
                          const runtime::BundleInfo& bundle) {
    const auto name = app_composition::accountExitNotificationName(bundle);
    if (!name) {
        return;
    }
    session.accountExit = app_composition::SessionBusNotificationReceiver::listen(
        *name, [weak = QPointer<ShareSession>(&session), firebase = std::move(firebase)] {
            if (!weak || weak->stopped) {
                return;
            }
            // Read off the main thread: the keyring may ask to be unlocked.
            runtime::spawn([firebase]() -> QCoro::Task<void> {
                try {
                    (void)co_await firebase->shareUserID();
                } catch (...) {
                    qCInfo(shareAccountLog) << "the shared record could not be read again";
                }
            });
        });
}

void installNetworkMonitor(ShareSession& session, std::shared_ptr<ShareNetworkPathSource> source) {
    // Stored before the start because a source may report at once.
    session.monitor = source;
    source->start([weak = QPointer<ShareSession>(&session)](bool satisfied) {
        runtime::spawn([weak, satisfied]() -> QCoro::Task<void> {
            if (weak && !weak->stopped) {
                // The value goes first, so whoever reacts to networkKnown already finds the right
                // online state.
                weak->setOnline(satisfied);
                weak->setNetworkKnown(true);
            }
            co_return;
        });
    });
}

}  // namespace quorla::share
