/*
 * Checks how product events become deliveries, each a registered name with a map of parameters.
 * Three ways in are covered: typed event cases, a name with a typed parameter map, and untyped
 * JSON. They share the same names, value rules and error messages, so outcomes are flattened to a
 * string and compared exactly. Item counts get a test of their own because JSON can write one
 * whole number in several ways.
 */
#include "AppLogic/Analytics/ProductEventValidation.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quorla::app_logic {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace product_event_validation_test {

using json = nlohmann::json;
using Parameters = std::map<std::string, ProductAnalyticsValue>;

// Gives "valid" or the error text, so a table can hold passing and failing inputs side by side.
std::string outcomeOf(const ProductEventValidation::Result& result) {
    return result ? std::string("valid") : result.error().description;
}

std::string outcomeOf(const json& untyped) {
    return outcomeOf(ProductEventValidation::validate(untyped));
}

// Direction and result are always acceptable here, so the count alone decides whether the event
// passes.
json syncPayload(json itemCount) {
    return json{
        {"name", "sync_completed"},
        {"payload", {{"direction", "PULL"}, {"item_count", itemCount}, {"result", "FAILED"}}}};
}

const std::string kInvalidCount = "Product Analytics parameter has an invalid value: item_count";

// Each of the eight events appears at least once, with product_error twice. Enum values are
// expected as upper-case words with underscores, such as permissionPrompted as PERMISSION_PROMPTED
// and delete_ as DELETE, while the count stays an integer.
TEST(ProductEventValidationTest, EveryCaseBecomesItsRegisteredDelivery) {
    struct Case {
        ProductEvent event;
        ProductAnalyticsDelivery delivery;
    };
    const std::vector<Case> cases = {
        {{ProductEvent::OnboardingCompleted{ProductOnboardingResult::skipped}},
         {"onboarding_completed", Parameters{{"result", "SKIPPED"}}}},
        {{ProductEvent::AuthenticationStateChanged{ProductAuthenticationProvider::google,
                                                   ProductAuthenticationState::linked}},
         {"authentication_state_changed", Parameters{{"provider", "GOOGLE"}, {"state", "LINKED"}}}},
        {{ProductEvent::WorkspaceMembershipChanged{ProductMembershipAction::joined,
                                                   ProductWorkspaceType::personal}},
         {"workspace_membership_changed",
          Parameters{{"action", "JOINED"}, {"workspace_type", "PERSONAL"}}}},
        {{ProductEvent::TaskOperationCompleted{ProductTaskAction::reopened,
                                               ProductOperationResult::failed}},
         {"task_operation_completed", Parameters{{"action", "REOPENED"}, {"result", "FAILED"}}}},
        {{ProductEvent::SyncCompleted{ProductSyncDirection::initial, 0,
                                      ProductOperationResult::succeeded}},
         {"sync_completed",
          Parameters{
              {"direction", "INITIAL"}, {"item_count", std::int64_t{0}}, {"result", "SUCCEEDED"}}}},
        {{ProductEvent::AttachmentOperationCompleted{ProductAttachmentAction::delete_,
                                                     ProductAttachmentMediaType::pdf,
                                                     ProductFlowResult::cancelled}},
         {"attachment_operation_completed",
          Parameters{{"action", "DELETE"}, {"media_type", "PDF"}, {"result", "CANCELLED"}}}},
        {{ProductEvent::NotificationInteraction{ProductNotificationAction::permissionPrompted,
                                                ProductNotificationResult::denied}},
         {"notification_interaction",
          Parameters{{"action", "PERMISSION_PROMPTED"}, {"result", "DENIED"}}}},
        {{ProductEvent::ProductError{ProductErrorArea::sync, ProductErrorKind::network}},
         {"product_error", Parameters{{"area", "SYNC"}, {"error_kind", "NETWORK"}}}},
        {{ProductEvent::ProductError{ProductErrorArea::notification, ProductErrorKind::conflict}},
         {"product_error", Parameters{{"area", "NOTIFICATION"}, {"error_kind", "CONFLICT"}}}},
    };
    for (const auto& [event, delivery] : cases) {
        SCOPED_TRACE(delivery.name);
        EXPECT_EQ(ProductEventValidation::validated(event), delivery);
    }
    // Vectors compare element by element, so this fixes the order of the registered names as well
    // as the set. A new event has to be added here in its place.
    EXPECT_EQ(ProductEventValidation::registeredNames(),
              (std::vector<std::string>{"onboarding_completed", "authentication_state_changed",
                                        "workspace_membership_changed", "task_operation_completed",
                                        "sync_completed", "attachment_operation_completed",
                                        "notification_interaction", "product_error"}));
}

