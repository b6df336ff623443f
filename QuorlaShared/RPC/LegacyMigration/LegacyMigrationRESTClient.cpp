/*
 * Performs the preview, execute and resume calls, each as one authenticated JSON POST with a typed
 * result. A public method builds the body and passes it to runLegacyMigrationOperation, which
 * checks the configuration; postLegacyMigrationJSON then fetches the token, sends, and checks
 * headers and size, and decodeLegacyMigrationAnswer turns the body into a success, a rejection or
 * a client error. Transport failures come back as values, whereas cancellation leaves as an
 * exception. The operations share only an immutable set of parts.
 */
#include "RPC/LegacyMigration/LegacyMigrationRESTClient.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <span>
#include <utility>

#include <unicode/uregex.h>
#include <QUrl>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Config/RuntimeConfig.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "Domain/Core/Json.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/Text/WholeMatchPattern.h"
#include "RPC/LegacyMigration/LegacyMigrationWireFormat.h"
#include "RPC/Transport/IDTokenRequest.h"
#include "Runtime/CancellationError.h"

namespace quorla::rpc {

namespace legacy_migration_internal {

// Held through a shared_ptr to const, so a running operation keeps the functions it calls alive
// even after the client is destroyed.
struct RESTClientParts {
    std::optional<std::string> serverBaseURL;
    LegacyMigrationRESTClient::GetIDToken getIDToken;
    LegacyMigrationRESTClient::Send send;
};

}  // namespace legacy_migration_internal

namespace {

using legacy_migration_internal::RESTClientParts;

using app_logic::LegacyMigrationClientError;
using app_logic::LegacyMigrationClientResult;
using json = nlohmann::json;

constexpr double kLegacyMigrationTimeoutSeconds = 60;
constexpr std::size_t kMaxRequestBodyBytes = 16384;
constexpr std::size_t kMaxExecutionResponseBytes = 131072;
// Counted in UTF-16 units, not bytes: a character outside the Basic Multilingual Plane counts as
// two.
constexpr std::size_t kMaxIDTokenUtf16Units = 8192;

// The white space a token may not hold; U+0085 is not among it.
bool isTokenWhiteSpace(char32_t scalar) {
    return (scalar >= 0x09 && scalar <= 0x0D) || scalar == 0x20 || scalar == 0xA0 ||
           scalar == 0x1680 || (scalar >= 0x2000 && scalar <= 0x200A) || scalar == 0x2028 ||
           scalar == 0x2029 || scalar == 0x202F || scalar == 0x205F || scalar == 0x3000 ||
           scalar == 0xFEFF;
}

// An empty token fails, as does one longer than 8192 units; the length is checked first, so an
// oversized token is not expanded into scalars.
bool isUsableLegacyMigrationToken(const std::string& token) {
    const std::size_t length = domain::utf16Length(token);
    if (length == 0 || length > kMaxIDTokenUtf16Units) {
        return false;
    }
    const std::u32string scalars = domain::toScalars(token);
    return std::none_of(scalars.begin(), scalars.end(), isTokenWhiteSpace);
}

// Turns an error thrown while fetching the token or sending into a failure, or throws
// CancellationError when the error or the caller's state is a cancellation.
LegacyMigrationClientError classifyTransportError(const std::exception_ptr& error,
                                                  const runtime::CancellationToken& cancellation) {
    // The first pass settles cancellation alone. An aborted request may surface as a network
    // error, and without this pass it would be reported as an offline failure.
    try {
        std::rethrow_exception(error);
    } catch (const runtime::CancellationError&) {
        throw;
    } catch (...) {
        // When nothing was cancelled, the handler ends normally and the second pass rethrows the
        // same error from the exception_ptr to sort it by type.
        if (cancellation.isCancelled()) {
            throw runtime::CancellationError();
        }
    }
    try {
        std::rethrow_exception(error);
    } catch (const NetworkError& networkError) {
        return networkError.isNetworkFailure() ? LegacyMigrationClientError::network
                                               : LegacyMigrationClientError::unexpected;
    } catch (const app_logic::AuthAdapterError& adapterError) {
        return adapterError.is<app_logic::AuthAdapterError::Offline>()
                   ? LegacyMigrationClientError::network
                   : LegacyMigrationClientError::unexpected;
    } catch (const app_logic::RPCFailure& failure) {
        // Only the offline and rejected-authentication reasons keep a meaning of their own; the
        // remaining reasons become unexpected.
        if (std::holds_alternative<app_logic::RPCFailure::Offline>(failure.reason())) {
            return LegacyMigrationClientError::network;
        }
        if (std::holds_alternative<app_logic::RPCFailure::AuthenticationRejected>(
                failure.reason())) {
            return LegacyMigrationClientError::authentication;
        }
        return LegacyMigrationClientError::unexpected;
    } catch (...) {
        return LegacyMigrationClientError::unexpected;
    }
}

// An absent header reads as an empty string, so a caller that must tell the two apart has to look
// in the headers itself.
std::string joinedHeaderValue(const HttpAnswer& answer, const std::string& name) {
    const auto found = answer.headers.find(name);
    return found == answer.headers.end() ? std::string() : joinedHeaderValues(found->second);
}

const domain::WholeMatchPattern& jsonContentTypePattern() {
    // Built on the first call and then reused. The whole value must match: "Application/JSON;
    // charset=UTF-8" passes, while a further parameter or another charset does not.
    static const domain::WholeMatchPattern pattern(R"(application/json(?:\s*;\s*charset=utf-8)?)",
                                                   "the JSON content type pattern",
                                                   UREGEX_CASE_INSENSITIVE);
    return pattern;
}

// A "content-length", when sent, is decimal digits that fit a 64-bit number and stay within the
// limit; the content type is JSON, optionally in UTF-8, in any letter case.
bool hasAcceptableJSONHeaders(const HttpAnswer& answer,
                              std::optional<std::size_t> maximumResponseBytes) {
    // The length is optional; an answer without it is still held to the limit by the body checks
    // in postLegacyMigrationJSON.
    if (answer.headers.contains("content-length")) {
        const std::string length = joinedHeaderValue(answer, "content-length");
        std::int64_t announced = 0;
        const auto [end, error] =
            std::from_chars(length.data(), length.data() + length.size(), announced);
        // from_chars alone would accept "-5", so the digits are checked separately. Its error
        // result catches overflow, as with 9223372036854775808, one above the 64-bit maximum.
        const bool digitsOnly =
            !length.empty() &&
            std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digitsOnly || error != std::errc() || end != length.data() + length.size()) {
            return false;
        }
        // The cast cannot wrap, because a digits-only value is never negative. Under a limit of
        // 131072, an announced 131072 passes and 131073 fails.
        if (maximumResponseBytes && static_cast<std::uint64_t>(announced) > *maximumResponseBytes) {
            return false;
        }
    }
    return jsonContentTypePattern().matchesWhole(joinedHeaderValue(answer, "content-type"));
}

// Status 200 with a body the operation's decoder accepts is a success; everything else is read as
// an error body.
template <class Success, class Rejection, class Decoder>
LegacyMigrationClientResult<Success, Rejection> decodeLegacyMigrationAnswer(
    const HttpAnswer& answer, Decoder decode,
    std::span<const LegacyMigrationWireFormat::RejectionCode<Rejection>> rejections) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends as unexpected, just like an array or a bare number.
    const json body = json::parse(answer.body, nullptr, false);
    if (!body.is_object()) {
        return LegacyMigrationClientError::unexpected;
    }
    // A 200 with an empty object, or with a body the decoder refuses, falls through to the error
    // reading below.
    if (answer.httpStatus == 200 && !body.empty()) {
        if (auto decoded = decode(body)) {
            return std::move(*decoded);
        }
    }
    return LegacyMigrationWireFormat::decodeErrorBody<Success, Rejection>(answer.httpStatus, body,
                                                                          rejections);
}

