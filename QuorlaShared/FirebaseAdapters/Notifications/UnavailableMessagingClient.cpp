/*
 * Answers a token request with an error and drops device tokens.
 */
#include "FirebaseAdapters/Notifications/UnavailableMessagingClient.h"

#include "FirebaseAdapters/Notifications/NotificationSDKError.h"

namespace quorla::firebase_adapters {

QCoro::Task<std::string> UnavailableMessagingClient::token() {
    throw NotificationSDKError::incompleteToken;
    // Never reached; it makes this a coroutine, whose error surfaces when awaited.
    co_return {};
}

void UnavailableMessagingClient::setAPNSToken(const QByteArray&) {}

}  // namespace quorla::firebase_adapters
