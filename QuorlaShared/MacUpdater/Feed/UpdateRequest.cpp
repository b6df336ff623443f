/*
 * Builds a request in which the Qt features that would reuse stored state or move on to another
 * address are switched off.
 */
#include "MacUpdater/Feed/UpdateRequest.h"

#include <QUrl>

namespace quorla::mac_updater {

QNetworkRequest updateRequest(const std::string& url) {
    // Strict parsing leaves a malformed URL invalid instead of correcting it.
    QNetworkRequest request(QUrl(QString::fromStdString(url), QUrl::StrictMode));
    // The URL the caller accepted is the one that is asked: a redirect cannot lead on to an
    // address that isAcceptedUpdateURL has not judged.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    return request;
}

}  // namespace quorla::mac_updater
