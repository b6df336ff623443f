// What a share hears of the application's account and of the network while it is open.
#pragma once

#include <memory>
#include <string>

namespace quorla::firebase_adapters {
class FirebaseAuthAdapter;
class FirebaseRuntime;
}  // namespace quorla::firebase_adapters

namespace quorla::runtime {
struct BundleInfo;
}

namespace quorla::share {

class ShareNetworkPathSource;
class ShareSession;

// Starts the loop over `auth`'s reports as `session.authObservation`: each is handled by
// `handleAuthenticationChange` for `userID` until the stream ends, the session is gone or the
// loop is cancelled (checked when a report arrives).
void startAuthenticationObservation(ShareSession& session,
                                    std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> auth,
                                    std::string userID);

// Keeps `session.accountExit`: on each account exit the application announces over the session
// bus (named by `bundle`), while the share is not stopped, the shared record is read again, which
// makes the authentication client report the sign-out or deletion to the loop above. Nothing
// without a session bus or a group; a read that fails waits for the next announcement.
void listenForAccountExit(ShareSession& session,
                          std::shared_ptr<firebase_adapters::FirebaseRuntime> firebase,
                          const runtime::BundleInfo& bundle);

// Stores `source` as `session.monitor` and starts it; each report is applied on a later turn of
// the loop, unless the session is gone or stopped by then: `online`, then `networkKnown`.
void installNetworkMonitor(ShareSession& session, std::shared_ptr<ShareNetworkPathSource> source);

}  // namespace quorla::share
