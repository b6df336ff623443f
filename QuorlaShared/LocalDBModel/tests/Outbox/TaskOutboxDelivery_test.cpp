/*
 * Pins down the JSON form of a task delivery and the validity rule of the lease inside a widget
 * delivery. A lease converted on its own is not checked, but a delivery that holds one checks it
 * both when written and when read, and fails with the same message either way. Validity depends on
 * the owner and the number alone, not on the current time, so a lease that has run out can still
 * be read back.
 */
#include "LocalDBModel/Outbox/TaskOutboxDelivery.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "OutboxTestSupport.h"

namespace quorla::local_db {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using testing::expectDataCorrupted;

// Only the end of the error text is compared with this, because the JSON library puts its own
// exception prefix in front.
constexpr char kInvalidDelivery[] = "Invalid Task Outbox delivery";

// The expiry is a double, which lets the tests pass fractions, infinity and NaN that an integer
// parameter could not hold.
WidgetTaskMutationLease widgetLease(double expiry, std::string owner = "widget-1") {
    return WidgetTaskMutationLease{.ownerToken = std::move(owner), .expiresAtMilliseconds = expiry};
}

// The expiry must be a whole number from 1 to 2^53 - 1. So 1 and 9007199254740991 pass, while 0,
// 1.5 and 9007199254740992 do not.
TEST(WidgetTaskMutationLeaseTest, IsValidWithAnOwnerAndAWholeExpiryWithinTheSafeRange) {
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        WidgetTaskMutationLease lease;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"a usual expiry", widgetLease(1700000060000), true},
        {"the first millisecond", widgetLease(1), true},
        {"the largest safe integer", widgetLease(9007199254740991), true},
        {"an expiry in the past is still valid", widgetLease(1000), true},
        {"an empty owner", widgetLease(1700000060000, ""), false},
        {"zero", widgetLease(0), false},
        {"negative", widgetLease(-5), false},
        {"a fraction", widgetLease(1.5), false},
        {"2^53", widgetLease(9007199254740992), false},
        {"infinity", widgetLease(infinity), false},
        {"NaN", widgetLease(std::numeric_limits<double>::quiet_NaN()), false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(each.lease.isValid(), each.valid);
    }
    EXPECT_EQ(WidgetTaskMutationLease::durationMilliseconds, 60000);
}

TEST(WidgetTaskMutationLeaseTest, CodesOnItsOwnWithoutValidation) {
    const WidgetTaskMutationLease empty = widgetLease(0, "");
    const ordered_json written = empty;

    // The lease alone writes its expiry as a floating-point number, hence 0.0, whereas a widget
    // delivery writes a whole number without a fraction. ordered_json keeps the order in which
    // keys were added, so the exact text can be compared.
    EXPECT_EQ(written.dump(), R"({"ownerToken":"","expiresAtMilliseconds":0.0})");
    EXPECT_EQ(json(written).get<WidgetTaskMutationLease>(), empty);
    // Equality follows the floating-point rule that NaN differs from itself, so two such leases
    // are unequal even with the same owner.
    EXPECT_NE(widgetLease(std::numeric_limits<double>::quiet_NaN()),
              widgetLease(std::numeric_limits<double>::quiet_NaN()));
}

TEST(TaskOutboxDeliveryTest, OnlyAQueuedDeliveryIsQueued) {
    EXPECT_EQ(TaskOutboxDelivery{TaskOutboxDelivery::Queued{}}.state(), sync::OutboxStatus::queued);
    EXPECT_EQ(TaskOutboxDelivery{TaskOutboxDelivery::App{}}.state(), sync::OutboxStatus::inFlight);
    EXPECT_EQ(TaskOutboxDelivery{TaskOutboxDelivery::Widget{widgetLease(1)}}.state(),
              sync::OutboxStatus::inFlight);
    // Both deliveries have the same kind and state, so this shows that the lease takes part in the
    // comparison.
    EXPECT_NE(TaskOutboxDelivery{TaskOutboxDelivery::Widget{widgetLease(1)}},
              TaskOutboxDelivery{TaskOutboxDelivery::Widget{widgetLease(2)}});
}

