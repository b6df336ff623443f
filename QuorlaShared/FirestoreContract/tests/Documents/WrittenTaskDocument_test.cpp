/*
 * Holds the direct reader of a stored task text against the general path, which decodes the whole
 * tree and then parses it. The rows of one table give a tagged text and say whether the direct
 * reader takes it, and both readers run on each. Where the direct reader answers, its result must
 * equal the general one; where it declines, the task passed to it must be unchanged. The texts
 * come from a sample body that is changed and then encoded, or from editing the encoded text,
 * which also reaches forms such as a number with a leading zero.
 */
#include "FirestoreContract/Documents/WrittenTaskDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "FirestoreContract/Documents/TaskDocument.h"
#include "FirestoreContract/FirestoreRawDocument.h"
#include "FirestoreContract/ParsedFirestoreEntity.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"

namespace quorla::firestore::written_task_test {

using testing::integerField;
using testing::kNullField;
using testing::storedTaskBody;
using testing::timestampField;

const domain::WorkspaceId kWorkspace{"w-1"};
constexpr char kDocumentId[] = "t-1";

// The general path the account database took for every stored task: the whole tree, then the
// sync document reader; none for a text that does not decode.
std::optional<std::expected<ParsedFirestoreSyncDocument<domain::Task>, FirestoreDocumentParseError>>
generalRead(const std::string& text, const std::string& documentId) {
    // The two ways to fail stay apart: a text such as "not json" gives an empty optional, while
    // one that decodes but breaks a rule of the document gives an optional that holds the parse
    // error.
    const auto body = decodeFirestoreRawDocument(text);
    if (!body) {
        return std::nullopt;
    }
    return parseTaskSyncDocument(kWorkspace, documentId, *body);
}

// The direct reader's task, read into `task`, beside what the document holds with it, in the form
// the general reader gives them.
std::optional<ParsedPlacedFirestoreEntity<domain::Task>> directRead(std::string_view documentId,
                                                                    std::string_view text,
                                                                    domain::Task& task) {
    // The returned frame tells whether the read succeeded, so the task may be used as a result
    // only after this check. The times and the placement revision come back in the frame, the rest
    // in the task.
    const auto frame = readWrittenActiveTask(kWorkspace, documentId, text, task);
    if (!frame) {
        return std::nullopt;
    }
    return ParsedPlacedFirestoreEntity<domain::Task>{.createdAt = frame->createdAt,
                                                     .entity = task,
                                                     .updatedAt = frame->updatedAt,
                                                     .placementRevision = frame->placementRevision};
}

// A task none of the texts hold, that a refused text must leave in place.
domain::Task heldTask() {
    domain::Task task = domain::testing::minimalTask();
    task.id = domain::TaskId{"held"};
    task.title = domain::TaskTitle{"Held"};
    return task;
}

std::string encoded(const FirestoreMap& body) {
    return encodeFirestoreRawDocument(body).value();
}

// The tagged text of a map whose members are written in the reverse of the encoder's order.
std::string reversedText(const FirestoreMap& body) {
    // Only the outermost members are reversed; each value goes through the encoder as usual, so a
    // map nested in it keeps the encoder's order. Walking the sorted entries backwards writes
    // updatedAt before title, and title before note.
    const auto entries = body.sortedEntries();
    std::string text = R"({"type":"map","value":[)";
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry != entries.rbegin()) {
            text += ',';
        }
        text +=
            "[\"" + entry->first + "\"," + encodeFirestoreRawDocument(entry->second).value() + "]";
    }
    return text + "]}";
}

// The text with its first `from` replaced by `to`; the case fails when `from` is absent.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match changes, so the searched text must be long enough to pick out the
    // intended place. The check is an EXPECT because the fatal ASSERT form needs a function that
    // returns void; when it fails, the text goes back unchanged.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

FirestoreMap changed(const std::function<void(FirestoreMap&)>& change) {
    // Each call takes a new sample body, so a change made for one row cannot reach another.
    FirestoreMap body = storedTaskBody();
    change(body);
    return body;
}

// An open task without any optional value.
FirestoreMap bareOpenBody() {
    return changed([](FirestoreMap& body) {
        // The values are set to null and the keys kept, because the direct reader declines a body
        // in which a nullable key such as note is absent.
        for (const char* key :
             {"appearedAt", "pinnedAt", "completedAt", "recurrenceEditedAt", "dueAt", "dueTimeZone",
              "note", "onboardingGuide", "recurrence", "recurrenceDue", "titleReadingJa"}) {
            body.set(key, kNullField);
        }
        // For lists, having no value is written as an empty array, not as null.
        for (const char* key : {"assigneeUserIds", "attachments", "subtasks", "reminders"}) {
            body.set(key, FirestoreValue{FirestoreArray{}});
        }
        body.set("status", FirestoreValue{"OPEN"});
    });
}

