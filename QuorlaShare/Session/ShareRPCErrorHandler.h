// The notices of the share tool's failed server calls.
#pragma once

#include <QPointer>

#include "RPC/Transport/RPCCallSteps.h"

namespace quorla::share {

class ShareSession;

// The transport's handler factory: each handler shows a notice in the session's store, in its
// locale, unless the session is gone or stopped by then. Holds the session weakly only.
[[nodiscard]] rpc::MakeRPCNoticeHandler makeShareErrorHandler(QPointer<ShareSession> session);

}  // namespace quorla::share
