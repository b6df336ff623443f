// Web authentication sessions in the desktop's browser: the page opens there, and the answer comes
// back when the desktop opens a URL of our scheme in the application, which hands it over with
// handleOpenURL. The desktop says nothing when the browser is closed, so a session runs until its
// answer arrives or it is cancelled.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "FirebaseAdapters/SignIn/SystemBrowser.h"
#include "FirebaseAdapters/SignIn/WebAuthenticationSession.h"

namespace quorla::firebase_adapters {

// At most one session runs: starting one cancels the one before. Main thread only.
class BrowserWebAuthentication final : public WebAuthenticationSessions {
public:
    explicit BrowserWebAuthentication(OpenBrowser openBrowser);
    ~BrowserWebAuthentication() override;
    BrowserWebAuthentication(const BrowserWebAuthentication&) = delete;
    BrowserWebAuthentication& operator=(const BrowserWebAuthentication&) = delete;

    [[nodiscard]] std::shared_ptr<WebAuthenticationSession> makeSession(
        std::string url, std::string callbackScheme,
        WebAuthenticationSession::Completion completion) override;

    // Ends the running session with `url` when the URL has its callback scheme (exactly); true
    // when a session took it.
    bool handleOpenURL(std::string_view url);

private:
    class Session;
    struct State;

    // Shared with the sessions, which may outlive this object.
    std::shared_ptr<State> state_;
};

}  // namespace quorla::firebase_adapters
