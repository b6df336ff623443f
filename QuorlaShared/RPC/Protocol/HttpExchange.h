// One HTTP POST or GET over the application's HTTP client, with a deadline on the runtime's clock:
// what every server client of this module sends through.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QPointer>

#include "RPC/Protocol/HttpAnswer.h"
#include "RPC/Protocol/NetworkError.h"
#include "RPC/Protocol/RPCHeaders.h"
#include "Runtime/Cancellation.h"

class QNetworkAccessManager;

namespace quorla::runtime {
class Clock;
}

namespace quorla::rpc {

// What server clients send through: the HTTP client and the clock their deadlines run on. The
// clock must outlive every call made over it and never step (runtime::MonotonicClock in the
// application): a wall clock set forward or back would end a deadline early or stretch it. A call
// whose HTTP client goes away ends `cancelled`. Main thread only.
struct RPCHttpClient {
    QPointer<QNetworkAccessManager> network;
    runtime::Clock* clock = nullptr;
};

// A POST as the client sends it; several values of one header go out joined by ", ".
struct HttpPost {
    std::string url;
    RPCHeaders headers;
    std::string body;
    // The exchange is abandoned once the clock has moved this far past its start.
    double timeoutSeconds = 0;
    // The longest answer body read; none: no limit. A longer one, by its "content-length" or as
    // it arrives, ends the exchange at once with the status and headers only (`bodyTooLarge`).
    std::optional<std::size_t> maxAnswerBytes{};
};

// Sends `post` and waits for the whole answer, whatever its status; a redirect is an answer like
// any other and is never followed. Never throws: without an answer the result is why: at the
// deadline `answerTimedOut` once the whole request had gone to the server, else `timedOut`;
// `cancelled` when `cancellation` fires (the request is aborted at once; a token already cancelled
// sends nothing) or the HTTP client goes away.
[[nodiscard]] QCoro::Task<std::expected<HttpAnswer, NetworkError::Code>> postOverHttp(
    RPCHttpClient http, HttpPost post, runtime::CancellationToken cancellation);

// A GET as the client sends it, bounded like a post's answer.
struct HttpGet {
    std::string url;
    RPCHeaders headers;
    double timeoutSeconds = 0;
    std::optional<std::size_t> maxAnswerBytes{};
};

// Sends `get` and waits for the whole answer as postOverHttp does, with the same outcomes.
[[nodiscard]] QCoro::Task<std::expected<HttpAnswer, NetworkError::Code>> getOverHttp(
    RPCHttpClient http, HttpGet get, runtime::CancellationToken cancellation);

}  // namespace quorla::rpc