// The common exchange, under a present base URL: the answer when it may be decoded, else the
// failure.
QCoro::Task<std::expected<HttpAnswer, LegacyMigrationClientError>> postLegacyMigrationJSON(
    std::shared_ptr<const RESTClientParts> parts, std::string path, std::string body,
    std::optional<std::size_t> maximumResponseBytes, runtime::CancellationToken cancellation) {
    cancellation.throwIfCancelled();
    std::string token;
    // Both the call and the await lie inside the try, so an error thrown before the task exists is
    // classified like one thrown while it runs.
    try {
        auto fetching = parts->getIDToken(cancellation);
        token = co_await std::move(fetching);
    } catch (...) {
        co_return std::unexpected(classifyTransportError(std::current_exception(), cancellation));
    }
    // A provider may return a token although the caller has cancelled meanwhile; this stops before
    // anything is sent.
    cancellation.throwIfCancelled();
    if (!isUsableLegacyMigrationToken(token)) {
        co_return std::unexpected(LegacyMigrationClientError::authentication);
    }
    // The limit is inclusive: 16384 bytes are sent, 16385 are not.
    if (body.size() > kMaxRequestBodyBytes) {
        co_return std::unexpected(LegacyMigrationClientError::unexpected);
    }
    // The caller has already checked that the base URL is present. Plain concatenation relies on
    // the path to bring its leading slash.
    const std::string url = *parts->serverBaseURL + path;
    // Strict mode makes Qt reject a malformed address instead of repairing it, so a bad base URL
    // shows up as a configuration error.
    if (!QUrl(QString::fromStdString(url), QUrl::StrictMode).isValid()) {
        co_return std::unexpected(LegacyMigrationClientError::configuration);
    }
    HttpPost request{
        .url = url,
        .headers = {{"authorization", {"Bearer " + token}}, {"content-type", {"application/json"}}},
        .body = std::move(body),
        .timeoutSeconds = kLegacyMigrationTimeoutSeconds,
        .maxAnswerBytes = maximumResponseBytes};
    // Optional only so that it can be filled inside the try; past that block it holds a value,
    // since the catch returns or throws.
    std::optional<HttpAnswer> answer;
    try {
        auto sending = parts->send(std::move(request), cancellation);
        answer = co_await std::move(sending);
    } catch (...) {
        co_return std::unexpected(classifyTransportError(std::current_exception(), cancellation));
    }
    cancellation.throwIfCancelled();
    // Size is judged three ways: by the announced length, by the transport's own flag and by the
    // bytes received, so a missing or understated length does not get past the limit.
    if (!hasAcceptableJSONHeaders(*answer, maximumResponseBytes) || answer->bodyTooLarge ||
        (maximumResponseBytes && answer->body.size() > *maximumResponseBytes)) {
        co_return std::unexpected(LegacyMigrationClientError::unexpected);
    }
    co_return std::move(*answer);
}

