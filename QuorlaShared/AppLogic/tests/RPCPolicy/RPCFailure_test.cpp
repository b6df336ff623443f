/*
 * Checks how RPCFailure::classify sorts a failed call into one reason from its status code, error
 * details, underlying exception and network flag. The network flag is decisive when set; otherwise
 * the code picks the reason, and the details can refine it. What matches no special case becomes
 * ServiceUnavailable with its inputs kept. The file also checks the mapping from raw numbers to
 * status codes and which exceptions count as already handled by a notice.
 */
#include "AppLogic/RPCPolicy/RPCFailure.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "AppLogic/RPCPolicy/RPCNoticeHandledError.h"
#include "taskapp/v1/common.pb.h"

namespace quorla::app_logic {
namespace {

namespace v1 = taskapp::v1;
using Code = RPCStatusCode;

// An empty argument leaves its field unset, which lets a test build an incomplete update detail.
v1::TaskAppErrorDetail updateDetail(std::string version, std::string storeURL) {
    v1::TaskAppErrorDetail detail;
    detail.set_reason(v1::TASK_APP_ERROR_REASON_CLIENT_UPDATE_REQUIRED);
    if (!version.empty()) {
        detail.set_minimum_supported_app_version(std::move(version));
    }
    if (!storeURL.empty()) {
        detail.set_store_url(std::move(storeURL));
    }
    return detail;
}

// Carries a reason other than the update one, so classify should not take it for an update
// requirement.
v1::TaskAppErrorDetail messageDetail(std::string message) {
    v1::TaskAppErrorDetail detail;
    detail.set_reason(v1::TASK_APP_ERROR_REASON_INVALID_REQUEST);
    detail.set_message(std::move(message));
    return detail;
}

TEST(RPCStatusCodeTest, NumbersAreTheWireCodes) {
    EXPECT_EQ(kAllRPCStatusCodes.size(), 17u);
    // Goes one step past each end: -1 and 17 must give no code, while 0 to 16 each give one.
    for (int raw = -1; raw <= 17; ++raw) {
        SCOPED_TRACE(raw);
        const auto code = rpcStatusCode(raw);
        ASSERT_EQ(code.has_value(), raw >= 0 && raw <= 16);
        if (code) {
            EXPECT_EQ(static_cast<int>(*code), raw);
            // The table is ordered by wire code, so a code's number is also its index. Inserting
            // or reordering entries would break this.
            EXPECT_EQ(kAllRPCStatusCodes[static_cast<std::size_t>(raw)], *code);
        }
    }
    EXPECT_EQ(rpcStatusCode(9), Code::failedPrecondition);
    EXPECT_EQ(rpcStatusCode(16), Code::unauthenticated);
}

// Even unauthenticated, which otherwise rejects the identity, gives Offline when the network flag
// is set.
TEST(RPCFailureTest, NetworkFailureIsOfflineWhateverTheCode) {
    for (const auto code : {std::optional<Code>{}, std::optional(Code::unauthenticated),
                            std::optional(Code::invalidArgument)}) {
        const auto failure = RPCFailure::classify(code, {messageDetail("x")}, nullptr, true);
        EXPECT_TRUE(std::holds_alternative<RPCFailure::Offline>(failure.reason()));
    }
}

TEST(RPCFailureTest, InvalidArgumentKeepsTheFirstDetailOnly) {
    const auto bare = RPCFailure::classify(Code::invalidArgument, {}, nullptr, false);
    ASSERT_TRUE(std::holds_alternative<RPCFailure::InvalidRequest>(bare.reason()));
    // Without details the pointer is null, so readers of InvalidRequest must check it before use.
    EXPECT_EQ(std::get<RPCFailure::InvalidRequest>(bare.reason()).detail, nullptr);

    const auto detailed = RPCFailure::classify(
        Code::invalidArgument, {messageDetail("first"), messageDetail("second")}, nullptr, false);
    const auto& detail = std::get<RPCFailure::InvalidRequest>(detailed.reason()).detail;
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->message(), "first");
}

TEST(RPCFailureTest, PermissionDeniedAndUnauthenticatedRejectTheIdentityWithTheirCode) {
    for (const auto code : {Code::permissionDenied, Code::unauthenticated}) {
        const auto failure = RPCFailure::classify(code, {}, nullptr, false);
        ASSERT_TRUE(std::holds_alternative<RPCFailure::AuthenticationRejected>(failure.reason()));
        // Both codes share one reason, and the stored code is what still tells them apart.
        EXPECT_EQ(std::get<RPCFailure::AuthenticationRejected>(failure.reason()).statusCode, code);
    }
}

TEST(RPCFailureTest, FailedPreconditionTakesTheFirstCompleteUpdateDetail) {
    // A detail counts only with both a version and a store address. The first has neither, the
    // second lacks the address and the third the version, so the fourth is taken whole and the
    // fifth is ignored. Parts of different details are not combined.
    const auto failure = RPCFailure::classify(
        Code::failedPrecondition,
        {messageDetail("before"), updateDetail("2.0.0", ""), updateDetail("", "https://store"),
         updateDetail("3.0.0", "https://store/3"), updateDetail("4.0.0", "https://store/4")},
        nullptr, false);

    ASSERT_TRUE(std::holds_alternative<RPCFailure::ClientUpdateRequired>(failure.reason()));
    const auto& update = std::get<RPCFailure::ClientUpdateRequired>(failure.reason());
    EXPECT_EQ(update.minimumSupportedAppVersion, "3.0.0");
    EXPECT_EQ(update.storeURL, "https://store/3");
}

TEST(RPCFailureTest, EveryOtherFailureIsServiceUnavailableWithCodeErrorAndAllDetails) {
    const auto underlying = std::make_exception_ptr(std::runtime_error("reset"));
    // The update detail has no store address, so it does not make failedPrecondition an update
    // requirement. That code therefore falls through to ServiceUnavailable like the others listed
    // here.
    const std::vector details = {updateDetail("2.0.0", ""), messageDetail("second")};
    // A missing code is a case of its own and stays missing in the result, rather than being
    // turned into unknown.
    const std::vector<std::optional<Code>> codes = {
        std::nullopt,      Code::ok,           Code::canceled, Code::unknown,
        Code::notFound,    Code::aborted,      Code::dataLoss, Code::failedPrecondition,
        Code::unavailable, Code::internalError};
    for (const auto code : codes) {
        SCOPED_TRACE(code ? static_cast<int>(*code) : -1);
        const auto failure = RPCFailure::classify(code, details, underlying, false);
        ASSERT_TRUE(std::holds_alternative<RPCFailure::ServiceUnavailable>(failure.reason()));
        const auto& unavailable = std::get<RPCFailure::ServiceUnavailable>(failure.reason());
        EXPECT_EQ(unavailable.statusCode, code);
        // Compares identity: the very exception object passed in must be kept, not a copy.
        EXPECT_EQ(unavailable.underlying, underlying);
        ASSERT_NE(unavailable.details, nullptr);
        ASSERT_EQ(unavailable.details->size(), 2u);
        // The details keep their order and content, including the incomplete one that was not
        // used.
        EXPECT_EQ((*unavailable.details)[0].minimum_supported_app_version(), "2.0.0");
        EXPECT_EQ((*unavailable.details)[1].message(), "second");
    }
}

TEST(RPCErrorPresentationTest, OnlyHandledNoticeErrorsCountAsHandled) {
    // Has the right base class but answers false, which shows that isHandled asks the object and
    // does not go by its type alone.
    class UnhandledWrapper final : public RPCNoticeHandledError {
    public:
        bool rpcNoticeHandled() const noexcept override { return false; }
    };
    const auto failure = RPCFailure::classify(std::nullopt, {}, nullptr, true);

    // An RPCFailure counts as handled by itself, without any wrapper.
    EXPECT_TRUE(RPCErrorPresentation::isHandled(std::make_exception_ptr(failure)));
    EXPECT_FALSE(RPCErrorPresentation::isHandled(std::make_exception_ptr(UnhandledWrapper())));
    EXPECT_FALSE(
        RPCErrorPresentation::isHandled(std::make_exception_ptr(std::runtime_error("other"))));
    // A thrown value need not derive from std::exception, so an int must give false rather than
    // escape from the check.
    EXPECT_FALSE(RPCErrorPresentation::isHandled(std::make_exception_ptr(42)));
    // Rethrowing a null exception pointer is undefined behaviour, so null has to be answered
    // without trying it.
    EXPECT_FALSE(RPCErrorPresentation::isHandled(nullptr));
}

}  // namespace
}  // namespace quorla::app_logic
