// RegisterDevice through the client's own transport: what the server keeps of each installation's
// push registration and how it answers.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "RPC/Metadata/ClientMetadataInterceptor.h"
#include "RPC/testing/TestClientMetadata.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::local_server {
namespace {

namespace wire = ::taskapp::v1;
using namespace testing;

// Sends RegisterDevice requests to an in-process server and checks both the status answered and
// the rows the store keeps. The request builder leaves the token field unset for nullopt, so a
// request without a token differs from one carrying any string. The fixture signs up an anonymous
// account before each test, and its devices() reads back the rows of that account. One test sends
// a chain of requests from a single installation, where each answer depends on the request before
// it; the other sends one request from two installations.
wire::RegisterDeviceRequest registration(wire::BootstrapLocale locale,
                                         wire::DeviceNotificationPermissionStatus permission,
                                         const std::optional<std::string>& token) {
    wire::RegisterDeviceRequest request;
    request.set_locale(locale);
    request.set_notification_permission_status(permission);
    if (token) {
        request.set_fcm_token(*token);
    }
    return request;
}

class DeviceRegistrationTest : public ::testing::Test {
protected:
    // The account has to exist first: the requests are made in its name and devices() looks rows
    // up by this uid.
    void SetUp() override { uid = client.signUpAnonymously(); }

    [[nodiscard]] std::vector<DeviceRegistration> devices() {
        std::vector<DeviceRegistration> kept;
        // The rows leave through a captured local, which relies on read running its callback
        // before it returns.
        server.store().read([&](const StoreReader& reader) { kept = reader.devices(uid); });
        return kept;
    }

    // Declared ahead of the client, whose initialiser reads this server's ports; members are also
    // destroyed in reverse, so the client goes first.
    InProcessLocalServer server;
    LocalServerClient client{clientCloudConfig(server.port(), server.documentsPort()),
                             taskAppHost(server.port())};
    std::string uid;
};

TEST_F(DeviceRegistrationTest, AChangedRegistrationIsRegisteredAndTheSameOneUnchanged) {
    constexpr auto kAuthorized = wire::DEVICE_NOTIFICATION_PERMISSION_STATUS_AUTHORIZED;
    constexpr auto kDenied = wire::DEVICE_NOTIFICATION_PERMISSION_STATUS_DENIED;
    struct Case {
        const char* name;
        wire::RegisterDeviceRequest request;
        wire::DeviceRegistrationStatus status;
    };
    // The order matters, because each request is judged against what the one before left.
    // "token-1" sent twice gives registered and then unchanged, and "token-2" gives registered
    // again. Moving or removing a case changes the answers expected after it.
    const std::vector<Case> cases = {
        {"the first registration", registration(wire::BOOTSTRAP_LOCALE_EN, kAuthorized, "token-1"),
         wire::DEVICE_REGISTRATION_STATUS_REGISTERED},
        {"the same again", registration(wire::BOOTSTRAP_LOCALE_EN, kAuthorized, "token-1"),
         wire::DEVICE_REGISTRATION_STATUS_UNCHANGED},
        {"a new token", registration(wire::BOOTSTRAP_LOCALE_EN, kAuthorized, "token-2"),
         wire::DEVICE_REGISTRATION_STATUS_REGISTERED},
        {"a new permission", registration(wire::BOOTSTRAP_LOCALE_EN, kDenied, "token-2"),
         wire::DEVICE_REGISTRATION_STATUS_REGISTERED},
        {"a new language", registration(wire::BOOTSTRAP_LOCALE_JA, kDenied, "token-2"),
         wire::DEVICE_REGISTRATION_STATUS_REGISTERED},
        {"sign-out without a token", registration(wire::BOOTSTRAP_LOCALE_JA, kDenied, std::nullopt),
         wire::DEVICE_REGISTRATION_STATUS_REGISTERED},
        {"sign-out again", registration(wire::BOOTSTRAP_LOCALE_JA, kDenied, std::nullopt),
         wire::DEVICE_REGISTRATION_STATUS_UNCHANGED},
        {"an empty token is a token", registration(wire::BOOTSTRAP_LOCALE_JA, kDenied, ""),
         wire::DEVICE_REGISTRATION_STATUS_REGISTERED},
    };

    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const auto answer =
            runtime::runToCompletion(client.transport().registerDevice(entry.request, {}));
        EXPECT_EQ(answer.status(), entry.status);
    }

    const auto installation = rpc::testClientMetadata().installationId();
    // Eight requests from one installation leave one row with the values of the last, so a
    // registration replaces the earlier one and does not add to it.
    EXPECT_EQ(devices(), (std::vector<DeviceRegistration>{{.installationId = installation,
                                                           .locale = wire::BOOTSTRAP_LOCALE_JA,
                                                           .permission = kDenied,
                                                           .tokenSha256 = sha256Hex("")}}));
}

TEST_F(DeviceRegistrationTest, EachInstallationIsKeptApartAndNoTokenInClear) {
    // Both installations send this same request, so neither the token nor the language can be what
    // keeps their rows apart.
    const auto request =
        registration(wire::BOOTSTRAP_LOCALE_FR,
                     wire::DEVICE_NOTIFICATION_PERMISSION_STATUS_PROVISIONAL, "secret-token");
    const auto mine = rpc::testClientMetadata();
    // Each field is copied from the client's own metadata except installationId, so a second row
    // can come from that id alone.
    const auto otherMetadata =
        std::make_shared<const app_logic::ClientMetadata>(*app_logic::ClientMetadata::create(
            {.appVersion = mine.appVersion(),
             .buildNumber = mine.buildNumber(),
             .os = mine.os(),
             .osVersion = mine.osVersion(),
             .deviceModel = mine.deviceModel(),
             .timezone = mine.timezone(),
             .deviceLanguage = mine.deviceLanguage(),
             .appLanguage = mine.appLanguage(),
             .installationId = "9d3c1b2a-0000-4000-8000-000000000001",
             .platform = mine.platform()}));
    // The service is given a factory that makes an interceptor on each call, and the interceptors
    // share one constant metadata object through the captured pointer.
    const auto otherDevice = client.serviceWith({[otherMetadata] {
        return std::make_unique<rpc::ClientMetadataInterceptor>(otherMetadata);
    }});

    // The first call goes through the client's transport. The second uses a bare service, so the
    // same account's token is attached by hand; with another account's token, devices() would not
    // find its row.
    const auto first = runtime::runToCompletion(client.transport().registerDevice(request, {}));
    const auto second = runtime::runToCompletion(
        otherDevice->registerDevice(request, LocalServerClient::bearer(client.idToken())));

    EXPECT_EQ(first.status(), wire::DEVICE_REGISTRATION_STATUS_REGISTERED);
    ASSERT_TRUE(second.result.has_value());
    EXPECT_EQ(second.result->status(), wire::DEVICE_REGISTRATION_STATUS_REGISTERED);
    const auto kept = devices();
    // Fatal on a mismatch, since kept[0] and kept[1] are indexed below.
    ASSERT_EQ(kept.size(), 2U);
    for (const auto& device : kept) {
        // Comparing with the hash shows that the column holds the digest and not "secret-token"
        // itself, for both rows.
        EXPECT_EQ(device.tokenSha256, sha256Hex("secret-token"));
    }
    EXPECT_NE(kept[0].installationId, kept[1].installationId);
}

}  // namespace
}  // namespace quorla::local_server
