/*
 * Tests the controller that turns one LaunchApp call into a LaunchAppResult. A well-formed answer
 * becomes supported or update required; an answer without outcome, a malformed version or store
 * address, and a failed call come back as a failed result with a reason, not as an exception. The
 * fake RPC is given its answer or error before launch is called, and afterwards tells which call
 * was made and under which context.
 */
#include "AppLogic/ClientUpdate/LaunchAppController.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/ClientUpdate/ClientUpdatePrinting.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "Runtime/Cancellation.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::app_logic {
namespace launch_app_controller_test {

using runtime::runToCompletion;

taskapp::v1::LaunchAppResponse updateRequired(const std::string& version,
                                              const std::string& storeUrl) {
    taskapp::v1::LaunchAppResponse response;
    response.mutable_update_required()->set_minimum_supported_app_version(version);
    response.mutable_update_required()->set_store_url(storeUrl);
    // The expected results are built from the version and the address alone, so this text must
    // make no difference.
    response.mutable_update_required()->set_message("Please update");
    return response;
}

TEST(LaunchAppControllerTest, ReadsTheAnswer) {
    struct Case {
        const char* name;
        taskapp::v1::LaunchAppResponse response;
        LaunchAppResult result;
    };
    taskapp::v1::LaunchAppResponse supported;
    // Selects the supported outcome even though that message is empty. Without this call the
    // response would equal the "no outcome" case, which is a failure.
    supported.mutable_supported();
    // Accepted values are kept letter by letter, with the build suffix, upper case and port. The
    // long version has 6 + 59 = 65 characters and the form of a valid pre-release, so its length
    // alone makes it fail.
    const std::vector<Case> cases{
        {"supported", supported, LaunchAppResult::supported()},
        {"update required, kept as received",
         updateRequired("2.0.0-rc.1+b7", "HTTPS://Store.Example.com:443"),
         LaunchAppResult::updateRequired({.minimumSupportedAppVersion = "2.0.0-rc.1+b7",
                                          .storeUrl = "HTTPS://Store.Example.com:443"})},
        {"no outcome", {}, LaunchAppResult::failed("INVALID_RESPONSE")},
        {"two-part version", updateRequired("2.0", "https://store.example.com"),
         LaunchAppResult::failed("INVALID_RESPONSE")},
        {"version of 65 units",
         updateRequired("2.0.0-" + std::string(59, 'a'), "https://store.example.com"),
         LaunchAppResult::failed("INVALID_RESPONSE")},
        {"plain http store", updateRequired("2.0.0", "http://store.example.com"),
         LaunchAppResult::failed("INVALID_RESPONSE")},
        {"store without host", updateRequired("2.0.0", "https:///store"),
         LaunchAppResult::failed("INVALID_RESPONSE")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto rpc = std::make_shared<testing::FakeTaskAppRPC>();
        rpc->answer(each.response);
        LaunchAppController controller(rpc);

        EXPECT_EQ(runToCompletion(controller.launch({})), each.result);
        ASSERT_EQ(rpc->calls().size(), 1u);
        EXPECT_EQ(rpc->calls()[0].method, "LaunchApp");
        // The request carries no data; a field set in it would make the size greater than zero.
        EXPECT_EQ(rpc->calls()[0].request->ByteSizeLong(), 0u);
    }
}

TEST(LaunchAppControllerTest, AFailedCallGivesItsReason) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        const char* reason;
    };
    const auto failure = [](RPCFailure::Reason reason) {
        return std::make_exception_ptr(RPCFailure(std::move(reason)));
    };
    // An update requirement that arrives as an error gives INVALID_RESPONSE, although it carries a
    // complete policy: a requirement is taken from the answer's outcome, not from a failure. An
    // exception that is not an RPCFailure folds to SERVICE_UNAVAILABLE, so the caller still gets a
    // reason.
    const std::vector<Case> cases{
        {"authentication rejected", failure(RPCFailure::AuthenticationRejected{}),
         "AUTHENTICATION_REJECTED"},
        {"invalid request", failure(RPCFailure::InvalidRequest{}), "INVALID_REQUEST"},
        {"update required as an error",
         failure(RPCFailure::ClientUpdateRequired{.minimumSupportedAppVersion = "2.0.0",
                                                  .storeURL = "https://store.example.com"}),
         "INVALID_RESPONSE"},
        {"service unavailable", failure(RPCFailure::ServiceUnavailable{}), "SERVICE_UNAVAILABLE"},
        {"offline", failure(RPCFailure::Offline{}), "OFFLINE"},
        {"other error", std::make_exception_ptr(std::runtime_error("x")), "SERVICE_UNAVAILABLE"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto rpc = std::make_shared<testing::FakeTaskAppRPC>();
        rpc->fail("LaunchApp", each.error);
        LaunchAppController controller(rpc);

        EXPECT_EQ(runToCompletion(controller.launch({})), LaunchAppResult::failed(each.reason));
    }
}

TEST(LaunchAppControllerTest, TheCallRunsUnderTheGivenContext) {
    const auto rpc = std::make_shared<testing::FakeTaskAppRPC>();
    taskapp::v1::LaunchAppResponse supported;
    supported.mutable_supported();
    rpc->answer(supported);
    LaunchAppController controller(rpc);
    runtime::CancellationSource cancelled;
    // Cancelled before the second launch begins; the first one does not get this token.
    cancelled.cancel();

    EXPECT_EQ(runToCompletion(controller.launch(
                  {.notificationPolicy = runtime::RPCErrorNotificationPolicy::serverMessagesOnly})),
              LaunchAppResult::supported());
    EXPECT_EQ(rpc->calls().at(0).context.notificationPolicy,
              runtime::RPCErrorNotificationPolicy::serverMessagesOnly);
    // A cancelled call also ends in a result and not in an exception, with the same reason as an
    // unknown error, so the reason alone does not tell the two apart.
    EXPECT_EQ(runToCompletion(controller.launch({.cancellation = cancelled.token()})),
              LaunchAppResult::failed("SERVICE_UNAVAILABLE"));
}

}  // namespace launch_app_controller_test
}  // namespace quorla::app_logic
