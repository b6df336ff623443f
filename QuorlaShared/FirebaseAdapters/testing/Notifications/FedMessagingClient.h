// A messaging client that the test feeds: it answers token() as told and reports the tokens the
// test gives it through the service's report call.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "FirebaseAdapters/Notifications/FirebaseMessagingClient.h"
#include "FirebaseAdapters/Notifications/NotificationSDKError.h"

namespace quorla::firebase_adapters::testing {

class FedMessagingClient final : public FirebaseMessagingClient {
public:
    QCoro::Task<std::string> token() override {
        ++tokenRequests;
        if (tokenError) {
            std::rethrow_exception(tokenError);
        }
        if (!currentToken) {
            throw NotificationSDKError::incompleteToken;
        }
        co_return *currentToken;
    }

    void setAPNSToken(const QByteArray& deviceToken) override {
        deviceTokens.push_back(deviceToken);
    }

    // As the service reports a token (or none).
    void report(std::optional<std::string> token) { didReceiveRegistrationToken(std::move(token)); }

    // What token() answers: the error first, else the token, else incompleteToken.
    std::exception_ptr tokenError;
    std::optional<std::string> currentToken;
    int tokenRequests = 0;
    std::vector<QByteArray> deviceTokens;
};

}  // namespace quorla::firebase_adapters::testing
