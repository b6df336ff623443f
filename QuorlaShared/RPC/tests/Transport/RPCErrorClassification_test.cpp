/*
 * Tests how an exception from a call is sorted into an RPCFailure and into the notice offered for
 * it. rpcFailure chooses the reason from the status code, the error details and whatever lies
 * beneath; isNetworkFailure follows nested client errors down to a NetworkError; errorNotice
 * prefers a server message found by taskAppErrorDetails. The helpers build the nested errors and
 * details that the tests feed in, with no network involved.
 */
#include "RPC/Transport/RPCErrorClassification.h"

#include <gtest/gtest.h>

#include "RPC/Protocol/NetworkError.h"
#include "RPC/Protocol/RPCClientError.h"
#include "taskapp/v1/common.pb.h"

namespace quorla::rpc {
namespace {

namespace v1 = taskapp::v1;
using app_logic::RPCFailure;
using app_logic::RPCStatusCode;

RPCClientError clientError(int code, std::exception_ptr underlying = nullptr,
                           std::vector<rpc_contract::ErrorDetailPayload> details = {}) {
    RPCClientError error;
    error.code = code;
    error.underlying = std::move(underlying);
    error.details = std::move(details);
    return error;
}

// Wrapping the error lets it serve both as the input of a test and as the underlying cause of
// another client error.
std::exception_ptr thrown(const RPCClientError& error) {
    return std::make_exception_ptr(error);
}

// The payload is a real TaskAppErrorDetail whatever typeName says, so a detail that gets dropped
// was dropped for its name and not for its bytes.
rpc_contract::ErrorDetailPayload detailWithMessage(const std::string& typeName,
                                                   const std::string& message) {
    v1::TaskAppErrorDetail detail;
    detail.set_message(message);
    return {.typeName = typeName, .payload = detail.SerializeAsString()};
}

TEST(RPCErrorClassificationTest, AClientErrorIsClassifiedByItsCodeKeptOnlyWhenKnown) {
    const auto unauthenticated = rpcFailure(thrown(clientError(16)));
    const auto* rejected =
        std::get_if<RPCFailure::AuthenticationRejected>(&unauthenticated.reason());
    ASSERT_NE(rejected, nullptr);
    EXPECT_EQ(rejected->statusCode, RPCStatusCode::unauthenticated);

    // gRPC status codes run from 0 to 16, so 99 is none of them. The failure then has no
    // statusCode, but the error itself stays reachable through underlying.
    const auto unknownCode = rpcFailure(thrown(clientError(99)));
    const auto* unavailable = std::get_if<RPCFailure::ServiceUnavailable>(&unknownCode.reason());
    ASSERT_NE(unavailable, nullptr);
    EXPECT_FALSE(unavailable->statusCode.has_value());
    EXPECT_THROW(std::rethrow_exception(unavailable->underlying), RPCClientError);
}

// A late answer of a server that took the request is no network failure: the server is reachable.
TEST(RPCErrorClassificationTest, OnlyANetworkFailureOtherThanCancellationOrALateAnswerIsOffline) {
    // Both timeouts look alike by name, but timedOut counts as offline and answerTimedOut does
    // not.
    const std::vector<std::pair<NetworkError::Code, bool>> cases = {
        {NetworkError::Code::networkConnectionLost, true},
        {NetworkError::Code::timedOut, true},
        {NetworkError::Code::answerTimedOut, false},
        {NetworkError::Code::cancelled, false}};
    for (const auto& [code, offline] : cases) {
        SCOPED_TRACE(static_cast<int>(code));
        const auto underlying = std::make_exception_ptr(NetworkError(code));
        EXPECT_EQ(isNetworkFailure(underlying), offline);
        // The network error lies two levels deep, under code 2 within code 14, so the search must
        // go through the whole chain and not stop at the first cause.
        const auto nested = thrown(clientError(14, thrown(clientError(2, underlying))));
        EXPECT_EQ(isNetworkFailure(nested), offline);
        EXPECT_EQ(std::holds_alternative<RPCFailure::Offline>(rpcFailure(nested).reason()),
                  offline);
    }
    // Code 14, unavailable, does not mean offline by itself; a network error has to lie beneath
    // it.
    EXPECT_FALSE(isNetworkFailure(thrown(clientError(14))));
    EXPECT_FALSE(isNetworkFailure(std::make_exception_ptr(std::runtime_error("x"))));
}

TEST(RPCErrorClassificationTest, AnRPCFailurePassesThroughUnchanged) {
    const RPCFailure update(RPCFailure::ClientUpdateRequired{"2.0.0", "https://s"});
    // The failure is given once bare and once beneath a client error with code 2. Both must yield
    // the inner failure, not one derived from the code.
    for (const auto& error : {std::make_exception_ptr(update),
                              thrown(clientError(2, std::make_exception_ptr(update)))}) {
        const auto failure = rpcFailure(error);
        const auto* required = std::get_if<RPCFailure::ClientUpdateRequired>(&failure.reason());
        ASSERT_NE(required, nullptr);
        EXPECT_EQ(required->minimumSupportedAppVersion, "2.0.0");
    }
    EXPECT_TRUE(std::holds_alternative<RPCFailure>(errorNotice(std::make_exception_ptr(update))));
}

TEST(RPCErrorClassificationTest, TheFirstNonEmptyDetailMessageIsTheNotice) {
    // Exactly named details are tried before those with a type URL, so the list is searched in the
    // order one, three, two. That is why third beats second, although it stands later.
    const auto error = thrown(
        clientError(13, nullptr,
                    {detailWithMessage("taskapp.v1.TaskAppErrorDetail", ""),
                     detailWithMessage("type.example/taskapp.v1.TaskAppErrorDetail", "second"),
                     detailWithMessage("taskapp.v1.TaskAppErrorDetail", "third")}));
    const auto notice = errorNotice(error);
    ASSERT_TRUE(std::holds_alternative<app_logic::RPCServerMessageNotice>(notice));
    // Exactly typed details come before those named by a type URL.
    EXPECT_EQ(std::get<app_logic::RPCServerMessageNotice>(notice).message, "third");
}

TEST(RPCErrorClassificationTest, ADetailNamedWithoutSlashCountsOnlyWhenTypedExactly) {
    // A name with slashes is matched by the part after the last one, so a/b/ is accepted. The name
    // beginning with other. merely ends in the right words after a dot and is dropped. The two
    // that remain come back with the exact one first, although it was last in the list.
    const auto details = taskAppErrorDetails(
        clientError(9, nullptr,
                    {detailWithMessage("other.taskapp.v1.TaskAppErrorDetail", "dotted"),
                     detailWithMessage("a/b/taskapp.v1.TaskAppErrorDetail", "url"),
                     detailWithMessage("taskapp.v1.TaskAppErrorDetail", "exact")}));
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].message(), "exact");
    EXPECT_EQ(details[1].message(), "url");
}

TEST(RPCErrorClassificationTest, AnyOtherErrorIsServiceUnavailableWithoutCode) {
    const auto failure = rpcFailure(std::make_exception_ptr(std::runtime_error("disk")));
    const auto* unavailable = std::get_if<RPCFailure::ServiceUnavailable>(&failure.reason());
    ASSERT_NE(unavailable, nullptr);
    EXPECT_FALSE(unavailable->statusCode.has_value());
    // The list is empty but the pointer is not null, so here readers can tell an error without
    // details from the pointer's target.
    ASSERT_NE(unavailable->details, nullptr);
    EXPECT_TRUE(unavailable->details->empty());
}

}  // namespace
}  // namespace quorla::rpc
