#include "RPC/testing/RequestBodySent.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace quorla::rpc {

std::shared_ptr<const bool> followRequestBodySent(QNetworkAccessManager& network) {
    const auto replies = network.findChildren<QNetworkReply*>();
    if (replies.size() != 1) {
        return nullptr;
    }
    auto sent = std::make_shared<bool>(false);
    QObject::connect(
        replies.front(), &QNetworkReply::uploadProgress,
        [sent](qint64 written, qint64 total) { *sent = total > 0 && written == total; });
    return sent;
}

}  // namespace quorla::rpc
