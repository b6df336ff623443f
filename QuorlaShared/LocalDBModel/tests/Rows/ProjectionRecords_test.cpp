/*
 * Checks that the projection row records compare by every field and that their JSON form is strict
 * about required keys and types. Each record type has a base builder that fills all fields and a
 * list of variations, each pairing a field name and member pointer with a replacement value. The
 * first test passes both to expectEveryFieldCounts; the later tests start from the same base
 * builders and change single fields or keys. A field added to a record therefore belongs in its
 * builder and in its variations, and for the task record also in the key count checked further
 * down.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"
#include "LocalDBModel/Rows/CommentProjectionRecord.h"
#include "LocalDBModel/Rows/ListProjectionRecord.h"
#include "LocalDBModel/Rows/TaskChildProjectionRecords.h"
#include "LocalDBModel/Rows/TaskProjectionRecord.h"
#include "LocalDBModel/Rows/UserProjectionRecords.h"
#include "LocalDBModel/Rows/WorkspaceProjectionRecords.h"

namespace quorla::local_db {
namespace {

using domain::testing::expectEveryFieldCounts;
using domain::testing::FieldVariation;
using domain::testing::vary;

// Every text, number and flag set, every optional present; each field distinct.
ListProjectionRecord baseListProjectionRecord() {
    // Designated initialisers must follow the declaration order of the struct, so reordering its
    // fields breaks this builder at compile time. Texts repeat the field's own name, and the
    // number is the field's position: projectionVersion is the fourth field and holds 4.
    return ListProjectionRecord{.id = "id",
                                .name = "name",
                                .orderKey = "orderKey",
                                .projectionVersion = 4,
                                .workspaceId = "workspaceId"};
}
// One entry for each field, with a value that must differ from the base or the variation would
// prove nothing. The text "other" matches no field name, and -7 cannot collide with the positive
// numbers in the builder.
std::vector<FieldVariation<ListProjectionRecord>> variationsOfListProjectionRecord() {
    return {
        vary("id", &ListProjectionRecord::id, std::string("other")),
        vary("name", &ListProjectionRecord::name, std::string("other")),
        vary("orderKey", &ListProjectionRecord::orderKey, std::string("other")),
        vary("projectionVersion", &ListProjectionRecord::projectionVersion, std::int64_t{-7}),
        vary("workspaceId", &ListProjectionRecord::workspaceId, std::string("other")),
    };
}

// The largest record here, with 30 fields. Numbers again follow position, so dueAtNanoseconds is 9
// and dueAtSeconds 10; two neighbouring timestamps that got swapped in coding would show different
// values. The Json fields hold plain words, not JSON, so these records are coded without their
// contents being parsed.
TaskProjectionRecord baseTaskProjectionRecord() {
    return TaskProjectionRecord{.appearedAtNanoseconds = 1,
                                .appearedAtSeconds = 2,
                                .attachmentsJson = "attachmentsJson",
                                .completedAtNanoseconds = 4,
                                .completedAtSeconds = 5,
                                .pinnedAtNanoseconds = 6,
                                .pinnedAtSeconds = 7,
                                .createdByUserId = "createdByUserId",
                                .dueAtNanoseconds = 9,
                                .dueAtSeconds = 10,
                                .dueTimeZone = "dueTimeZone",
                                .id = "id",
                                .listId = "listId",
                                .note = "note",
                                .noteNormalized = "noteNormalized",
                                .onboardingGuideKey = "onboardingGuideKey",
                                .onboardingGuideVersion = 17,
                                .orderKey = "orderKey",
                                .projectionVersion = 19,
                                .recurrenceDueJson = "recurrenceDueJson",
                                .recurrenceJson = "recurrenceJson",
                                .recurrenceEditedAtNanoseconds = 22,
                                .recurrenceEditedAtSeconds = 23,
                                .scheduleGeneration = 24,
                                .status = "status",
                                .title = "title",
                                .titleNormalized = "titleNormalized",
                                .titleReadingJa = "titleReadingJa",
                                .titleReadingJaNormalized = "titleReadingJaNormalized",
                                .workspaceId = "workspaceId"};
}
// Optional fields are varied by clearing them, not by another value, so what is tested for them is
// present against absent. Required fields get "other" or -7. The list also shows which is which:
// status and title are required, while note, dueTimeZone and all the timestamps may be absent.
std::vector<FieldVariation<TaskProjectionRecord>> variationsOfTaskProjectionRecord() {
    return {
        vary("appearedAtNanoseconds", &TaskProjectionRecord::appearedAtNanoseconds,
             std::optional<std::int64_t>()),
        vary("appearedAtSeconds", &TaskProjectionRecord::appearedAtSeconds,
             std::optional<std::int64_t>()),
        vary("attachmentsJson", &TaskProjectionRecord::attachmentsJson, std::string("other")),
        vary("completedAtNanoseconds", &TaskProjectionRecord::completedAtNanoseconds,
             std::optional<std::int64_t>()),
        vary("completedAtSeconds", &TaskProjectionRecord::completedAtSeconds,
             std::optional<std::int64_t>()),
        vary("pinnedAtNanoseconds", &TaskProjectionRecord::pinnedAtNanoseconds,
             std::optional<std::int64_t>()),
        vary("pinnedAtSeconds", &TaskProjectionRecord::pinnedAtSeconds,
             std::optional<std::int64_t>()),
        vary("createdByUserId", &TaskProjectionRecord::createdByUserId, std::string("other")),
        vary("dueAtNanoseconds", &TaskProjectionRecord::dueAtNanoseconds,
             std::optional<std::int64_t>()),
        vary("dueAtSeconds", &TaskProjectionRecord::dueAtSeconds, std::optional<std::int64_t>()),
        vary("dueTimeZone", &TaskProjectionRecord::dueTimeZone, std::optional<std::string>()),
        vary("id", &TaskProjectionRecord::id, std::string("other")),
        vary("listId", &TaskProjectionRecord::listId, std::string("other")),
        vary("note", &TaskProjectionRecord::note, std::optional<std::string>()),
        vary("noteNormalized", &TaskProjectionRecord::noteNormalized, std::optional<std::string>()),
        vary("onboardingGuideKey", &TaskProjectionRecord::onboardingGuideKey,
             std::optional<std::string>()),
        vary("onboardingGuideVersion", &TaskProjectionRecord::onboardingGuideVersion,
             std::optional<std::int64_t>()),
        vary("orderKey", &TaskProjectionRecord::orderKey, std::string("other")),
        vary("projectionVersion", &TaskProjectionRecord::projectionVersion, std::int64_t{-7}),
        vary("recurrenceDueJson", &TaskProjectionRecord::recurrenceDueJson,
             std::optional<std::string>()),
        vary("recurrenceJson", &TaskProjectionRecord::recurrenceJson, std::optional<std::string>()),
        vary("recurrenceEditedAtNanoseconds", &TaskProjectionRecord::recurrenceEditedAtNanoseconds,
             std::optional<std::int64_t>()),
        vary("recurrenceEditedAtSeconds", &TaskProjectionRecord::recurrenceEditedAtSeconds,
             std::optional<std::int64_t>()),
        vary("scheduleGeneration", &TaskProjectionRecord::scheduleGeneration, std::int64_t{-7}),
        vary("status", &TaskProjectionRecord::status, std::string("other")),
        vary("title", &TaskProjectionRecord::title, std::string("other")),
        vary("titleNormalized", &TaskProjectionRecord::titleNormalized, std::string("other")),
        vary("titleReadingJa", &TaskProjectionRecord::titleReadingJa, std::optional<std::string>()),
        vary("titleReadingJaNormalized", &TaskProjectionRecord::titleReadingJaNormalized,
             std::optional<std::string>()),
        vary("workspaceId", &TaskProjectionRecord::workspaceId, std::string("other")),
    };
}

// completed starts as true so that its variation can be false; a default-constructed flag would
// also be false and could hide a field that is never read back.
SubtaskProjectionRecord baseSubtaskProjectionRecord() {
    return SubtaskProjectionRecord{.completed = true,
                                   .id = "id",
                                   .orderKey = "orderKey",
                                   .projectionVersion = 4,
                                   .taskId = "taskId",
                                   .text = "text",
                                   .textNormalized = "textNormalized",
                                   .textReadingJa = "textReadingJa",
                                   .textReadingJaNormalized = "textReadingJaNormalized",
                                   .workspaceId = "workspaceId"};
}
// The two reading fields are the optional ones here and are cleared; text and textNormalized are
// required and get another value.
std::vector<FieldVariation<SubtaskProjectionRecord>> variationsOfSubtaskProjectionRecord() {
    return {
        vary("completed", &SubtaskProjectionRecord::completed, false),
        vary("id", &SubtaskProjectionRecord::id, std::string("other")),
        vary("orderKey", &SubtaskProjectionRecord::orderKey, std::string("other")),
        vary("projectionVersion", &SubtaskProjectionRecord::projectionVersion, std::int64_t{-7}),
        vary("taskId", &SubtaskProjectionRecord::taskId, std::string("other")),
        vary("text", &SubtaskProjectionRecord::text, std::string("other")),
        vary("textNormalized", &SubtaskProjectionRecord::textNormalized, std::string("other")),
        vary("textReadingJa", &SubtaskProjectionRecord::textReadingJa,
             std::optional<std::string>()),
        vary("textReadingJaNormalized", &SubtaskProjectionRecord::textReadingJaNormalized,
             std::optional<std::string>()),
        vary("workspaceId", &SubtaskProjectionRecord::workspaceId, std::string("other")),
    };
}

// offsetSecondsBeforeDue is 2 and projectionVersion 3, so the two integers cannot stand in for
// each other unnoticed.
TaskReminderProjectionRecord baseTaskReminderProjectionRecord() {
    return TaskReminderProjectionRecord{.id = "id",
                                        .offsetSecondsBeforeDue = 2,
                                        .projectionVersion = 3,
                                        .taskId = "taskId",
                                        .workspaceId = "workspaceId"};
}
// Both integers take the same replacement -7, which is no clash: the two are separate entries, and
// each differs from its own base value.
std::vector<FieldVariation<TaskReminderProjectionRecord>>
variationsOfTaskReminderProjectionRecord() {
    return {
        vary("id", &TaskReminderProjectionRecord::id, std::string("other")),
        vary("offsetSecondsBeforeDue", &TaskReminderProjectionRecord::offsetSecondsBeforeDue,
             std::int64_t{-7}),
        vary("projectionVersion", &TaskReminderProjectionRecord::projectionVersion,
             std::int64_t{-7}),
        vary("taskId", &TaskReminderProjectionRecord::taskId, std::string("other")),
        vary("workspaceId", &TaskReminderProjectionRecord::workspaceId, std::string("other")),
    };
}

// This record has no id field of its own, only the task, user and workspace ids. Each holds its
// own name, so mixing up two of them changes the record.
TaskAssigneeProjectionRecord baseTaskAssigneeProjectionRecord() {
    return TaskAssigneeProjectionRecord{.projectionVersion = 1,
                                        .taskId = "taskId",
                                        .userId = "userId",
                                        .workspaceId = "workspaceId"};
}
// No field is optional, so each entry replaces a value and none clears one.
std::vector<FieldVariation<TaskAssigneeProjectionRecord>>
variationsOfTaskAssigneeProjectionRecord() {
    return {
        vary("projectionVersion", &TaskAssigneeProjectionRecord::projectionVersion,
             std::int64_t{-7}),
        vary("taskId", &TaskAssigneeProjectionRecord::taskId, std::string("other")),
        vary("userId", &TaskAssigneeProjectionRecord::userId, std::string("other")),
        vary("workspaceId", &TaskAssigneeProjectionRecord::workspaceId, std::string("other")),
    };
}

// The two timestamps are split into seconds and nanoseconds with four distinct numbers, 2 and 3
// for creation, 8 and 9 for the update, so neither the pairs nor their halves can be confused.
CommentProjectionRecord baseCommentProjectionRecord() {
    return CommentProjectionRecord{.authorUserId = "authorUserId",
                                   .createdAtNanoseconds = 2,
                                   .createdAtSeconds = 3,
                                   .id = "id",
                                   .projectionVersion = 5,
                                   .taskId = "taskId",
                                   .text = "text",
                                   .updatedAtNanoseconds = 8,
                                   .updatedAtSeconds = 9,
                                   .workspaceId = "workspaceId"};
}
// authorUserId is the only optional field and is cleared here. The timestamps are required, unlike
// those of the task record, so they are varied to -7 instead.
std::vector<FieldVariation<CommentProjectionRecord>> variationsOfCommentProjectionRecord() {
    return {
        vary("authorUserId", &CommentProjectionRecord::authorUserId, std::optional<std::string>()),
        vary("createdAtNanoseconds", &CommentProjectionRecord::createdAtNanoseconds,
             std::int64_t{-7}),
        vary("createdAtSeconds", &CommentProjectionRecord::createdAtSeconds, std::int64_t{-7}),
        vary("id", &CommentProjectionRecord::id, std::string("other")),
        vary("projectionVersion", &CommentProjectionRecord::projectionVersion, std::int64_t{-7}),
        vary("taskId", &CommentProjectionRecord::taskId, std::string("other")),
        vary("text", &CommentProjectionRecord::text, std::string("other")),
        vary("updatedAtNanoseconds", &CommentProjectionRecord::updatedAtNanoseconds,
             std::int64_t{-7}),
        vary("updatedAtSeconds", &CommentProjectionRecord::updatedAtSeconds, std::int64_t{-7}),
        vary("workspaceId", &CommentProjectionRecord::workspaceId, std::string("other")),
    };
}

// personalWorkspaceId is filled although it is optional, since clearing it is the variation.
UserProjectionRecord baseUserProjectionRecord() {
    return UserProjectionRecord{
        .id = "id", .personalWorkspaceId = "personalWorkspaceId", .projectionVersion = 3};
}
// Clearing personalWorkspaceId checks that a user without one differs from a user with one.
std::vector<FieldVariation<UserProjectionRecord>> variationsOfUserProjectionRecord() {
    return {
        vary("id", &UserProjectionRecord::id, std::string("other")),
        vary("personalWorkspaceId", &UserProjectionRecord::personalWorkspaceId,
             std::optional<std::string>()),
        vary("projectionVersion", &UserProjectionRecord::projectionVersion, std::int64_t{-7}),
    };
}

// The user and workspace ids are the only texts, and their distinct values reveal a swap between
// them.
UserWorkspaceAccessRecord baseUserWorkspaceAccessRecord() {
    return UserWorkspaceAccessRecord{
        .projectionVersion = 1, .userId = "userId", .workspaceId = "workspaceId"};
}
// All three fields are required, so each one gets a replacement value.
std::vector<FieldVariation<UserWorkspaceAccessRecord>> variationsOfUserWorkspaceAccessRecord() {
    return {
        vary("projectionVersion", &UserWorkspaceAccessRecord::projectionVersion, std::int64_t{-7}),
        vary("userId", &UserWorkspaceAccessRecord::userId, std::string("other")),
        vary("workspaceId", &UserWorkspaceAccessRecord::workspaceId, std::string("other")),
    };
}

// Unlike the other builders, this one puts real JSON text into its Json fields, and
// attachmentBytesUsed is 9 although it is the sixth field. aiExtractionUsageJson is wrapped in
// CanonicalText explicitly.
WorkspaceProjectionRecord baseWorkspaceProjectionRecord() {
    return WorkspaceProjectionRecord{.id = "id",
                                     .kind = "kind",
                                     .name = "name",
                                     .compressAttachmentImages = true,
                                     .projectionVersion = 5,
                                     .attachmentBytesUsed = 9,
                                     .limitsJson = R"({"a":1})",
                                     .aiExtractionUsageJson = domain::CanonicalText{"{}"}};
}
// limitsJson changes from {"a":1} to {}, so both sides are well-formed JSON, and
// attachmentBytesUsed changes from 9 to 0, a value that must count as different from other numbers
// and survive coding like them. Clearing aiExtractionUsageJson sets an absent value against the
// empty object {} of the base.
std::vector<FieldVariation<WorkspaceProjectionRecord>> variationsOfWorkspaceProjectionRecord() {
    return {
        vary("id", &WorkspaceProjectionRecord::id, std::string("other")),
        vary("kind", &WorkspaceProjectionRecord::kind, std::string("other")),
        vary("name", &WorkspaceProjectionRecord::name, std::string("other")),
        vary("compressAttachmentImages", &WorkspaceProjectionRecord::compressAttachmentImages,
             false),
        vary("projectionVersion", &WorkspaceProjectionRecord::projectionVersion, std::int64_t{-7}),
        vary("attachmentBytesUsed", &WorkspaceProjectionRecord::attachmentBytesUsed,
             std::int64_t{0}),
        vary("limitsJson", &WorkspaceProjectionRecord::limitsJson, std::string("{}")),
        vary("aiExtractionUsageJson", &WorkspaceProjectionRecord::aiExtractionUsageJson,
             std::optional<domain::CanonicalText>()),
    };
}

// Seventeen fields, numbered by position as in the task record: avatarWidth is the eighth and
// holds 8, projectionVersion the fourteenth and holds 14. notificationMuted is true so that false
// can be its variation.
MembershipProjectionRecord baseMembershipProjectionRecord() {
    return MembershipProjectionRecord{.avatarByteSize = 1,
                                      .avatarEmoji = "avatarEmoji",
                                      .avatarHeight = 3,
                                      .avatarKind = "avatarKind",
                                      .avatarMimeType = "avatarMimeType",
                                      .avatarObjectKey = "avatarObjectKey",
                                      .avatarVersion = 7,
                                      .avatarWidth = 8,
                                      .displayName = "displayName",
                                      .joinedAtNanoseconds = 10,
                                      .joinedAtSeconds = 11,
                                      .notificationMuted = true,
                                      .notificationOverridesJson = "notificationOverridesJson",
                                      .projectionVersion = 14,
                                      .role = "role",
                                      .userId = "userId",
                                      .workspaceId = "workspaceId"};
}
// Of the avatar fields only avatarKind is required and gets "other"; the rest are optional and are
// cleared one at a time. displayName is optional too, while role and notificationOverridesJson are
// not.
std::vector<FieldVariation<MembershipProjectionRecord>> variationsOfMembershipProjectionRecord() {
    return {
        vary("avatarByteSize", &MembershipProjectionRecord::avatarByteSize,
             std::optional<std::int64_t>()),
        vary("avatarEmoji", &MembershipProjectionRecord::avatarEmoji, std::optional<std::string>()),
        vary("avatarHeight", &MembershipProjectionRecord::avatarHeight,
             std::optional<std::int64_t>()),
        vary("avatarKind", &MembershipProjectionRecord::avatarKind, std::string("other")),
        vary("avatarMimeType", &MembershipProjectionRecord::avatarMimeType,
             std::optional<std::string>()),
        vary("avatarObjectKey", &MembershipProjectionRecord::avatarObjectKey,
             std::optional<std::string>()),
        vary("avatarVersion", &MembershipProjectionRecord::avatarVersion,
             std::optional<std::int64_t>()),
        vary("avatarWidth", &MembershipProjectionRecord::avatarWidth,
             std::optional<std::int64_t>()),
        vary("displayName", &MembershipProjectionRecord::displayName, std::optional<std::string>()),
        vary("joinedAtNanoseconds", &MembershipProjectionRecord::joinedAtNanoseconds,
             std::int64_t{-7}),
        vary("joinedAtSeconds", &MembershipProjectionRecord::joinedAtSeconds, std::int64_t{-7}),
        vary("notificationMuted", &MembershipProjectionRecord::notificationMuted, false),
        vary("notificationOverridesJson", &MembershipProjectionRecord::notificationOverridesJson,
             std::string("other")),
        vary("projectionVersion", &MembershipProjectionRecord::projectionVersion, std::int64_t{-7}),
        vary("role", &MembershipProjectionRecord::role, std::string("other")),
        vary("userId", &MembershipProjectionRecord::userId, std::string("other")),
        vary("workspaceId", &MembershipProjectionRecord::workspaceId, std::string("other")),
    };
}

// Each record type runs in its own block so that its trace label ends with the block. In one
// shared scope the labels would pile up, and a failure in the last type would carry the names of
// all those before it.
TEST(ProjectionRecords, EveryFieldCountsForEqualityAndCoding) {
    {
        SCOPED_TRACE("ListProjectionRecord");
        // The JSON type is given explicitly as ordered_json, the same type the key order test
        // below relies on.
        expectEveryFieldCounts<nlohmann::ordered_json>(baseListProjectionRecord(),
                                                       variationsOfListProjectionRecord());
    }
    {
        SCOPED_TRACE("TaskProjectionRecord");
        expectEveryFieldCounts<nlohmann::ordered_json>(baseTaskProjectionRecord(),
                                                       variationsOfTaskProjectionRecord());
    }
    {
        SCOPED_TRACE("SubtaskProjectionRecord");
        expectEveryFieldCounts<nlohmann::ordered_json>(baseSubtaskProjectionRecord(),
                                                       variationsOfSubtaskProjectionRecord());
    }
    {
        SCOPED_TRACE("TaskReminderProjectionRecord");
        expectEveryFieldCounts<nlohmann::ordered_json>(baseTaskReminderProjectionRecord(),
                                                       variationsOfTaskReminderProjectionRecord());
    }
    {
        SCOPED_TRACE("TaskAssigneeProjectionRecord");
        expectEveryFieldCounts<nlohmann::ordered_json>(baseTaskAssigneeProjectionRecord(),
                                                       variationsOfTaskAssigneeProjectionRecord());
    }
    {
        SCOPED_TRACE("CommentProjectionRecord");
        expectEveryFieldCounts<nlohmann::ordered_json>(baseCommentProjectionRecord(),
                                                       variationsOfCommentProjectionRecord());
    }
    {
        SCOPED_TRACE("UserProjectionRecord");
        expectEveryFieldCounts<nlohmann::ordered_json>(baseUserProjectionRecord(),
                                                       variationsOfUserProjectionRecord());
    }
    {
        SCOPED_TRACE("UserWorkspaceAccessRecord");
        expectEveryFieldCounts<nlohmann::ordered_json>(baseUserWorkspaceAccessRecord(),
                                                       variationsOfUserWorkspaceAccessRecord());
    }
    {
        SCOPED_TRACE("WorkspaceProjectionRecord");
        expectEveryFieldCounts<nlohmann::ordered_json>(baseWorkspaceProjectionRecord(),
                                                       variationsOfWorkspaceProjectionRecord());
    }
    {
        SCOPED_TRACE("MembershipProjectionRecord");
        expectEveryFieldCounts<nlohmann::ordered_json>(baseMembershipProjectionRecord(),
                                                       variationsOfMembershipProjectionRecord());
    }
}

// Returns the keys in the order the object holds them, and an empty list for an empty object. The
// parameter has to be ordered_json: plain nlohmann::json sorts its keys, which would hide the
// declaration order. The keys are copied into strings, so the result outlives a temporary passed
// in.
std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

TEST(ProjectionRecords, WriteKeysInDeclarationOrderWithAbsentOptionalsAsNull) {
    const auto taskKeys = keysOf(nlohmann::ordered_json(baseTaskProjectionRecord()));
    // ASSERT instead of EXPECT, because the indexed reads below would run past the end of a
    // shorter list. The 30 is the number of fields in the base task builder.
    ASSERT_EQ(taskKeys.size(), 30u);
    EXPECT_EQ(taskKeys.front(), "appearedAtNanoseconds");
    // This pair tells declaration order from alphabetical order. The first and last keys are the
    // same either way, but sorted keys would have createdByUserId at index 5, where the record
    // declares pinnedAtNanoseconds.
    EXPECT_EQ(taskKeys[5], "pinnedAtNanoseconds");
    EXPECT_EQ(taskKeys[6], "pinnedAtSeconds");
    EXPECT_EQ(taskKeys.back(), "workspaceId");

    CommentProjectionRecord anonymous = baseCommentProjectionRecord();
    anonymous.authorUserId.reset();
    const nlohmann::ordered_json coded = anonymous;
    // at() throws if the key is not there, so this shows that an absent optional is written as
    // null and not left out.
    EXPECT_TRUE(coded.at("authorUserId").is_null());
    // Switching to plain json is harmless for reading, which finds fields by key and not by
    // position.
    nlohmann::json missing = coded;
    missing.erase("authorUserId");
    // A key that is gone must read like a null one: both give a comment without an author, equal
    // to the record before coding.
    EXPECT_EQ(missing.get<CommentProjectionRecord>(), anonymous);

    // Default-constructed aggregates are enough here, since their keys are written even when there
    // is no content.
    EXPECT_EQ(keysOf(nlohmann::ordered_json(UserProjection{})),
              (std::vector<std::string>{"user", "workspaceAccess"}));
    EXPECT_EQ(keysOf(nlohmann::ordered_json(WorkspaceProjection{})),
              (std::vector<std::string>{"memberships", "workspace"}));
}

TEST(ProjectionRecords, DecodingNeedsEveryRequiredKeyWithItsOwnType) {
    // Encoded as ordered_json and then converted to plain json, so decoding is tested on the type
    // that does not keep the field order.
    const nlohmann::json task = nlohmann::ordered_json(baseTaskProjectionRecord());
    nlohmann::json withoutNote = task;
    withoutNote.erase("note");
    // An unknown key must be ignored, so a single read covers both an extra key and a dropped
    // optional one.
    withoutNote["unknown"] = 1;
    EXPECT_EQ(withoutNote.get<TaskProjectionRecord>().note, std::nullopt);

    // Breaks one key in a copy of the valid task, so no case affects the next. With erase set the
    // key is removed and value goes unused. The expected type is the library's base exception,
    // which covers a missing key as well as a wrong type.
    const auto fails = [&](const char* key, const nlohmann::json& value, bool erase = false) {
        nlohmann::json changed = task;
        if (erase) {
            changed.erase(key);
        } else {
            changed[key] = value;
        }
        EXPECT_THROW((void)changed.get<TaskProjectionRecord>(), nlohmann::json::exception) << key;
    };
    // The null passed here only fills the parameter; the case is about the key being gone.
    fails("status", nullptr, true);
    // Null is no way around a required field: it fails just as the missing key does.
    fails("status", nullptr);
    fails("title", 5);
    // Integers are not rounded or parsed: 1.5 is not taken as 1, and neither is the text "1" in
    // the next case.
    fails("scheduleGeneration", 1.5);
    fails("scheduleGeneration", "1");
    // Optional means the value may be absent, not that its type is free: dueAtSeconds may be
    // missing or null, but a text in its place is refused.
    fails("dueAtSeconds", "1");

    nlohmann::json membership = nlohmann::ordered_json(baseMembershipProjectionRecord());
    membership.erase("displayName");
    EXPECT_EQ(membership.get<MembershipProjectionRecord>().displayName, std::nullopt);
    // A number is not accepted as a flag, so 1 does not read as true.
    membership["notificationMuted"] = 1;
    EXPECT_THROW((void)membership.get<MembershipProjectionRecord>(), nlohmann::json::exception);
    // Restores a valid flag first, so that the failure expected below can come only from the
    // erased notificationOverridesJson.
    membership["notificationMuted"] = false;
    membership.erase("notificationOverridesJson");
    EXPECT_THROW((void)membership.get<MembershipProjectionRecord>(), nlohmann::json::exception);
}

TEST(ProjectionRecords, CompareTextsUnderCanonicalEquivalence) {
    ListProjectionRecord composed = baseListProjectionRecord();
    // The same visible word in two spellings: here the last letter is one code point, U+00E9, and
    // below it is a plain e followed by the combining accent U+0301. In UTF-8 that is 5 bytes
    // against 6, so a bytewise comparison would call the records different, while equality has to
    // treat them as the same.
    composed.name = "caf\u00E9";
    ListProjectionRecord decomposed = composed;
    decomposed.name = "cafe\u0301";
    EXPECT_EQ(composed, decomposed);

    TaskProjectionRecord emptyNote = baseTaskProjectionRecord();
    // An empty text and an absent one are different states; equality must not fold them together.
    emptyNote.noteNormalized = "";
    TaskProjectionRecord noNote = emptyNote;
    noNote.noteNormalized.reset();
    EXPECT_NE(emptyNote, noNote);

    // Both members start out identical and are told apart only by the userId set below. Without
    // that change the swap would yield an equal list and the last check would fail.
    WorkspaceProjection twoMembers{
        {baseMembershipProjectionRecord(), baseMembershipProjectionRecord()},
        baseWorkspaceProjectionRecord()};
    twoMembers.memberships[1].userId = "second";
    WorkspaceProjection swapped = twoMembers;
    std::swap(swapped.memberships[0], swapped.memberships[1]);
    // Memberships compare in sequence: the same two members in another order make a different
    // projection.
    EXPECT_NE(twoMembers, swapped);
}

}  // namespace
}  // namespace quorla::local_db
