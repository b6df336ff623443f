/*
 * Records what the code under test asks of its token provider and notice handler, so tests can
 * check it afterwards.
 */
#include "RPC/testing/TransportFakes.h"

#include <utility>
#include <variant>

namespace quorla::rpc {

QCoro::Task<std::string> FakeIDTokenProvider::idToken(bool forceRefresh) {
    // Recorded before any waiting or throwing, so a test can tell that a held request has begun.
    // `held` outranks `error`, which outranks `token`.
    refreshFlags.push_back(forceRefresh);
    if (held) {
        auto waiting = held->wait();
        co_return co_await std::move(waiting);
    }
    if (error) {
        std::rethrow_exception(error);
    }
    co_return std::as_const(token);
}

MakeRPCNoticeHandler NoticeRecorder::factory() {
    // Both lambdas capture the recorder itself, so it must outlive every handler made from it.
    return [this]() -> QCoro::Task<app_logic::RPCNoticeHandler> {
        ++handlersMade;
        co_return [this](app_logic::RPCErrorNotice notice) -> QCoro::Task<void> {
            notices.push_back(std::move(notice));
            co_return;
        };
    };
}

std::vector<std::string> NoticeRecorder::texts() const {
    std::vector<std::string> result;
    for (const auto& notice : notices) {
        const auto* message = std::get_if<app_logic::RPCServerMessageNotice>(&notice);
        result.push_back(message ? message->message : "<failure>");
    }
    return result;
}

}  // namespace quorla::rpc
