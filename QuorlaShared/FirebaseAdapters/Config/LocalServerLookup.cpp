/*
 * Asks a loopback port for a client configuration over HTTP and sorts the outcome into a
 * configuration or one kind of absence. The checks run from the connection to the status and type
 * to the body, so the reason given is that of the first one that failed. askLocalServer does the
 * asking as a coroutine; takeUpLocalServer blocks on it and stores a configuration that was found.
 */
#include "FirebaseAdapters/Config/LocalServerLookup.h"

#include <QNetworkAccessManager>

#include "AppLogic/Config/LocalRunConfig.h"
#include "Runtime/MonotonicClock.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::LocalServerClientConfig;

std::unexpected<LocalServerAbsence> absence(LocalServerAbsence::Kind kind, std::string reason) {
    return std::unexpected(LocalServerAbsence{.kind = kind, .reason = std::move(reason)});
}

// The comparison is exact: "application/json; charset=utf-8" passes through the prefix with its
// semicolon, while "application/jsonp" and "Application/JSON" fail. A missing or repeated header
// fails too.
bool isJson(const rpc::HttpAnswer& answer) {
    const auto found = answer.headers.find("content-type");
    if (found == answer.headers.end() || found->second.size() != 1) {
        return false;
    }
    const std::string& type = found->second.front();
    return type == "application/json" || type.starts_with("application/json;");
}

}  // namespace

QCoro::Task<std::expected<LocalServerClientConfig, LocalServerAbsence>> askLocalServer(
    rpc::RPCHttpClient http, std::uint16_t port) {
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    // Named before the co_await: GCC 12 miscompiles initializer lists in its operand.
    rpc::HttpGet get{.url = origin + std::string(app_logic::kLocalServerClientConfigPath),
                     .headers = {},
                     .timeoutSeconds = kLocalServerAnswerSeconds,
                     .maxAnswerBytes = kMaxLocalServerAnswerBytes};
    get.headers["accept"].push_back("application/json");
    const auto answer = co_await rpc::getOverHttp(http, std::move(get), {});
    if (!answer) {
        co_return absence(LocalServerAbsence::Kind::unreachable, "nothing answered at " + origin);
    }
    // Runs before the body is parsed, so a body cut off at the limit never reaches the reader. A
    // 404 is reported as "answered 404, not a local server's configuration", an oversized 200 as
    // "answered 200 with a body past the limit".
    if (answer->httpStatus != 200 || answer->bodyTooLarge || !isJson(*answer)) {
        co_return absence(LocalServerAbsence::Kind::notLocalServer,
                          origin + " answered " + std::to_string(answer->httpStatus) +
                              (answer->bodyTooLarge ? " with a body past the limit"
                                                    : ", not a local server's configuration"));
    }
    auto config = app_logic::readLocalServerClientConfig(answer->body);
    if (!config) {
        // Another protocol version stays a kind of its own, so a caller can tell a Quorla server
        // it cannot use from a foreign program; the reader's other refusals all become
        // notLocalServer.
        const bool otherProtocol =
            config.error().kind == app_logic::LocalServerClientConfigRefusal::Kind::otherProtocol;
        co_return absence(otherProtocol ? LocalServerAbsence::Kind::otherProtocol
                                        : LocalServerAbsence::Kind::notLocalServer,
                          origin + ": " + config.error().reason);
    }
    co_return std::move(*config);
}

std::expected<LocalServerClientConfig, LocalServerAbsence> takeUpLocalServer(
    std::uint16_t port, const std::filesystem::path& folder) {
    // The task holds plain pointers to these two, so they must outlive it; they do, because
    // waitFor returns only once the task has ended.
    QNetworkAccessManager network;
    runtime::MonotonicClock clock;
    auto config = QCoro::waitFor(askLocalServer({.network = &network, .clock = &clock}, port));
    if (config) {
        // Written before the answer is returned, so a caller that gets a configuration can rely on
        // the folder holding it. An absence leaves the folder untouched.
        app_logic::writeLocalRunConfig(folder, port, *config);
    }
    return config;
}

}  // namespace quorla::firebase_adapters
