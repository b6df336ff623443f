// The start of a share: the application's user, the configuration, the server clients, the
// observers, the shared items and the mode, in that order.
#pragma once

#include <QCoro/QCoroTask>

#include "QuorlaShare/Session/ShareServices.h"
#include "Runtime/Cancellation.h"

namespace quorla::share {

class ShareSession;

// Runs once per session, on the main thread; `services` outlive it. Never throws: every failure
// ends in the session's terminal message ("shareExtraction.signInRequired" without the
// application's user, "shareExtraction.unsupportedInput" for items with nothing usable,
// "aiExtraction.failed" for anything else). The clients and the three observers (destinations,
// account, network) are in place before the items load; a share closed meanwhile drops them.
[[nodiscard]] QCoro::Task<void> startShare(ShareSession& session, const ShareServices& services,
                                           runtime::CancellationToken token = {});

}  // namespace quorla::share
