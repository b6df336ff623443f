// The seam to the push messaging service: the registration token, and the observers that hear of
// every token the service reports.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QUuid>

namespace quorla::firebase_adapters {

// A conformer implements token() and setAPNSToken() and calls didReceiveRegistrationToken() for
// every token its service reports. Owned by a std::shared_ptr: reports reach it through tasks
// that hold it weakly. Main thread only, except didReceiveRegistrationToken().
class FirebaseMessagingClient : public std::enable_shared_from_this<FirebaseMessagingClient> {
public:
    using TokenHandler = std::function<void(const std::string&)>;

    virtual ~FirebaseMessagingClient() = default;

    // The current registration token, non-empty; fails with the service's error or
    // NotificationSDKError::incompleteToken when it gives none.
    virtual QCoro::Task<std::string> token() = 0;

    // Hands the platform's device token to the service.
    virtual void setAPNSToken(const QByteArray& deviceToken) = 0;

    // Registers `handler` for every later report under a new key, which removeObserver() takes.
    QUuid observeTokens(TokenHandler handler);
    void removeObserver(const QUuid& key);

    // The last non-empty token reported; it only ever becomes more recent.
    [[nodiscard]] const std::optional<std::string>& latestToken() const { return latestToken_; }

protected:
    // The service's report, from any thread. An absent or empty token is ignored; otherwise a
    // main-thread task, when this client still exists, keeps it as the latest token and then hands
    // it to every observer. The same token reported again is handed on again.
    void didReceiveRegistrationToken(std::optional<std::string> token);

private:
    void deliverToken(const std::string& token);

    std::map<QUuid, TokenHandler> observers_;
    std::optional<std::string> latestToken_;
};

}  // namespace quorla::firebase_adapters
