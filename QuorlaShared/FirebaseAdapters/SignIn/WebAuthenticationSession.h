// The port of the session in which the user signs in on a provider's web page and which ends
// with the URL that page sends back on our scheme.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quorla::firebase_adapters {

// The code of a session the user or the application cancelled.
inline constexpr int kWebAuthenticationSessionCanceledLogin = 1;

struct WebAuthenticationSessionError {
    int code = 0;

    bool operator==(const WebAuthenticationSessionError&) const = default;
};

// One session; it reports its end once, through the completion it was made with. Main thread
// only.
class WebAuthenticationSession {
public:
    // Called once: with the callback URL, or with the error that ended the session.
    using Completion = std::function<void(std::optional<std::string> callbackURL,
                                          std::optional<WebAuthenticationSessionError> error)>;

    virtual ~WebAuthenticationSession() = default;

    // Shows the page; false when the session cannot start (it then reports nothing).
    [[nodiscard]] virtual bool start() = 0;
    // Ends a running session, which reports kWebAuthenticationSessionCanceledLogin.
    virtual void cancel() = 0;
};

// Makes the sessions: one for `url`, ending with a URL of `callbackScheme`.
class WebAuthenticationSessions {
public:
    virtual ~WebAuthenticationSessions() = default;

    [[nodiscard]] virtual std::shared_ptr<WebAuthenticationSession> makeSession(
        std::string url, std::string callbackScheme,
        WebAuthenticationSession::Completion completion) = 0;
};

}  // namespace quorla::firebase_adapters
