// One decodable row of every decoded table, in its table's column order; `true` marks the columns
// that admit null.
#pragma once

#include <vector>

#include "Persistence/testing/FixtureTable.h"
#include "RowDecoderChecks.h"

namespace quorla::persistence::testing {

// The integers run from 1 to 13 without a repeat, so a decoder that mixes up two integer columns
// yields a different record. The order is not alphabetical throughout: the pinned_at columns come
// before created_by_user_id, for example. Keep it in step with the table, since the order checks
// walk a fixture by position.
inline const std::vector<FixtureColumn> kTaskRow = {
    {"appeared_at_nanoseconds", integerValue(1), true},
    {"appeared_at_seconds", integerValue(2), true},
    {"attachments_json", textValue("[]")},
    {"completed_at_nanoseconds", integerValue(3), true},
    {"completed_at_seconds", integerValue(4), true},
    {"pinned_at_nanoseconds", integerValue(5), true},
    {"pinned_at_seconds", integerValue(6), true},
    {"created_by_user_id", textValue("u-1")},
    {"due_at_nanoseconds", integerValue(7), true},
    {"due_at_seconds", integerValue(8), true},
    {"due_time_zone", textValue("Asia/Tokyo"), true},
    {"id", textValue("t-1")},
    {"list_id", textValue("l-1")},
    {"note", textValue("Note"), true},
    {"note_normalized", textValue("note"), true},
    {"onboarding_guide_key", textValue("welcome"), true},
    {"onboarding_guide_version", integerValue(9), true},
    {"order_key", textValue("a0")},
    {"projection_version", integerValue(10)},
    {"recurrence_due_json", textValue("{\"d\":1}"), true},
    {"recurrence_json", textValue("{\"r\":1}"), true},
    {"recurrence_edited_at_nanoseconds", integerValue(11), true},
    {"recurrence_edited_at_seconds", integerValue(12), true},
    {"schedule_generation", integerValue(13)},
    {"status", textValue("OPEN")},
    {"title", textValue("Title")},
    {"title_normalized", textValue("title")},
    {"title_reading_ja", textValue("たいとる"), true},
    {"title_reading_ja_normalized", textValue("たいとる"), true},
    {"workspace_id", textValue("w-1")},
};

// Its task_id and workspace_id match the ids in kTaskRow and kWorkspaceRow, as the shipped table
// test writes these rows into one database.
inline const std::vector<FixtureColumn> kSubtaskRow = {
    {"completed", integerValue(1)},
    {"id", textValue("s-1")},
    {"order_key", textValue("a0")},
    {"projection_version", integerValue(1)},
    {"task_id", textValue("t-1")},
    {"text", textValue("Step")},
    {"text_normalized", textValue("step")},
    {"text_reading_ja", textValue("すてっぷ"), true},
    {"text_reading_ja_normalized", textValue("すてっぷ"), true},
    {"workspace_id", textValue("w-1")},
};

// The kind is IMAGE, yet the emoji is filled in too, so each avatar column carries a value to
// decode whatever the kind. Unlike the times in kTaskRow, the two joined_at columns do not admit
// null.
inline const std::vector<FixtureColumn> kMembershipRow = {
    {"avatar_byte_size", integerValue(100), true},
    {"avatar_emoji", textValue("🙂"), true},
    {"avatar_height", integerValue(64), true},
    {"avatar_kind", textValue("IMAGE")},
    {"avatar_mime_type", textValue("image/png"), true},
    {"avatar_object_key", textValue("avatars/u-1"), true},
    {"avatar_version", integerValue(2), true},
    {"avatar_width", integerValue(64), true},
    {"display_name", textValue("Ann"), true},
    {"joined_at_nanoseconds", integerValue(5)},
    {"joined_at_seconds", integerValue(1700000000)},
    {"notification_muted", integerValue(0)},
    {"notification_overrides_json", textValue("{}")},
    {"projection_version", integerValue(1)},
    {"role", textValue("OWNER")},
    {"user_id", textValue("u-1")},
    {"workspace_id", textValue("w-1")},
};

// Fills in the columns that an insert may leave to the table's defaults, such as limits_json and
// attachment_bytes_used, so their decoding is tested with given values. The JSON texts must stay
// well formed if the decoder is to accept them.
inline const std::vector<FixtureColumn> kWorkspaceRow = {
    {"attachment_bytes_used", integerValue(4096)},
    {"completed_task_retention_days", integerValue(30), true},
    {"id", textValue("w-1")},
    {"kind", textValue("PERSONAL")},
    {"lifecycle_handled_version", integerValue(0)},
    {"lifecycle_pending_transitions_json", textValue("[]")},
    {"name", textValue("Home")},
    {"compress_attachment_images", integerValue(1)},
    {"projection_version", integerValue(1)},
    {"limits_json", textValue(R"({"k":1})")},
    {"ai_extraction_usage_json",
     textValue(R"({"month":"2026-01","textMonthlyCount":3,"imageMonthlyCount":0})"), true},
};

// The four time values 1 to 4 differ, so swapping seconds with nanoseconds, or creation with
// update, changes the decoded record. Of these columns, the author alone may be null.
inline const std::vector<FixtureColumn> kCommentRow = {
    {"author_user_id", textValue("u-1"), true},
    {"created_at_nanoseconds", integerValue(1)},
    {"created_at_seconds", integerValue(2)},
    {"id", textValue("c-1")},
    {"projection_version", integerValue(1)},
    {"task_id", textValue("t-1")},
    {"text", textValue("Hello")},
    {"updated_at_nanoseconds", integerValue(3)},
    {"updated_at_seconds", integerValue(4)},
    {"workspace_id", textValue("w-1")},
};

// No column is marked as admitting null, so the column check expects a null in any of the four to
// be refused.
inline const std::vector<FixtureColumn> kTaskAssigneeRow = {
    {"projection_version", integerValue(1)},
    {"task_id", textValue("t-1")},
    {"user_id", textValue("u-2")},
    {"workspace_id", textValue("w-1")},
};

// The offset counts seconds back from the due time: 600 is ten minutes before it.
inline const std::vector<FixtureColumn> kTaskReminderRow = {
    {"id", textValue("r-1")},
    {"offset_seconds_before_due", integerValue(600)},
    {"projection_version", integerValue(1)},
    {"task_id", textValue("t-1")},
    {"workspace_id", textValue("w-1")},
};

// The entries run left to right, two to a line, and that is the column order: id, name, order_key,
// projection_version, workspace_id.
inline const std::vector<FixtureColumn> kListRow = {
    {"id", textValue("l-1")},           {"name", textValue("Inbox")},
    {"order_key", textValue("a0")},     {"projection_version", integerValue(1)},
    {"workspace_id", textValue("w-1")},
};

// RowDecoding_test.cpp builds its users table from these three column names written out by hand
// and expects the id "u-1", so a change here has to be made there as well.
inline const std::vector<FixtureColumn> kUserRow = {
    {"id", textValue("u-1")},
    {"personal_workspace_id", textValue("w-1"), true},
    {"projection_version", integerValue(1)},
};

// The shipped sync_cursors table also has reread_pending, which this row leaves out, so inserting
// it there relies on that column's default. The decoder must give the same record with and without
// that column. Order matters: with document_id listed first, spoiling from there on would spoil
// collection too, and the decoder would name collection instead of the expected document_id.
inline const std::vector<FixtureColumn> kSyncCursorRow = {
    {"collection", textValue("TASKS")},
    {"document_id", textValue("t-9"), true},
    {"initial_sync_completed", integerValue(1)},
    {"updated_at_nanoseconds", integerValue(5), true},
    {"updated_at_seconds", integerValue(1700000000), true},
    {"workspace_id", textValue("w-1")},
};

// The update columns are not marked as admitting null because a null in one of them is refused;
// nulls in both turn the row into a failure record instead. The receipt time in milliseconds
// exceeds 32 bits, so a narrower read would change it.
inline const std::vector<FixtureColumn> kRawDocumentRow = {
    {"document_id", textValue("t-1")},
    {"document_path", textValue("workspaces/w-1/tasks/t-1")},
    {"entity_kind", textValue("TASK")},
    {"received_at_milliseconds", integerValue(1700000000123)},
    {"record_state", textValue("DELETED")},
    {"tagged_payload", textValue("{\"type\":\"map\",\"value\":[]}")},
    {"updated_at_nanoseconds", integerValue(7)},
    {"updated_at_seconds", integerValue(1700000000)},
    {"workspace_id", textValue("w-1"), true},
};

}  // namespace quorla::persistence::testing
