/*
 * Two nested coroutines share one weak session pointer: the outer hands the transport a handler,
 * the inner shows the notice.
 */
#include "QuorlaShare/Session/ShareRPCErrorHandler.h"

#include <utility>

#include "QuorlaShare/Session/ShareSession.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::share {

rpc::MakeRPCNoticeHandler makeShareErrorHandler(QPointer<ShareSession> session) {
    return [session]() -> QCoro::Task<app_logic::RPCNoticeHandler> {
        co_return [session](app_logic::RPCErrorNotice notice) -> QCoro::Task<void> {
            // Tested when the notice arrives, not when the handler was made.
            if (session && !session->stopped) {
                session->notices().showRPCError(notice, session->locale());
            }
            co_return;
        };
    };
}

}  // namespace quorla::share
