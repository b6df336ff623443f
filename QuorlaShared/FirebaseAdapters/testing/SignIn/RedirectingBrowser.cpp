/*
 * Acts as the sign-in page a browser would show: it records the opened URL and, when an answer is
 * set, sends a GET request to the redirect address named in that URL. The request is asynchronous,
 * so the opener returns first and the status is recorded later, once the event loop has run.
 */
#include "FirebaseAdapters/testing/SignIn/RedirectingBrowser.h"

#include <stdexcept>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "FirebaseAdapters/SignIn/UrlQueryItems.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::firebase_adapters::testing {
namespace {

// Returns the first item of that name, or an empty string when it has no value. A page or query
// that cannot be parsed counts as having no items and ends in the same exception.
std::string pageItem(const std::string& page, std::string_view name) {
    const auto parts = rpc_contract::parseUrlParts(page);
    const auto items = decodeUrlQueryItems(parts ? parts->query.value_or("") : "");
    for (const auto& item : items.value_or(std::vector<UrlQueryItem>{})) {
        if (item.name == name) {
            return item.value.value_or("");
        }
    }
    throw std::runtime_error("the page has no " + std::string(name));
}

}  // namespace

OpenBrowser RedirectingBrowser::open() {
    return [this](const std::string& url) {
        // Recorded before redirecting, because redirect reads the page from the end of this list.
        opened.push_back(url);
        if (opens && answer) {
            redirect(*answer);
        }
        return opens;
    };
}

void RedirectingBrowser::redirect(const std::string& query) {
    const auto& page = opened.back();
    auto filled = query;
    if (const auto at = filled.find("{state}"); at != std::string::npos) {
        // Replaces the seven characters of the first "{state}": "code=abc&state={state}" becomes
        // "code=abc&state=xyz" when the page carries the state xyz.
        filled.replace(at, 7, pageItem(page, "state"));
    }
    const auto target = pageItem(page, "redirect_uri") + "/?" + filled;
    auto* reply = network_.get(QNetworkRequest(QUrl(QString::fromStdString(target))));
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
        // A request that ends without an HTTP response has no status attribute and is recorded as
        // 0.
        redirectStatuses.push_back(
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        reply->deleteLater();
    });
}

}  // namespace quorla::firebase_adapters::testing
