/*
 * Checks the decisions around registering a device for notifications, all as plain calls from
 * arguments to values, with no server involved. The tests follow one registration: whether to
 * register and ask for permission, what the request carries, and how the answer or a thrown error
 * becomes a NotificationRegistrationResult. An answer and an error end in the same result type, so
 * a caller can treat both alike. The last two tests cover the analytics event, whose result comes
 * from the same permission statuses.
 */
#include "AppLogic/Notifications/NotificationRegistrationLogic.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Notifications/NotificationAnalyticsEvent.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::app_logic {
namespace {

namespace registration = NotificationRegistrationLogic;
using RegistrationFailure = NotificationRegistrationFailure;
using RegistrationResult = NotificationRegistrationResult;
using rpc_contract::BootstrapLocale;

// Being signed out overrides each trigger. Asking for permission is a separate question that
// depends on the trigger alone: taskListDisplayed asks, and the others do not. Since
// shouldRequestPermission takes no sign-in state, its answer says nothing about whether
// registering is allowed.
TEST(NotificationRegistrationLogicTest, EveryTriggerRegistersOnlyWhileSignedIn) {
    for (const auto trigger : kAllNotificationRegistrationTriggers) {
        // The trigger is traced as its number, which is enough to tell the loop's rounds apart.
        SCOPED_TRACE(static_cast<int>(trigger));

        EXPECT_FALSE(registration::shouldRegister(false, trigger));
        EXPECT_TRUE(registration::shouldRegister(true, trigger));
        EXPECT_EQ(registration::shouldRequestPermission(trigger),
                  trigger == NotificationRegistrationTrigger::taskListDisplayed);
    }
}

// The token field tracks presence, so a missing token must leave the field unset and not set it to
// an empty string. The permission status is sent in both cases, even when it is not determined.
TEST(NotificationRegistrationLogicTest, RequestCarriesLocaleAndPermissionAndOnlyAGivenToken) {
    const auto withoutToken = registration::request(NotificationPermissionStatus::notDetermined,
                                                    std::nullopt, BootstrapLocale::ja);

    EXPECT_EQ(withoutToken.locale(), taskapp::v1::BOOTSTRAP_LOCALE_JA);
    // Pins the number itself. The check above would still pass if the constant were renumbered,
    // but the number is what travels on the wire.
    EXPECT_EQ(withoutToken.locale(), 1);
    EXPECT_EQ(withoutToken.notification_permission_status(),
              taskapp::v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_NOT_DETERMINED);
    EXPECT_FALSE(withoutToken.has_fcm_token());

    const auto withToken =
        registration::request(NotificationPermissionStatus::provisional, "t", BootstrapLocale::en);

    EXPECT_EQ(withToken.locale(), taskapp::v1::BOOTSTRAP_LOCALE_EN);
    EXPECT_EQ(withToken.notification_permission_status(),
              taskapp::v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_PROVISIONAL);
    // An unset protobuf string reads as empty, so the test stops here if the field is missing and
    // does not go on to compare a default.
    ASSERT_TRUE(withToken.has_fcm_token());
    EXPECT_EQ(withToken.fcm_token(), "t");
}

// Each status has three independent mappings: its raw text, whether notifications get through, and
// its wire value. Provisional permission lets notifications through just as authorized does, while
// notDetermined counts as not allowed.
TEST(NotificationRegistrationLogicTest, PermissionStatusesMapToTheirWireValuesAndRawTexts) {
    struct Case {
        NotificationPermissionStatus status;
        const char* rawValue;
        bool allows;
        taskapp::v1::DeviceNotificationPermissionStatus wire;
    };
    const std::vector<Case> cases{
        {NotificationPermissionStatus::authorized, "AUTHORIZED", true,
         taskapp::v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_AUTHORIZED},
        {NotificationPermissionStatus::denied, "DENIED", false,
         taskapp::v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_DENIED},
        {NotificationPermissionStatus::notDetermined, "NOT_DETERMINED", false,
         taskapp::v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_NOT_DETERMINED},
        {NotificationPermissionStatus::provisional, "PROVISIONAL", true,
         taskapp::v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_PROVISIONAL},
    };
    // The table is written by hand, so this fails when a status is added without a row for it.
    ASSERT_EQ(cases.size(), kAllNotificationPermissionStatuses.size());
    for (const auto& [status, rawValue, allows, wire] : cases) {
        SCOPED_TRACE(rawValue);

        EXPECT_EQ(domain::toRawValue(status), rawValue);
        EXPECT_EQ(allowsNotifications(status), allows);
        EXPECT_EQ(rpcValue(status), wire);
    }
}

// Unspecified is a value the enum defines, so receiving it counts as an invalid response. A number
// the enum does not name, such as 7 or -1, counts as unavailable instead. The two cases must stay
// apart, so a single default branch for both would break a row.
TEST(NotificationRegistrationLogicTest, AnswerStatusGivesItsResult) {
    struct Case {
        const char* name;
        // Held as a plain number so that rows can use values the enum has no name for. The cast in
        // the loop turns them into the enum type, as an unknown number from the wire would arrive.
        int status;
        RegistrationResult expected;
    };
    const std::vector<Case> cases{
        {"registered", taskapp::v1::DEVICE_REGISTRATION_STATUS_REGISTERED,
         RegistrationResult::registered()},
        {"unchanged", taskapp::v1::DEVICE_REGISTRATION_STATUS_UNCHANGED,
         RegistrationResult::unchanged()},
        {"unspecified", taskapp::v1::DEVICE_REGISTRATION_STATUS_UNSPECIFIED,
         RegistrationResult::failed(RegistrationFailure::invalidResponse)},
        {"unknown number", 7, RegistrationResult::failed(RegistrationFailure::unavailable)},
        {"negative number", -1, RegistrationResult::failed(RegistrationFailure::unavailable)},
    };
    for (const auto& [name, status, expected] : cases) {
        SCOPED_TRACE(name);

        EXPECT_EQ(registration::result(static_cast<taskapp::v1::DeviceRegistrationStatus>(status)),
                  expected);
    }
}

// Two errors get a failure of their own: rejected authentication and a wrong sign-in
// configuration. The other rows all give unavailable, including a required client update and a
// cancelled sign-in.
TEST(NotificationRegistrationLogicTest, ThrownErrorGivesItsFailure) {
    struct Case {
        const char* name;
        // A stored exception pointer can hold things that are not a std::exception. The thrown 42
        // would slip past a handler for std::exception alone, and the null pointer must be caught
        // before any rethrow, because rethrowing null is undefined.
        std::exception_ptr error;
        RegistrationFailure expected;
    };
    const std::vector<Case> cases{
        {"authentication rejected",
         std::make_exception_ptr(RPCFailure(RPCFailure::AuthenticationRejected{})),
         RegistrationFailure::authenticationRequired},
        {"offline", std::make_exception_ptr(RPCFailure(RPCFailure::Offline{})),
         RegistrationFailure::unavailable},
        {"client update required",
         std::make_exception_ptr(
             RPCFailure(RPCFailure::ClientUpdateRequired{"2.0.0", "https://s"})),
         RegistrationFailure::unavailable},
        {"sign-in configuration",
         std::make_exception_ptr(AuthAdapterError(AuthAdapterError::Configuration{})),
         RegistrationFailure::configuration},
        {"sign-in cancelled",
         std::make_exception_ptr(AuthAdapterError(AuthAdapterError::Cancelled{})),
         RegistrationFailure::unavailable},
        {"sign-in offline", std::make_exception_ptr(AuthAdapterError(AuthAdapterError::Offline{})),
         RegistrationFailure::unavailable},
        {"any other error", std::make_exception_ptr(std::runtime_error("boom")),
         RegistrationFailure::unavailable},
        {"a thrown non-exception", std::make_exception_ptr(42), RegistrationFailure::unavailable},
        {"no error", nullptr, RegistrationFailure::unavailable},
    };
    for (const auto& [name, error, expected] : cases) {
        SCOPED_TRACE(name);

        EXPECT_EQ(registration::failure(error), RegistrationResult::failed(expected));
    }
}

// The event knows two outcomes of a prompt, so notDetermined is reported as denied. Allowed covers
// authorized and provisional, the same split that allowsNotifications makes.
TEST(NotificationAnalyticsEventTest, PermissionPromptIsAllowedOnlyWhenNotificationsGetThrough) {
    using Event = NotificationAnalyticsEvent;
    struct Case {
        NotificationPermissionStatus status;
        Event::Result expected;
    };
    const std::vector<Case> cases{
        {NotificationPermissionStatus::authorized, Event::Result::allowed},
        {NotificationPermissionStatus::provisional, Event::Result::allowed},
        {NotificationPermissionStatus::denied, Event::Result::denied},
        {NotificationPermissionStatus::notDetermined, Event::Result::denied},
    };
    for (const auto& [status, expected] : cases) {
        SCOPED_TRACE(domain::toRawValue(status));

        const auto event = Event::permissionPrompted(status);

        EXPECT_EQ(event.action, Event::Action::permissionPrompted);
        EXPECT_EQ(event.result, expected);
    }
}

// Both actions share one event name, so the action parameter is what tells them apart. The maps
// are compared whole, which means that an added parameter fails the test as surely as a missing
// one.
TEST(NotificationAnalyticsEventTest, EveryEventHasOneNameAndExactlyActionAndResult) {
    using Event = NotificationAnalyticsEvent;
    const Event prompted{.action = Event::Action::permissionPrompted,
                         .result = Event::Result::denied};
    const Event opened{.action = Event::Action::opened, .result = Event::Result::succeeded};

    EXPECT_EQ(prompted.name(), "notification_interaction");
    EXPECT_EQ(opened.name(), "notification_interaction");
    EXPECT_EQ(prompted.parameters(), (std::map<std::string, std::string>{
                                         {"action", "PERMISSION_PROMPTED"}, {"result", "DENIED"}}));
    EXPECT_EQ(opened.parameters(),
              (std::map<std::string, std::string>{{"action", "OPENED"}, {"result", "SUCCEEDED"}}));
    EXPECT_EQ((Event{.action = Event::Action::opened, .result = Event::Result::failed})
                  .parameters()
                  .at("result"),
              "FAILED");
    // The result text does not depend on the action: an opened event with the result allowed still
    // gives "ALLOWED". The extra parentheses keep the commas inside the braces from being taken as
    // separate macro arguments.
    EXPECT_EQ((Event{.action = Event::Action::opened, .result = Event::Result::allowed})
                  .parameters()
                  .at("result"),
              "ALLOWED");
}

}  // namespace
}  // namespace quorla::app_logic
