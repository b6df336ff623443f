// The filter that turns a tapped notification's payload into the string map the tap routing reads.
#pragma once

#include <map>
#include <string>

#include <QVariantMap>

namespace quorla::firebase_adapters::FirebaseNotificationPayload {

// Every entry whose value is text, except the messaging service's own keys: "aps", "message_id",
// "message_type", "collapse_key", "from" and "to" (exact, letter case included) and any key
// beginning with "gcm." or "google.". Values are never converted; a number, a boolean, a map or a
// list is dropped. Always a map, empty when nothing qualifies.
[[nodiscard]] std::map<std::string, std::string> data(const QVariantMap& payload);

}  // namespace quorla::firebase_adapters::FirebaseNotificationPayload
