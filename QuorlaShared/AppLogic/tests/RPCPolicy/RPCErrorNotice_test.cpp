/*
 * Checks how RPCNoticeSelection turns server texts and failures into notices under the two
 * notification policies. Messages from a response go through responseNotices, which gives a list,
 * while a failed call goes through failureNotice, which gives one notice or none. In both, the
 * policy decides what happens when the server supplied no text.
 */
#include "AppLogic/RPCPolicy/RPCErrorNotice.h"

#include <gtest/gtest.h>

#include "taskapp/v1/common.pb.h"

namespace quorla::app_logic {
namespace {

namespace v1 = taskapp::v1;
using runtime::RPCErrorNotificationPolicy;

// Sets nothing but the message, so the selection under test has only the text to go by.
v1::TaskAppErrorDetail detailWithMessage(std::string message) {
    v1::TaskAppErrorDetail detail;
    detail.set_message(std::move(message));
    return detail;
}

// Gives nullopt both when there is no notice and when the notice holds an RPCFailure, so a
// comparison with a text fails in either case.
std::optional<std::string> serverMessageOf(const std::optional<RPCErrorNotice>& notice) {
    if (!notice || !std::holds_alternative<RPCServerMessageNotice>(*notice)) {
        return std::nullopt;
    }
    return std::get<RPCServerMessageNotice>(*notice).message;
}

TEST(RPCErrorNoticeTest, ResponseMessagesBecomeServerMessageNoticesInOrder) {
    const std::vector<std::string> messages = {"first", "", "third"};
    // An empty message still counts as a notice under allFailures but is dropped under
    // serverMessagesOnly. Three messages therefore give three notices or two, in their original
    // order.
    const std::vector<std::pair<RPCErrorNotificationPolicy, std::vector<std::string>>> cases = {
        {RPCErrorNotificationPolicy::allFailures, {"first", "", "third"}},
        {RPCErrorNotificationPolicy::serverMessagesOnly, {"first", "third"}}};
    for (const auto& [policy, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(policy));
        const auto notices = RPCNoticeSelection::responseNotices(messages, policy);
        // Stops the test on a wrong count, because the loop below indexes `notices` by the
        // expected size.
        ASSERT_EQ(notices.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(std::get<RPCServerMessageNotice>(notices[i]).message, expected[i]);
        }
    }
}

TEST(RPCErrorNoticeTest, TheFirstServerMessageAmongTheDetailsIsOfferedUnderEveryPolicy) {
    const auto failure = RPCFailure::classify(RPCStatusCode::internalError, {}, nullptr, false);
    // The empty text is passed over, "quota reached" is taken and "later" is ignored. The result
    // is the same under both policies, as a server text takes precedence over the failure itself.
    const std::vector details = {detailWithMessage(""), detailWithMessage("quota reached"),
                                 detailWithMessage("later")};
    for (const auto policy : {RPCErrorNotificationPolicy::allFailures,
                              RPCErrorNotificationPolicy::serverMessagesOnly}) {
        SCOPED_TRACE(static_cast<int>(policy));
        EXPECT_EQ(serverMessageOf(RPCNoticeSelection::failureNotice(failure, details, policy)),
                  "quota reached");
    }
}

TEST(RPCErrorNoticeTest, AFailureWithoutServerMessageIsOfferedOnlyUnderAllFailures) {
    const auto failure = RPCFailure::classify(std::nullopt, {}, nullptr, true);
    // A detail with an empty message counts as no server message, so the choice falls back to the
    // failure.
    const std::vector details = {detailWithMessage("")};

    const auto offered = RPCNoticeSelection::failureNotice(failure, details,
                                                           RPCErrorNotificationPolicy::allFailures);
    ASSERT_TRUE(offered.has_value());
    // The notice now holds the failure itself instead of a text, with its reason intact: the
    // network flag given to classify made it Offline.
    ASSERT_TRUE(std::holds_alternative<RPCFailure>(*offered));
    EXPECT_TRUE(
        std::holds_alternative<RPCFailure::Offline>(std::get<RPCFailure>(*offered).reason()));
    // With no text to show, this policy gives no notice at all rather than an empty one.
    EXPECT_FALSE(RPCNoticeSelection::failureNotice(failure, details,
                                                   RPCErrorNotificationPolicy::serverMessagesOnly));
}

}  // namespace
}  // namespace quorla::app_logic