// The top of the range, 9007199254740991, is 2^53 - 1. From 2^53 on, neighbouring integers can
// share a double: 9007199254740993 would be read as 9007199254740992, so a count could change
// unnoticed on its way through JSON.
TEST(ProductEventValidationTest, ItemCountsRunFromZeroToTheLargestExactDouble) {
    const auto syncWith = [](std::int64_t count) {
        return ProductEvent{ProductEvent::SyncCompleted{ProductSyncDirection::push, count,
                                                        ProductOperationResult::failed}};
    };
    for (const std::int64_t count : {std::int64_t{0}, std::int64_t{9007199254740991}}) {
        EXPECT_EQ(ProductEventValidation::validated(syncWith(count))->parameters.at("item_count"),
                  ProductAnalyticsValue(count));
    }
    for (const std::int64_t count : {std::int64_t{-1}, std::int64_t{9007199254740992},
                                     std::numeric_limits<std::int64_t>::min()}) {
        EXPECT_EQ(outcomeOf(ProductEventValidation::validated(syncWith(count))), kInvalidCount)
            << count;
    }
    // An empty `read` means the count must be refused; otherwise it is the integer the count must
    // become.
    struct Case {
        json count;
        std::optional<std::int64_t> read;
    };
    // What counts is the numeric value, not the spelling: 3.0, 1e3 and -0.0 are read as 3, 1000
    // and 0, while 3.5 is refused rather than rounded. 18446744073709551615 is held by the JSON
    // library as an unsigned integer and would turn into -1 if cast to a signed one. A boolean, a
    // numeric string and null are not taken as numbers.
    const std::vector<Case> untyped = {
        {3.0, 3},
        {-0.0, 0},
        {json::parse("9007199254740991"), 9007199254740991},
        {json::parse("9007199254740991.0"), 9007199254740991},
        {json::parse("1e3"), 1000},
        {3.5, std::nullopt},
        {-1.0, std::nullopt},
        {json::parse("9007199254740992"), std::nullopt},
        {json::parse("18446744073709551615"), std::nullopt},
        {9007199254740992.0, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {true, std::nullopt},
        {"3", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& [count, read] : untyped) {
        // JSON has no infinity or NaN, so dump writes both as null. A trace showing null may
        // therefore belong to any of three cases.
        SCOPED_TRACE(count.dump());
        const auto result = ProductEventValidation::validate(syncPayload(count));
        if (read) {
            // An assertion rather than an expectation, because the next line reads through the
            // result; on failure the test stops here.
            ASSERT_TRUE(result) << result.error().description;
            EXPECT_EQ(result->parameters.at("item_count"), ProductAnalyticsValue(*read));
        } else {
            EXPECT_EQ(outcomeOf(result), kInvalidCount);
        }
    }
}

// The steps run in this order: a string name, a registered name, an object as payload, no unknown
// parameter, then each value. An input with several faults must report the earliest step it
// breaks.
TEST(ProductEventValidationTest, UntypedInputFailsAtTheFirstBrokenStep) {
    // With zz, area and aa in the payload, aa is named: unknown parameters go in sorted order and
    // ahead of the absent error_kind. An absent parameter is reported as an invalid value, with no
    // message of its own. Names and values are matched exactly, so "sync" and "SYNC " both fail,
    // and in the latter case area is reported before the equally wrong error_kind. locale is a
    // context parameter, yet it is refused inside an event payload.
    const std::vector<std::pair<json, std::string>> cases = {
        {json::object(), "Product Analytics event must have a registered name."},
        {json::parse(R"({"name":5})"), "Product Analytics event must have a registered name."},
        {json::parse(R"(["sync_completed"])"),
         "Product Analytics event must have a registered name."},
        {json::parse(R"({"name":"x"})"), "Product Analytics event is not registered: x"},
        {json::parse(R"({"name":"Product_Error","payload":{}})"),
         "Product Analytics event is not registered: Product_Error"},
        {json::parse(R"({"name":"product_error","payload":"a"})"),
         "Product Analytics event payload is invalid: product_error"},
        {json::parse(R"({"name":"product_error"})"),
         "Product Analytics event payload is invalid: product_error"},
        {json::parse(R"({"name":"product_error","payload":{"zz":1,"area":"SYNC","aa":"x"}})"),
         "Product Analytics parameter is not allowed: aa"},
        {json::parse(R"({"name":"product_error","payload":{"area":"SYNC","locale":"en"}})"),
         "Product Analytics parameter is not allowed: locale"},
        {json::parse(R"({"name":"product_error","payload":{"area":"SYNC"}})"),
         "Product Analytics parameter has an invalid value: error_kind"},
        {json::parse(
             R"({"name":"product_error","payload":{"area":"sync","error_kind":"NETWORK"}})"),
         "Product Analytics parameter has an invalid value: area"},
        {json::parse(R"({"name":"product_error","payload":{"area":4,"error_kind":"NETWORK"}})"),
         "Product Analytics parameter has an invalid value: area"},
        {json::parse(R"({"name":"product_error","payload":{"area":"SYNC ","error_kind":"X"}})"),
         "Product Analytics parameter has an invalid value: area"},
        {json::parse(
             R"({"name":"product_error","payload":{"area":"SYNC","error_kind":"NETWORK"}})"),
         "valid"},
    };
    for (const auto& [untyped, message] : cases) {
        SCOPED_TRACE(untyped.dump());
        EXPECT_EQ(outcomeOf(untyped), message);
    }
}

// A typed map gets the same messages as JSON. The count must be a number here too, so the text "4"
// is refused, and so is an integer where a word such as SYNC is expected.
TEST(ProductEventValidationTest, TypedInputTakesTheSamePath) {
    EXPECT_EQ(
        ProductEventValidation::validate(
            "sync_completed",
            Parameters{
                {"direction", "PULL"}, {"item_count", std::int64_t{4}}, {"result", "SUCCEEDED"}}),
        (ProductAnalyticsDelivery{"sync_completed", Parameters{{"direction", "PULL"},
                                                               {"item_count", std::int64_t{4}},
                                                               {"result", "SUCCEEDED"}}}));
    EXPECT_EQ(
        outcomeOf(ProductEventValidation::validate(
            "product_error", Parameters{{"area", std::int64_t{1}}, {"error_kind", "NETWORK"}})),
        "Product Analytics parameter has an invalid value: area");
    EXPECT_EQ(outcomeOf(ProductEventValidation::validate(
                  "sync_completed",
                  Parameters{{"direction", "PULL"}, {"item_count", "4"}, {"result", "SUCCEEDED"}})),
              kInvalidCount);
    // The parameters are empty as well, but the unregistered name is what gets reported.
    EXPECT_EQ(outcomeOf(ProductEventValidation::validate("nope", {})),
              "Product Analytics event is not registered: nope");
}

}  // namespace product_event_validation_test
}  // namespace quorla::app_logic