TEST(TaskOutboxDeliveryTest, WritesTheDeliveryObjectOfEachKindAndReadsItBack) {
    struct Case {
        TaskOutboxDelivery delivery;
        const char* json;
    };
    const std::vector<Case> cases = {
        {{TaskOutboxDelivery::Queued{}}, R"({"kind":"QUEUED"})"},
        {{TaskOutboxDelivery::App{}}, R"({"kind":"APP"})"},
        {{TaskOutboxDelivery::Widget{widgetLease(1700000060000)}},
         R"({"kind":"WIDGET","ownerToken":"widget-1","expiresAtMilliseconds":1700000060000})"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.json);
        const ordered_json written = each.delivery;

        EXPECT_EQ(written.dump(), each.json);
        // The text is parsed with the key-sorting json type, so reading must work by key name and
        // not by position.
        EXPECT_EQ(json::parse(each.json).get<TaskOutboxDelivery>(), each.delivery);
    }
}

TEST(TaskOutboxDeliveryTest, RefusesToWriteAWidgetDeliveryWithoutAValidLease) {
    for (const WidgetTaskMutationLease& invalid :
         {widgetLease(1700000060000, ""), widgetLease(1.5)}) {
        SCOPED_TRACE(invalid.ownerToken);
        // The conversion to JSON is what has to throw; building the delivery around an invalid
        // lease does not fail by itself.
        expectDataCorrupted(
            [&] { (void)ordered_json(TaskOutboxDelivery{TaskOutboxDelivery::Widget{invalid}}); },
            kInvalidDelivery);
    }
}

TEST(TaskOutboxDeliveryTest, ReadingIgnoresKeysTheKindDoesNotUse) {
    EXPECT_EQ(json::parse(R"({"kind":"QUEUED","ownerToken":"widget-1"})").get<TaskOutboxDelivery>(),
              TaskOutboxDelivery{TaskOutboxDelivery::Queued{}});
}

TEST(TaskOutboxDeliveryTest, ReadsAWidgetLeaseWhoseExpiryHasPassed) {
    EXPECT_EQ(json::parse(R"({"kind":"WIDGET","ownerToken":"w","expiresAtMilliseconds":1000})")
                  .get<TaskOutboxDelivery>(),
              TaskOutboxDelivery{TaskOutboxDelivery::Widget{widgetLease(1000, "w")}});
}

// Kinds are matched by exact case, so "queued" is as unknown as "PHONE". The widget texts have
// every key with the right type and fail on the values, which is why they give the delivery's own
// error.
TEST(TaskOutboxDeliveryTest, ReadingRefusesAnUnknownKindOrAnInvalidLease) {
    for (const char* text : {
             R"({"kind":"queued"})",
             R"({"kind":"PHONE"})",
             R"({"kind":"WIDGET","ownerToken":"w","expiresAtMilliseconds":0})",
             R"({"kind":"WIDGET","ownerToken":"w","expiresAtMilliseconds":-5})",
             R"({"kind":"WIDGET","ownerToken":"w","expiresAtMilliseconds":1.5})",
             R"({"kind":"WIDGET","ownerToken":"w","expiresAtMilliseconds":9007199254740992})",
             R"({"kind":"WIDGET","ownerToken":"","expiresAtMilliseconds":1700000060000})",
         }) {
        SCOPED_TRACE(text);
        expectDataCorrupted([&] { (void)json::parse(text).get<TaskOutboxDelivery>(); },
                            kInvalidDelivery);
    }
    // A missing key or a value of the wrong type fails while the lease is being read, before its
    // validity is looked at, so the library's own exception types come through.
    EXPECT_THROW((void)json::parse(R"({"kind":"WIDGET","expiresAtMilliseconds":1})")
                     .get<TaskOutboxDelivery>(),
                 json::out_of_range);
    EXPECT_THROW(
        (void)json::parse(R"({"kind":"WIDGET","ownerToken":"w","expiresAtMilliseconds":"1"})")
            .get<TaskOutboxDelivery>(),
        json::type_error);
}

}  // namespace
}  // namespace quorla::local_db
