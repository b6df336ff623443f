/*
 * Builds requests that hand a redirect back as the answer.
 */
#include "RPC/Protocol/ServerRequest.h"

#include <QNetworkRequest>
#include <QUrl>

namespace quorla::rpc {

QNetworkRequest serverRequest(const std::string& url,
                              const std::vector<std::pair<std::string, std::string>>& headers) {
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : headers) {
        // `setRawHeader` replaces a field of the same name, so of two equal names the last one
        // wins; join several values beforehand.
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
    return request;
}

}  // namespace quorla::rpc
