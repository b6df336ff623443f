/*
 * Spreads each reported token to the observers. A report only moves its token into a spawned task,
 * and that task alone writes the latest token and calls the handlers.
 */
#include "FirebaseAdapters/Notifications/FirebaseMessagingClient.h"

#include <utility>
#include <vector>

#include "Runtime/TaskHandle.h"

namespace quorla::firebase_adapters {

QUuid FirebaseMessagingClient::observeTokens(TokenHandler handler) {
    const auto key = QUuid::createUuid();
    observers_.emplace(key, std::move(handler));
    return key;
}

void FirebaseMessagingClient::removeObserver(const QUuid& key) {
    observers_.erase(key);
}

void FirebaseMessagingClient::didReceiveRegistrationToken(std::optional<std::string> token) {
    if (!token || token->empty()) {
        return;
    }
    runtime::spawn([client = weak_from_this(), token = std::move(*token)]() -> QCoro::Task<void> {
        // The strong pointer lasts through the delivery, so a handler that drops the last other
        // owner cannot destroy the client mid-loop.
        if (const auto alive = client.lock()) {
            alive->deliverToken(token);
        }
        co_return;
    });
}

void FirebaseMessagingClient::deliverToken(const std::string& token) {
    latestToken_ = token;
    // A handler may end a stream, whose removal task then changes the observers later.
    std::vector<TokenHandler> handlers;
    handlers.reserve(observers_.size());
    for (const auto& [key, handler] : observers_) {
        handlers.push_back(handler);
    }
    // An observer added by a handler hears of the next token first; one removed by a handler may
    // still get this one.
    for (const auto& handler : handlers) {
        handler(token);
    }
}

}  // namespace quorla::firebase_adapters
