/*
 * Sessions and the object that makes them share one State, whose slot names the session now
 * waiting for an answer. start() opens the page and takes the slot, and handleOpenURL() finds the
 * session there, compares the scheme and ends it with the URL. cancel() ends a session with the
 * canceled-login error instead. Both endings go through finish(), which frees the slot and then
 * reports.
 */
#include "FirebaseAdapters/SignIn/BrowserWebAuthentication.h"

#include <utility>

#include "RPCContract/Common/UrlParts.h"

namespace quorla::firebase_adapters {

struct BrowserWebAuthentication::State {
    OpenBrowser openBrowser;
    // Weak, so the slot does not keep a session alive: once its owners drop it, handleOpenURL()
    // finds nothing and returns false.
    std::weak_ptr<Session> running{};
};

class BrowserWebAuthentication::Session final
    : public WebAuthenticationSession,
      public std::enable_shared_from_this<BrowserWebAuthentication::Session> {
public:
    Session(std::shared_ptr<State> state, std::string url, std::string callbackScheme,
            Completion completion)
        : state_(std::move(state)),
          url_(std::move(url)),
          callbackScheme_(std::move(callbackScheme)),
          completion_(std::move(completion)) {}

    bool start() override {
        if (!state_->openBrowser(url_)) {
            return false;
        }
        // Done only after the browser has opened, so a failed start leaves the earlier session
        // running. A second start() of the same session must not cancel itself.
        if (const auto previous = state_->running.lock(); previous && previous.get() != this) {
            previous->cancel();
        }
        state_->running = weak_from_this();
        return true;
    }

    void cancel() override {
        finish(std::nullopt, WebAuthenticationSessionError{kWebAuthenticationSessionCanceledLogin});
    }

    [[nodiscard]] const std::string& callbackScheme() const noexcept { return callbackScheme_; }

    // Reports once; the completion is dropped with the report, so nothing runs twice.
    void finish(std::optional<std::string> url,
                std::optional<WebAuthenticationSessionError> error) {
        // A session that has been replaced must not clear its successor's slot. The slot is freed
        // before the completion runs, so the completion may start a new session.
        if (state_->running.lock().get() == this) {
            state_->running.reset();
        }
        if (auto completion = std::exchange(completion_, nullptr)) {
            completion(std::move(url), error);
        }
    }

private:
    std::shared_ptr<State> state_;
    std::string url_;
    std::string callbackScheme_;
    Completion completion_;
};

BrowserWebAuthentication::BrowserWebAuthentication(OpenBrowser openBrowser)
    : state_(std::make_shared<State>(State{.openBrowser = std::move(openBrowser)})) {}

BrowserWebAuthentication::~BrowserWebAuthentication() = default;

std::shared_ptr<WebAuthenticationSession> BrowserWebAuthentication::makeSession(
    std::string url, std::string callbackScheme, WebAuthenticationSession::Completion completion) {
    return std::make_shared<Session>(state_, std::move(url), std::move(callbackScheme),
                                     std::move(completion));
}

bool BrowserWebAuthentication::handleOpenURL(std::string_view url) {
    const auto session = state_->running.lock();
    if (!session) {
        return false;
    }
    const auto parts = rpc_contract::parseUrlParts(url);
    if (!parts || parts->scheme != session->callbackScheme()) {
        return false;
    }
    session->finish(std::string(url), std::nullopt);
    return true;
}

}  // namespace quorla::firebase_adapters
