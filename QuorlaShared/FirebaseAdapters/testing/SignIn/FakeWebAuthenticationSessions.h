// Web authentication sessions that record what they were made with and report what a test
// delivers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FirebaseAdapters/SignIn/WebAuthenticationSession.h"

namespace quorla::firebase_adapters::testing {

class FakeWebAuthenticationSessions final : public WebAuthenticationSessions {
public:
    struct Session final : WebAuthenticationSession {
        std::string url;
        std::string callbackScheme;
        Completion completion;
        bool starts = true;
        bool started = false;
        bool cancelled = false;

        bool start() override {
            started = starts;
            return starts;
        }
        // Records the cancellation only; a test delivers the session's report with `report`.
        void cancel() override { cancelled = true; }

        // Reports the end of the session as the platform would.
        void report(std::optional<std::string> callbackURL,
                    std::optional<WebAuthenticationSessionError> error = std::nullopt) const {
            completion(std::move(callbackURL), error);
        }
    };

    std::shared_ptr<WebAuthenticationSession> makeSession(
        std::string url, std::string callbackScheme,
        WebAuthenticationSession::Completion completion) override {
        auto session = std::make_shared<Session>();
        session->url = std::move(url);
        session->callbackScheme = std::move(callbackScheme);
        session->completion = std::move(completion);
        session->starts = sessionsStart;
        sessions.push_back(session);
        return session;
    }

    // Whether the next sessions start.
    bool sessionsStart = true;
    // Every session made, in order.
    std::vector<std::shared_ptr<Session>> sessions;
};

}  // namespace quorla::firebase_adapters::testing
