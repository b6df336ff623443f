// The server's gRPC-Web and Connect forms, read by the client's own reader of answers.
#include <string>

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "LocalServer/Wire/ConnectUnaryWire.h"
#include "LocalServer/Wire/GrpcWebWire.h"
#include "LocalServer/Wire/TaskAppErrors.h"
#include "RPC/Protocol/GrpcWebFraming.h"
#include "RPCContract/ErrorDetails.h"
#include "taskapp/v1/common.pb.h"

namespace quorla::local_server {
namespace {

// The answer as the client's HTTP exchange hands it to the framing.
rpc::HttpAnswer asReceived(const HttpResponse& response) {
    rpc::HttpAnswer answer{.httpStatus = response.status, .headers = {}, .body = response.body};
    // The client keeps a list of values per header name, so each value is appended to its name's
    // list and does not replace an earlier one.
    for (const auto& [name, value] : response.headers) {
        answer.headers[name].push_back(value);
    }
    return answer;
}

TEST(GrpcWebWireTest, AnAnswerReadsAsItsMessageWithStatusZero) {
    // The explicit length of 7 keeps the zero bytes inside the message; built from the literal
    // alone, the string would stop before the first of them, after one byte.
    const std::string message("\x0a\x00\x12\x03\xff\x00z", 7);

    const auto outcome = rpc::GrpcWebFraming::readUnaryAnswer(asReceived(grpcWebAnswer(message)));

    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_EQ(*outcome.message, message);
    // gRPC-Web carries the status in a trailer frame at the end of the body, so this also shows
    // that the reader separated that frame from the message.
    EXPECT_EQ(outcome.trailers.at("grpc-status"), std::vector<std::string>{"0"});
}

TEST(GrpcWebWireTest, AFailureReadsWithItsCodeMessageAndTaskAppDetail) {
    const auto status = invalidClientMetadataStatus("x-task-app-platform");

    const auto outcome = rpc::GrpcWebFraming::readUnaryAnswer(asReceived(grpcWebFailure(status)));

    // The error can be read only when no message is held, hence a fatal assertion before it.
    ASSERT_FALSE(outcome.message.has_value());
    const auto& error = outcome.message.error();
    EXPECT_EQ(error.code, 3);
    EXPECT_EQ(error.message, status.message);
    const auto details = rpc_contract::extractTaskAppErrorDetails(error.details);
    // The size is asserted before details[0] is touched.
    ASSERT_EQ(details.size(), 1U);
    EXPECT_EQ(details[0].reason(), taskapp::v1::TASK_APP_ERROR_REASON_INVALID_CLIENT_METADATA);
    EXPECT_EQ(details[0].metadata_name(), "x-task-app-platform");
}

TEST(GrpcWebWireTest, MessagesOutsidePrintableAsciiSurviveTheTrailer) {
    // Each part of the text strains the trailer differently: a bare percent sign could be taken
    // for the start of an escape, the two bytes after it are one non-ASCII character, and a raw
    // line break would end the trailer line early.
    const RpcStatus status{.code = 13, .message = "50% \xc3\xa9\r\nchamp", .details = {}};

    const auto outcome = rpc::GrpcWebFraming::readUnaryAnswer(asReceived(grpcWebFailure(status)));

    ASSERT_FALSE(outcome.message.has_value());
    EXPECT_EQ(outcome.message.error().code, 13);
    EXPECT_EQ(outcome.message.error().message, status.message);
}

TEST(GrpcWebWireTest, TheUpdateRequirementIsTheClientsUpdateFailure) {
    const auto status = clientUpdateRequiredStatus("2.0.0", "https://example.com/store");

    const auto outcome = rpc::GrpcWebFraming::readUnaryAnswer(asReceived(grpcWebFailure(status)));

    ASSERT_FALSE(outcome.message.has_value());
    // The requirement is rebuilt from the details that crossed the wire, so both the version and
    // the store address must survive the encoding.
    const auto requirement = rpc_contract::clientUpdateRequirement(
        "failed_precondition",
        rpc_contract::extractTaskAppErrorDetails(outcome.message.error().details));
    ASSERT_TRUE(requirement.has_value());
    EXPECT_EQ(requirement->minimumSupportedAppVersion, "2.0.0");
    EXPECT_EQ(requirement->storeURL, "https://example.com/store");
}

TEST(GrpcWebWireTest, ReadsTheFrameTheClientSendsAndRefusesOtherBodies) {
    const std::string message("\x08\x02", 2);

    // This is the opposite direction: the client's framing writes the request and the server's
    // reader takes it apart.
    const auto read = readGrpcWebRequestMessage(rpc::GrpcWebFraming::requestBody(message));

    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, message);
    struct Case {
        const char* name;
        std::string body;
        int code;
    };
    // A frame is one flag byte, a four-byte big-endian length and the payload. The third body
    // announces 5 bytes but holds 1, and the fifth sets the high bit that marks trailers.
    // Compression alone gives 12, unimplemented; the malformed bodies give 13, internal. Explicit
    // lengths keep the zero bytes in the literals.
    const std::vector<Case> cases = {
        {"empty", "", 13},
        {"short header", std::string("\x00\x00\x00", 3), 13},
        {"length beyond the body", std::string("\x00\x00\x00\x00\x05\x08", 6), 13},
        {"two frames",
         rpc::GrpcWebFraming::requestBody("a") + rpc::GrpcWebFraming::requestBody("b"), 13},
        {"trailer frame", std::string("\x80\x00\x00\x00\x00", 5), 13},
        {"compressed", std::string("\x01\x00\x00\x00\x00", 5), 12},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);

        const auto refused = readGrpcWebRequestMessage(entry.body);

        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error().code, entry.code);
    }
}

TEST(GrpcWebWireTest, ConnectFailuresCarryConnectsStatusNameAndDetails) {
    const auto response = connectFailure(invalidIdTokenStatus());

    // Connect puts a unary failure into the HTTP status itself, and its JSON body names the code
    // in words where gRPC uses a number.
    EXPECT_EQ(response.status, 401);
    const auto body = nlohmann::json::parse(response.body);
    EXPECT_EQ(body["code"], "unauthenticated");
    ASSERT_EQ(body["details"].size(), 1U);
    EXPECT_EQ(body["details"][0]["type"], "taskapp.v1.TaskAppErrorDetail");
    EXPECT_EQ(connectFailure(unimplementedStatus("CreateTasksFromAI")).status, 501);
    EXPECT_EQ(connectCodeName(14), "unavailable");
    // 99 lies outside gRPC's codes, which end at 16, so it falls back to the name "unknown".
    EXPECT_EQ(connectCodeName(99), "unknown");
}

}  // namespace
}  // namespace quorla::local_server
