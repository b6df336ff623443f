// What a share hears of the application's account and of the network while it is open.
#pragma once

#include <memory>
#include <string>

namespace quorla::firebase_adapters {
class FirebaseAuthAdapter;
class FirebaseRuntime;
}  // namespace quorla::firebase_adapters

namespace quorla::runtime {
class Clock;
}

namespace quorla::share {

class ShareNetworkPathSource;
class ShareSession;

// How often the shared record is read again.
inline constexpr double kShareAccountRefreshMilliseconds = 5000;

// Starts the loop over `auth`'s reports as `session.authObservation`: each is handled by
// `handleAuthenticationChange` for `userID` until the stream ends, the session is gone or the
// loop is cancelled (checked when a report arrives).
void startAuthenticationObservation(ShareSession& session,
                                    std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> auth,
                                    std::string userID);

// Starts `session.accountRefresh`: every 5 s on `clock` the shared record is read again, which
// makes the authentication client report a change the application made (sign-out, another
// account, a link). A read that fails is tried again at the next turn.
void startAccountRefresh(ShareSession& session,
                         std::shared_ptr<firebase_adapters::FirebaseRuntime> firebase,
                         std::shared_ptr<runtime::Clock> clock);

// Stores `source` as `session.monitor` and starts it; each report is applied on a later turn of
// the loop, unless the session is gone or stopped by then: `online`, then `networkKnown`.
void installNetworkMonitor(ShareSession& session, std::shared_ptr<ShareNetworkPathSource> source);

}  // namespace quorla::share
