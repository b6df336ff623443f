#include "RPC/testing/RequestBodySent.h"

#include <QChildEvent>
#include <QEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace quorla::rpc {
namespace {

void followReply(QNetworkReply& reply, const std::shared_ptr<bool>& sent) {
    QObject::connect(&reply, &QNetworkReply::uploadProgress, [sent](qint64 written, qint64 total) {
        *sent = total > 0 && written == total;
    });
}

// Follows the first reply the manager makes from now on. The manager hears of its new child while
// the reply is still being built, so the reply is followed once the loop turns: before any report
// of its upload, which the network thread posts later.
class NextReplyFollower final : public QObject {
public:
    NextReplyFollower(QNetworkAccessManager& network, std::shared_ptr<bool> sent)
        : QObject(&network), sent_(std::move(sent)) {
        network.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            const QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
            QMetaObject::invokeMethod(
                this,
                [this, watched, child] {
                    auto* reply = qobject_cast<QNetworkReply*>(child.data());
                    if (reply == nullptr || followed_) {
                        return;
                    }
                    followed_ = true;
                    followReply(*reply, sent_);
                    watched->removeEventFilter(this);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::shared_ptr<bool> sent_;
    bool followed_ = false;
};

}  // namespace

std::shared_ptr<const bool> followRequestBodySent(QNetworkAccessManager& network) {
    const auto replies = network.findChildren<QNetworkReply*>();
    if (replies.size() != 1) {
        return nullptr;
    }
    auto sent = std::make_shared<bool>(false);
    followReply(*replies.front(), sent);
    return sent;
}

std::shared_ptr<const bool> followNextRequestBodySent(QNetworkAccessManager& network) {
    auto sent = std::make_shared<bool>(false);
    new NextReplyFollower(network, sent);
    return sent;
}

}  // namespace quorla::rpc
