// The messaging client of a platform without a push service.
#pragma once

#include "FirebaseAdapters/Notifications/FirebaseMessagingClient.h"

namespace quorla::firebase_adapters {

// No push service delivers to Linux desktop applications: no token is ever reported, token()
// fails with NotificationSDKError::incompleteToken and a device token is ignored.
class UnavailableMessagingClient final : public FirebaseMessagingClient {
public:
    QCoro::Task<std::string> token() override;
    void setAPNSToken(const QByteArray& deviceToken) override;
};

}  // namespace quorla::firebase_adapters