// One operation: its local checks (a body only when the request passed them), the exchange and
// the decoding.
template <class Success, class Rejection, class Decoder>
QCoro::Task<LegacyMigrationClientResult<Success, Rejection>> runLegacyMigrationOperation(
    std::shared_ptr<const RESTClientParts> parts, std::optional<std::string> body, std::string path,
    std::optional<std::size_t> maximumResponseBytes, Decoder decode,
    std::span<const LegacyMigrationWireFormat::RejectionCode<Rejection>> rejections,
    runtime::CancellationToken cancellation) {
    // Checked before the body, so a client without a base URL answers configuration even for an
    // invalid request. Neither early return asks for a token.
    if (!parts->serverBaseURL) {
        co_return LegacyMigrationClientError::configuration;
    }
    if (!body) {
        co_return LegacyMigrationClientError::unexpected;
    }
    // Cancellation is not caught here: it passes through this await to the caller of the public
    // method.
    const auto answer =
        co_await postLegacyMigrationJSON(std::move(parts), std::move(path), std::move(*body),
                                         maximumResponseBytes, std::move(cancellation));
    if (!answer) {
        co_return answer.error();
    }
    co_return decodeLegacyMigrationAnswer<Success, Rejection>(*answer, decode, rejections);
}

}  // namespace

