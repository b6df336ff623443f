/*
 * Translates between InstanceRequest and its one-line JSON form. Decoding checks the types of the
 * known keys before it reads them, ignores unknown keys and yields either a whole request or none.
 */
#include "Quorla/QuorlaApp/InstanceRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorla::app {

QByteArray encodeInstanceRequest(const InstanceRequest& request) {
    QJsonObject object;
    // Quitting excludes the rest: a request with `quit` and one URL is sent as {"quit":true}, and
    // the URL is dropped.
    if (request.quit) {
        object.insert(QStringLiteral("quit"), true);
    } else {
        QJsonArray urls;
        for (const std::string& url : request.urls) {
            urls.append(QString::fromStdString(url));
        }
        object.insert(QStringLiteral("urls"), urls);
        object.insert(QStringLiteral("activate"), request.activate);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<InstanceRequest> decodeInstanceRequest(const QByteArray& line) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    InstanceRequest request;
    const QJsonValue quit = object.value(QStringLiteral("quit"));
    const QJsonValue activate = object.value(QStringLiteral("activate"));
    const QJsonValue urls = object.value(QStringLiteral("urls"));
    // A missing key is undefined and passes, later reading as false or an empty list. An explicit
    // null is not undefined, so it is refused.
    if ((!quit.isUndefined() && !quit.isBool()) ||
        (!activate.isUndefined() && !activate.isBool()) ||
        (!urls.isUndefined() && !urls.isArray())) {
        return std::nullopt;
    }
    request.quit = quit.toBool();
    request.activate = activate.toBool();
    for (const QJsonValue& url : urls.toArray()) {
        if (!url.isString()) {
            return std::nullopt;
        }
        request.urls.push_back(url.toString().toStdString());
    }
    // {"urls":[],"activate":false}, the encoding of a default request, is refused here, while
    // {"activate":true} alone is accepted.
    if (!request.quit && !request.activate && request.urls.empty()) {
        return std::nullopt;
    }
    return request;
}

}  // namespace quorla::app