FirestoreMap withRecurrence(FirestoreMap rule) {
    // The lambda moves out of the captured rule by reference. That works because the change is run
    // once, before this function returns; a second run would store a moved-from map.
    return changed([&rule](FirestoreMap& body) {
        body.set("recurrence", FirestoreValue{std::move(rule)});
        // The sample's due that is relative to its rule is cleared too, so that the outcome of a
        // row turns on the new rule alone.
        body.set("recurrenceDue", kNullField);
    });
}

FirestoreMap dailyRuleWith(const char* key, FirestoreValue value) {
    FirestoreMap rule = testing::storedDailyRuleBody();
    rule.set(key, std::move(value));
    return rule;
}

FirestoreValue subtaskList(std::initializer_list<FirestoreMap> subtasks) {
    FirestoreArray list;
    // The elements of an initializer list are const, so each map is copied into the array and
    // cannot be moved.
    for (const FirestoreMap& subtask : subtasks) {
        list.push_back(FirestoreValue{subtask});
    }
    return FirestoreValue{std::move(list)};
}

FirestoreMap subtaskWith(const char* key, FirestoreValue value) {
    FirestoreMap subtask = testing::storedSubtaskBody();
    subtask.set(key, std::move(value));
    return subtask;
}

FirestoreMap bodyWith(const char* key, FirestoreValue value) {
    return changed([&](FirestoreMap& body) { body.set(key, std::move(value)); });
}

FirestoreMap bodyWithout(const char* key) {
    // Removing a key is a different case from setting it to null: a null note is read directly, a
    // missing one is left to the general path.
    return changed([key](FirestoreMap& body) { body.remove(key); });
}

struct Case {
    const char* name;
    std::string text;
    // Whether the text is one the direct reader reads itself rather than leaving to the general
    // path.
    bool readDirectly;
    // A row gives its own id only when the id is what it tests: the full text is read under the
    // default id and declined under an empty one.
    std::string documentId = kDocumentId;
};