LegacyMigrationRESTClient::LegacyMigrationRESTClient(std::optional<std::string> serverBaseURL,
                                                     GetIDToken getIDToken, Send send)
    : parts_(std::make_shared<const RESTClientParts>(
          RESTClientParts{std::move(serverBaseURL), std::move(getIDToken), std::move(send)})) {}

// Reduces the configured URL through webOrigin; if that yields none, each operation answers
// configuration. The token function owns the provider and so keeps it alive along with the parts.
LegacyMigrationRESTClient::LegacyMigrationRESTClient(
    const std::optional<std::string>& serverBaseURL,
    std::shared_ptr<app_logic::IDTokenProvider> provider, RPCHttpClient http)
    : LegacyMigrationRESTClient(
          app_logic::RuntimeConfig::webOrigin(serverBaseURL),
          [provider = std::move(provider)](runtime::CancellationToken cancellation) {
              return requestIDToken(provider, false, std::move(cancellation));
          },
          makeLegacyMigrationSend(http)) {}

// Turns the transport's error value into a thrown NetworkError, the form classifyTransportError
// sorts. The lambda is a coroutine whose capture lives in the function object, so that object must
// outlast its tasks; postLegacyMigrationJSON ensures this by holding the parts while it waits.
LegacyMigrationRESTClient::Send makeLegacyMigrationSend(RPCHttpClient http) {
    return
        [http](HttpPost post, runtime::CancellationToken cancellation) -> QCoro::Task<HttpAnswer> {
            auto answer = co_await postOverHttp(http, std::move(post), cancellation);
            if (!answer) {
                throw NetworkError(answer.error());
            }
            co_return std::move(*answer);
        };
}

const std::optional<std::string>& LegacyMigrationRESTClient::serverBaseURL() const {
    return parts_->serverBaseURL;
}

// Passes no response limit, so neither an announced nor an actual size is refused by the checks
// here.
QCoro::Task<app_logic::LegacyMigrationPreviewResult> LegacyMigrationRESTClient::preview(
    app_logic::LegacyMigrationPreviewRequest request, runtime::CancellationToken cancellation) {
    return runLegacyMigrationOperation<app_logic::LegacyMigrationPreviewResponse,
                                       app_logic::LegacyMigrationPreviewRejection>(
        parts_, LegacyMigrationWireFormat::previewRequestBody(request),
        "/v1/legacy-migration/preview", std::nullopt,
        LegacyMigrationWireFormat::decodePreviewResponse,
        std::span(LegacyMigrationWireFormat::kPreviewRejections), std::move(cancellation));
}

// Limits the answer to 131072 bytes, and hands that figure to the transport as well as to the
// checks after it.
QCoro::Task<app_logic::LegacyMigrationExecutionResult> LegacyMigrationRESTClient::execute(
    app_logic::LegacyMigrationExecuteRequest request, runtime::CancellationToken cancellation) {
    return runLegacyMigrationOperation<app_logic::LegacyMigrationExecutionResponse,
                                       app_logic::LegacyMigrationExecuteRejection>(
        parts_, LegacyMigrationWireFormat::executeRequestBody(request),
        "/v1/legacy-migration/execute", kMaxExecutionResponseBytes,
        LegacyMigrationWireFormat::decodeExecutionResponse,
        std::span(LegacyMigrationWireFormat::kExecuteRejections), std::move(cancellation));
}

// Shares the response decoder, rejection table and size limit with execute, so a change to any of
// these affects both; only the request body and the path differ.
QCoro::Task<app_logic::LegacyMigrationExecutionResult> LegacyMigrationRESTClient::resume(
    app_logic::LegacyMigrationResumeRequest request, runtime::CancellationToken cancellation) {
    return runLegacyMigrationOperation<app_logic::LegacyMigrationExecutionResponse,
                                       app_logic::LegacyMigrationExecuteRejection>(
        parts_, LegacyMigrationWireFormat::resumeRequestBody(request),
        "/v1/legacy-migration/resume", kMaxExecutionResponseBytes,
        LegacyMigrationWireFormat::decodeExecutionResponse,
        std::span(LegacyMigrationWireFormat::kExecuteRejections), std::move(cancellation));
}

}  // namespace quorla::rpc
