// A permission client that answers a scripted sequence of statuses and records its requests.
#pragma once

#include <deque>
#include <exception>
#include <vector>

#include "FirebaseAdapters/Notifications/NotificationPermissionClient.h"

namespace quorla::firebase_adapters::testing {

class ScriptedNotificationPermissionClient final : public NotificationPermissionClient {
public:
    // Each reading takes the next status; the last one repeats.
    explicit ScriptedNotificationPermissionClient(std::deque<SystemNotificationStatus> statuses)
        : statuses_(std::move(statuses)) {}

    QCoro::Task<SystemNotificationStatus> authorizationStatus() override {
        ++readings;
        const auto status = statuses_.front();
        if (statuses_.size() > 1) {
            statuses_.pop_front();
        }
        co_return status;
    }

    QCoro::Task<void> requestAuthorization(NotificationAuthorizationOptions options) override {
        requests.push_back(options);
        if (requestError) {
            std::rethrow_exception(requestError);
        }
        co_return;
    }

    // What a request throws; none when it succeeds.
    std::exception_ptr requestError;
    std::vector<NotificationAuthorizationOptions> requests;
    int readings = 0;

private:
    std::deque<SystemNotificationStatus> statuses_;
};

}  // namespace quorla::firebase_adapters::testing