// A row marked false requires only that the direct reader declines. Nothing is asserted about the
// general result there, so a text may be declined here and still be a document the general path
// can read.
TEST(WrittenTaskDocumentTest, ReadsWhatTheGeneralPathReadsAndLeavesItTheRest) {
    const std::string full = encoded(storedTaskBody());
    FirestoreMap weekly = testing::storedDailyRuleBody();
    weekly.set("kind", FirestoreValue{"SCHEDULED_WEEKLY"});
    weekly.set("isoWeekdays",
               FirestoreValue{FirestoreArray{integerField(1), integerField(3), integerField(7)}});
    FirestoreMap monthly = testing::storedDailyRuleBody();
    monthly.set("kind", FirestoreValue{"SCHEDULED_MONTHLY"});
    monthly.set("monthDay", integerField(31));
    FirestoreMap completion = testing::storedDailyRuleBody();
    // A rule based on completion is read without an anchorDate. The row "a rule without anchor"
    // removes the same key but keeps the kind of the sample, and is declined, so whether the key
    // is needed depends on the kind.
    completion.remove("anchorDate");
    completion.set("kind", FirestoreValue{"COMPLETION_BASED"});
    completion.set("unit", FirestoreValue{"WEEKS"});
    // The second subtask needs an id of its own, since a list that repeats a subtask is declined.
    FirestoreMap secondSubtask = subtaskWith("id", FirestoreValue{"s-2"});
    secondSubtask.set("orderKey", FirestoreValue{"O~t"});

    const Case cases[] = {
        {"every key", full, true},
        {"an open task without optional values", encoded(bareOpenBody()), true},
        {"escapes in texts",
         encoded(bodyWith("title", FirestoreValue{"say \"hi\"\n\tback\\slash \x01"})), true},
        {"non-ASCII texts",
         encoded(bodyWith("note", FirestoreValue{"買い物 ✓ é \xF0\x9F\x8D\x9E"})), true},
        {"members in reverse order", reversedText(storedTaskBody()), true},
        {"the largest revision",
         encoded(bodyWith("placementRevision", integerField(9007199254740991))), true},
        {"a revision of fifteen digits",
         encoded(bodyWith("placementRevision", integerField(999999999999999))), true},
        {"a revision of sixteen digits",
         encoded(bodyWith("placementRevision", integerField(1000000000000000))), true},
        {"a revision past the safe integers",
         encoded(bodyWith("placementRevision", integerField(9007199254740993))), false},
        {"a fractional revision", encoded(bodyWith("placementRevision", FirestoreValue{2.5})),
         false},
        {"a number in exponent form", replaced(full, R"("value":600})", R"("value":6.0e2})"), true},
        {"a long fractional number",
         replaced(full, R"("value":600})", R"("value":600.000000000000000001})"), true},
        {"a negative offset", replaced(full, R"("value":600})", R"("value":-600})"), false},
        {"a number with a leading zero", replaced(full, R"("value":600})", R"("value":0600})"),
         false},
        {"a number with a plus sign", replaced(full, R"("value":600})", R"("value":+600})"), false},
        {"a minus sign alone", replaced(full, R"("value":600})", R"("value":-})"), false},
        {"a number ending in its point", replaced(full, R"("value":600})", R"("value":600.})"),
         false},
        {"minus zero generation", replaced(full, R"("value":7})", R"("value":-0})"), true},
        {"a weekly rule", encoded(withRecurrence(weekly)), true},
        {"a monthly rule", encoded(withRecurrence(monthly)), true},
        {"a rule after completion", encoded(withRecurrence(completion)), true},
        {"two subtasks",
         encoded(bodyWith("subtasks", subtaskList({testing::storedSubtaskBody(), secondSubtask}))),
         true},
        {"an extra key", encoded(bodyWith("zExtra", FirestoreValue{"kept"})), false},
        {"an extra key in a subtask",
         encoded(bodyWith("subtasks", subtaskList({subtaskWith("color", FirestoreValue{"red"})}))),
         false},
        {"an extra key in the rule", encoded(withRecurrence(dailyRuleWith("zone", kNullField))),
         false},
        {"an absent title", encoded(bodyWithout("title")), false},
        {"an absent nullable note", encoded(bodyWithout("note")), false},
        {"an absent revision", encoded(bodyWithout("placementRevision")), false},
        {"a numeric title", encoded(bodyWith("title", integerField(3))), false},
        {"a blank title, which the stored rules keep",
         encoded(bodyWith("title", FirestoreValue{"  "})), true},
        {"a map read as timestamp",
         replaced(full, R"({"type":"timestamp","seconds":1700000100,"nanoseconds":11})",
                  R"({"type":"map","value":[["nanoseconds",{"type":"number","value":11}],)"
                  R"(["seconds",{"type":"number","value":1700000100}]]})"),
         false},
        {"an archived state", encoded(bodyWith("recordState", FirestoreValue{"ARCHIVED"})), false},
        {"a tombstone",
         encoded(serializeTaskTombstoneDocument(testing::documentTime(5), testing::documentTime(6),
                                                TaskDeletionReason::userDeleted, 4)),
         false},
        {"an unknown status", encoded(bodyWith("status", FirestoreValue{"DONE"})), false},
        {"completed without completion time", encoded(bodyWith("completedAt", kNullField)), false},
        {"open with an edit of its recurrence", encoded(changed([](FirestoreMap& body) {
             // Status and completion time change together, so the recurrenceEditedAt left over
             // from the sample is what the row tests. The bare open body, which sets that value to
             // null as well, is read directly.
             body.set("status", FirestoreValue{"OPEN"});
             body.set("completedAt", kNullField);
         })),
         false},
        {"a relative due without rule", encoded(bodyWith("recurrence", kNullField)), false},
        {"a due without zone", encoded(bodyWith("dueTimeZone", kNullField)), false},
        {"a zone without due", encoded(bodyWith("dueAt", kNullField)), false},
        {"a zone that names none", encoded(bodyWith("dueTimeZone", FirestoreValue{"Mars/Base"})),
         false},
        {"an unknown rule kind",
         encoded(withRecurrence(dailyRuleWith("kind", FirestoreValue{"HOURLY"}))), false},
        {"a rule without anchor", encoded(withRecurrence(changed([](FirestoreMap& rule) {
             // The helper hands over a task body, and this assignment replaces all of it, so what
             // comes back is a rule map and not a task.
             rule = testing::storedDailyRuleBody();
             rule.remove("anchorDate");
         }))),
         false},
        {"a repeated subtask",
         encoded(bodyWith("subtasks", subtaskList({testing::storedSubtaskBody(),
                                                   testing::storedSubtaskBody()}))),
         false},
        {"an empty subtask id",
         encoded(bodyWith("subtasks", subtaskList({subtaskWith("id", FirestoreValue{""})}))),
         false},
        {"a repeated assignee",
         encoded(bodyWith("assigneeUserIds", FirestoreValue{FirestoreArray{
                                                 FirestoreValue{"u-1"}, FirestoreValue{"u-1"}}})),
         false},
        {"a repeated attachment",
         encoded(bodyWith("attachments", FirestoreValue{FirestoreArray{
                                             FirestoreValue{testing::storedAttachmentBody('a')},
                                             FirestoreValue{testing::storedAttachmentBody('a')}}})),
         false},
        {"a file name in decomposed form", encoded(changed([](FirestoreMap& body) {
             FirestoreMap attachment = testing::storedAttachmentBody('a');
             // The bytes CC 81 are U+0301, the combining acute accent, so each accented letter is
             // stored as a plain e followed by the accent. The direct reader must treat this name
             // as the general path does, down to its bytes.
             attachment.set("fileName", FirestoreValue{"Re\xCC\x81sume\xCC\x81.pdf"});
             body.set("attachments", FirestoreValue{FirestoreArray{FirestoreValue{attachment}}});
         })),
         true},
        {"an attachment of a malformed hash", encoded(changed([](FirestoreMap& body) {
             FirestoreMap attachment = testing::storedAttachmentBody('a');
             // Only the hash is spoilt; the other values of the attachment stay those of the
             // sample, so the hash alone decides the row.
             attachment.set("contentHash", FirestoreValue{"not a hash"});
             body.set("attachments", FirestoreValue{FirestoreArray{FirestoreValue{attachment}}});
         })),
         false},
        {"a reminder of a fractional offset",
         replaced(full, R"("value":600})", R"("value":600.5})"), false},
        {"a generation past its bound",
         encoded(bodyWith("scheduleGeneration", integerField(4294967296))), false},
        {"an empty document id", full, false, ""},
        {"a repeated member",
         replaced(full, R"(["appearedAt",)",
                  R"(["title",{"type":"string","value":"x"}],["appearedAt",)"),
         false},
        {"keys out of order with a repetition",
         replaced(reversedText(storedTaskBody()), R"(["updatedAt",)",
                  R"(["title",{"type":"string","value":"x"}],["updatedAt",)"),
         false},
        {"a key spelt with an escape", replaced(full, R"(["title",)", R"(["\u0074itle",)"), true},
        {"a key spelt with an escape out of order",
         replaced(reversedText(storedTaskBody()), R"(["note",)", R"(["n\u006fte",)"), true},
        {"a key one letter short", replaced(full, R"(["title",)", R"(["titl",)"), false},
        {"a key one letter long", replaced(full, R"(["title",)", R"(["titles",)"), false},
        {"a key without its closing quote", replaced(full, R"(["title",)", R"(["title,)"), false},
        {"spaces between tokens",
         replaced(full, R"({"type":"map","value":[)", R"({ "type" : "map", "value" : [)"), false},
        {"a text cut short", full.substr(0, full.size() / 2), false},
        {"text after the document", full + " ", false},
        {"garbage after the document", full + "x", false},
        {"an invalid escape", replaced(full, R"("value":"Buy milk")", R"("value":"Buy \q milk")"),
         false},
        {"a non-finite number", replaced(full, R"("value":600})", R"("value":1e999})"), false},
        {"an unknown tag",
         replaced(full, R"({"type":"string","value":"Buy milk"})",
                  R"({"type":"bytes","value":"Buy milk"})"),
         false},
        {"not JSON", "not json", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The general path runs on every row, malformed texts included, although its result is
        // compared only when the direct reader answers.
        const auto general = generalRead(row.text, row.documentId);

        // Each row starts from a new held task, so what an earlier row read cannot hide a change
        // made by this one.
        domain::Task task = heldTask();

        const auto direct = directRead(row.documentId, row.text, task);

        // This check does not end the test, so a row with the wrong flag still goes through the
        // checks below, and the rows after it still run.
        EXPECT_EQ(direct.has_value(), row.readDirectly);
        if (!direct) {
            // A fault may show only at the end of the text, as with the "x" after a complete
            // document, when all the fields have already been seen. Even then no value of the text
            // may be left in the task.
            EXPECT_EQ(task, heldTask());
        }
        if (direct) {
            // Both layers of the general result must hold before it is dereferenced. A failure
            // here means that the direct reader accepted a text the general path refuses, and it
            // ends the whole test, later rows included.
            ASSERT_TRUE(general.has_value());
            ASSERT_TRUE(general->has_value()) << general->error().field;
            // The general result is a variant, and the direct reader answers for active tasks
            // alone. The pointer is null for another alternative, such as a tombstone, so it is
            // checked before use.
            const auto* active =
                std::get_if<ParsedFirestoreSyncDocument<domain::Task>::Active>(&(*general)->value);
            ASSERT_NE(active, nullptr);
            EXPECT_EQ(*direct, active->parsed);
            // Equality takes texts under canonical equivalence; the projection stores their bytes.
            ASSERT_EQ(direct->entity.attachments.size(), active->parsed.entity.attachments.size());
            // The sizes were asserted equal just above, so one index serves both lists. The names
            // are compared as plain strings, where a composed and a decomposed accent differ.
            for (std::size_t index = 0; index < direct->entity.attachments.size(); ++index) {
                EXPECT_EQ(direct->entity.attachments[index].fileName.value,
                          active->parsed.entity.attachments[index].fileName.value);
            }
            EXPECT_EQ(direct->entity.title.value, active->parsed.entity.title.value);
        }
    }
}

}  // namespace quorla::firestore::written_task_test
