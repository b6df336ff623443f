// A browser for Google sign-in tests: it records the consent page it is asked to open and, like
// the page would, sends the redirect request to the page's "redirect_uri" over real HTTP.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FirebaseAdapters/SignIn/SystemBrowser.h"

class QNetworkAccessManager;

namespace quorla::firebase_adapters::testing {

class RedirectingBrowser {
public:
    // `network` must outlive the browser.
    explicit RedirectingBrowser(QNetworkAccessManager& network) : network_(network) {}

    // An OpenBrowser that uses this browser, which must outlive it.
    [[nodiscard]] OpenBrowser open();

    // Sends the redirect of the last page opened with `query`, "{state}" in it replaced by the
    // page's state.
    void redirect(const std::string& query);

    // Every URL it was asked to open, in order.
    std::vector<std::string> opened;
    // False: the browser cannot be opened.
    bool opens = true;
    // The query of the redirect sent as soon as a page opens; none: the test sends it.
    std::optional<std::string> answer = "code=google-user&state={state}";
    // The HTTP status of each redirect answered, 0 for one that got no answer, in order.
    std::vector<int> redirectStatuses;

private:
    QNetworkAccessManager& network_;
};

}  // namespace quorla::firebase_adapters::testing
