/*
 * Checks the requests sent at launch, down to their encoded bytes, and how the returned
 * registration status is turned into an outcome.
 */
#include "RPCContract/Launch/DeviceRegistration.h"

#include <gtest/gtest.h>

#include "WireBytes.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

TEST(DeviceRegistrationTest, SetsTheTokenOnlyWhenOneIsGiven) {
    const auto authorized = v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_AUTHORIZED;

    const auto withoutToken = makeRegisterDeviceRequest(BootstrapLocale::ja, authorized, {});
    const auto withToken = makeRegisterDeviceRequest(BootstrapLocale::th, authorized, "tok");

    // Field 1 holds the language and field 2 the permission status. Without a token field 3 is
    // missing altogether, not sent empty.
    EXPECT_EQ(testing::toHex(withoutToken.SerializeAsString()), "08 01 10 03");
    EXPECT_FALSE(withoutToken.has_fcm_token());
    // 0x10 is 16, the number for Thai; 1A 03 opens field 3 with three bytes, the letters of "tok".
    EXPECT_EQ(testing::toHex(withToken.SerializeAsString()), "08 10 10 03 1A 03 74 6F 6B");
}

TEST(DeviceRegistrationTest, BootstrapSendsTheLanguage) {
    EXPECT_EQ(makeBootstrapAccountRequest(BootstrapLocale::ptBR).initial_locale(),
              v1::BOOTSTRAP_LOCALE_PT_BR);
}

TEST(DeviceRegistrationTest, ReadsTheStatus) {
    // Statuses 1 and 2 both count as success. 0, which is also what an unset status reads as, is
    // an invalid response, and the out-of-range -1 is treated like 3.
    const std::pair<int, DeviceRegistrationOutcome> table[] = {
        {0, DeviceRegistrationOutcome::invalidResponse},
        {1, DeviceRegistrationOutcome::succeeded},
        {2, DeviceRegistrationOutcome::succeeded},
        {3, DeviceRegistrationOutcome::serviceUnavailable},
        {-1, DeviceRegistrationOutcome::serviceUnavailable},
    };
    for (const auto& [number, outcome] : table) {
        SCOPED_TRACE(number);

        EXPECT_EQ(readDeviceRegistrationStatus(static_cast<v1::DeviceRegistrationStatus>(number)),
                  outcome);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
