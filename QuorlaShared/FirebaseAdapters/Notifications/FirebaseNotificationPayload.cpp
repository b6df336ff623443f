/*
 * Walks the payload once and copies into a standard map the entries that pass both a test of the
 * key and a test of the value's type.
 */
#include "FirebaseAdapters/Notifications/FirebaseNotificationPayload.h"

#include <QMetaType>
#include <QStringList>

namespace quorla::firebase_adapters::FirebaseNotificationPayload {
namespace {

bool isMessagingServiceKey(const QString& key) {
    static const QStringList kReservedKeys{"aps",          "message_id", "message_type",
                                           "collapse_key", "from",       "to"};
    // The dot is part of each prefix: "gcm.x" is reserved, "gcmx" is not.
    return kReservedKeys.contains(key, Qt::CaseSensitive) ||
           key.startsWith(QStringLiteral("gcm."), Qt::CaseSensitive) ||
           key.startsWith(QStringLiteral("google."), Qt::CaseSensitive);
}

}  // namespace

// Keys of a QVariantMap are always text, so the rule that drops other keys never applies here.
std::map<std::string, std::string> data(const QVariantMap& payload) {
    std::map<std::string, std::string> result;
    for (auto entry = payload.cbegin(); entry != payload.cend(); ++entry) {
        // The stored type is tested before toString(), which would otherwise turn the number 5
        // into the text "5" and let it through.
        if (isMessagingServiceKey(entry.key()) || entry.value().typeId() != QMetaType::QString) {
            continue;
        }
        result.emplace(entry.key().toStdString(), entry.value().toString().toStdString());
    }
    return result;
}

}  // namespace quorla::firebase_adapters::FirebaseNotificationPayload
