/*
 * Runs a table of push payloads through FirebaseNotificationPayload::data and compares the string
 * map that comes out, covering both the names it drops and the value types it refuses.
 */
#include "FirebaseAdapters/Notifications/FirebaseNotificationPayload.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <QStringList>
#include <QVariantList>

namespace quorla::firebase_adapters {
namespace {

using PayloadData = std::map<std::string, std::string>;

TEST(FirebaseNotificationPayloadTest, KeepsOnlyTheApplicationsTextEntries) {
    struct Case {
        const char* name;
        QVariantMap payload;
        PayloadData expected;
    };
    // Names are matched with regard to case: `to` goes but `To` stays. The prefixes include the
    // dot, so `google.y` goes while `googleY` and a bare `gcm` stay. QVariant could turn a bool, a
    // number, a byte array or a list of one string into text, so those rows show that the stored
    // type decides. Text itself keeps its trailing space and its UTF-8 bytes, and an empty string
    // is still an entry.
    const std::vector<Case> cases{
        {"a tapped task",
         {{"aps", QVariantMap{{"alert", "Hello"}}},
          {"from", "1"},
          {"gcm.x", "a"},
          {"google.y", "b"},
          {"routeKind", "TASK"},
          {"taskId", "t1"},
          {"n", 5}},
         {{"routeKind", "TASK"}, {"taskId", "t1"}}},
        {"names differing in case or extended are kept",
         {{"APS", "1"},
          {"fromX", "2"},
          {"googleY", "3"},
          {"To", "4"},
          {"gcm", "5"},
          {"message_id", "6"},
          {"message_type", "7"},
          {"collapse_key", "8"},
          {"to", "9"}},
         {{"APS", "1"}, {"fromX", "2"}, {"googleY", "3"}, {"To", "4"}, {"gcm", "5"}}},
        {"values are never converted",
         {{"flag", true},
          {"number", 1.5},
          {"list", QVariantList{"a"}},
          {"strings", QStringList{"a"}},
          {"bytes", QByteArray("a")},
          {"none", QVariant()}},
         {}},
        {"text kept as written",
         {{"workspaceId", QString::fromUtf8("W\xC3\xA9 ")}, {"empty", ""}},
         {{"workspaceId", "W\xC3\xA9 "}, {"empty", ""}}},
        {"nothing qualifies", {{"aps", "x"}, {"google.c.a.e", "1"}}, {}},
        {"empty payload", {}, {}},
    };
    for (const auto& [name, payload, expected] : cases) {
        SCOPED_TRACE(name);

        EXPECT_EQ(FirebaseNotificationPayload::data(payload), expected);
    }
}

}  // namespace
}  // namespace quorla::firebase_adapters
