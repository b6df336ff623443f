// Byte-exact encodings of the contract's messages: every fixture encodes to its bytes, decodes
// from them to an equal message and encodes back unchanged.
#include <gtest/gtest.h>

#include <google/protobuf/stubs/logging.h>

#include <memory>

#include "RPCContract/MessageEquality.h"
#include "WireBytes.h"
#include "taskapp/v1/ai.pb.h"
#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/maintenance.pb.h"
#include "taskapp/v1/remote_mcp.pb.h"
#include "taskapp/v1/support.pb.h"
#include "taskapp/v1/task_mutations.pb.h"
#include "taskapp/v1/uploads.pb.h"
#include "taskapp/v1/user_config.pb.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc_contract {
namespace {

using google::protobuf::Message;
using testing::fromHex;
using testing::toHex;
namespace v1 = taskapp::v1;

// The hex text is both the expected encoding and the input for decoding. The message is held
// through its base class, so one table can mix message types.
struct Fixture {
    const char* name;
    std::unique_ptr<Message> message;
    const char* hex;
};

// A function pointer rather than std::function keeps this file quick to compile.
template <class T>
std::unique_ptr<Message> make(void (*fill)(T&)) {
    // Callers must spell out T, because it cannot be deduced from a lambda. The lambdas passed in
    // may not capture anything, or they would not convert to a function pointer.
    auto message = std::make_unique<T>();
    fill(*message);
    return message;
}

// Used alone and inside a push, so the push fixture shows the same 17 bytes behind its own tag and
// length, 0A 11.
v1::TaskMutation deleteTaskEnvelope() {
    v1::TaskMutation mutation;
    mutation.set_local_operation_id("abc");
    mutation.mutable_workspace_id()->set_value("w");
    mutation.mutable_task_id()->set_value("t");
    // The command has no content; touching it is what selects it, and it is written as 3A 00.
    mutation.mutable_delete_task();
    return mutation;
}

// These fields take 20 bytes, so the push of one such envelope starts with 0A 14.
v1::ListMutation renameListEnvelope() {
    v1::ListMutation mutation;
    mutation.set_local_operation_id("abc");
    mutation.mutable_workspace_id()->set_value("w");
    mutation.mutable_list_id()->set_value("l");
    mutation.mutable_rename_list()->set_name("x");
    return mutation;
}

// To read the bytes, split each tag into the field number times 8 plus the wire type: 0 for a
// varint, 1 for eight fixed bytes, 2 for a length and that many bytes. So 08 is field 1 as a
// varint, and 1A is field 3 with a length. Fields come out in number order, whatever order the
// setters ran in.
TEST(WireFixturesTest, EncodeDecodeAndEncodeAgainByteForByte) {
    // Many rows are about presence. A field that tracks presence is written once set, even to its
    // default, while a plain field at its default is left out: the empty palette is 0A 00 for a
    // workspace but nothing for the account. Negative zero is no default, as its sign bit is set,
    // so it takes eight bytes with 80 last, the low byte coming first.
    const Fixture fixtures[] = {
        // Common messages and the error detail.
        {"error detail with reason and version", make<v1::TaskAppErrorDetail>([](auto& m) {
             // The reason is number 4, and the version is field 3 with the three characters of
             // 2.0.
             m.set_reason(v1::TASK_APP_ERROR_REASON_CLIENT_UPDATE_REQUIRED);
             m.set_minimum_supported_app_version("2.0");
         }),
         "08 04 1A 03 32 2E 30"},
        {"error detail with an unlisted reason", make<v1::TaskAppErrorDetail>([](auto& m) {
             // The number has no listed name but is written like the others, as 0D.
             m.set_reason(static_cast<v1::TaskAppErrorReason>(13));
         }),
         "08 0D"},
        {"error detail with a negative reason", make<v1::TaskAppErrorDetail>([](auto& m) {
             // A negative enum value is widened to 64 bits before it is written, so -1 takes ten
             // bytes: nine of FF and a final 01.
             m.set_reason(static_cast<v1::TaskAppErrorReason>(-1));
         }),
         "08 FF FF FF FF FF FF FF FF FF 01"},
        // Launch, bootstrap, device registration, account deletion.
        {"launch supported", make<v1::LaunchAppResponse>([](auto& m) { m.mutable_supported(); }),
         "0A 00"},
        {"launch update required, empty",
         make<v1::LaunchAppResponse>([](auto& m) { m.mutable_update_required(); }), "12 00"},
        {"register device without token", make<v1::RegisterDeviceRequest>([](auto& m) {
             // No token is set, so field 3 is missing from the bytes altogether.
             m.set_locale(v1::BOOTSTRAP_LOCALE_JA);
             m.set_notification_permission_status(
                 v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_AUTHORIZED);
         }),
         "08 01 10 03"},
        {"register device with an empty token", make<v1::RegisterDeviceRequest>([](auto& m) {
             m.set_locale(v1::BOOTSTRAP_LOCALE_JA);
             m.set_notification_permission_status(
                 v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_AUTHORIZED);
             // The token tracks presence, so setting it to the empty text writes 1A 00. The
             // receiver can tell this from the fixture above, where no token was sent.
             m.set_fcm_token("");
         }),
         "08 01 10 03 1A 00"},
        {"account deleted", make<v1::DeleteAccountResponse>([](auto& m) { m.mutable_deleted(); }),
         "0A 00"},
        {"account deletion accepted",
         make<v1::DeleteAccountResponse>([](auto& m) { m.mutable_accepted(); }), "22 00"},
        {"account deletion refused with an unassigned reason",
         make<v1::DeleteAccountRejected>(
             [](auto& m) { m.set_reason(static_cast<v1::DeleteAccountRejectionReason>(9)); }),
         "08 09"},
        // User configuration.
        {"visibility immediately", make<v1::UserConfigInput>([](auto& m) {
             // The tag 28 is field 5 as a varint.
             m.set_completed_task_visibility(v1::COMPLETED_TASK_VISIBILITY_IMMEDIATELY);
         }),
         "28 07"},
        {"announcements confirmed at the zero instant",
         make<v1::UserConfigInput>([](auto& m) { m.mutable_announcements_confirmed_at(); }),
         "22 00"},
        {"row order packed", make<v1::TaskRowDisplayConfigInput>([](auto& m) {
             // Repeated numbers are packed: one tag, one length and then the values, instead of a
             // tag before each.
             m.add_order(v1::TASK_ROW_DISPLAY_ITEM_ASSIGNEE);
             m.add_order(v1::TASK_ROW_DISPLAY_ITEM_DUE_DATE);
         }),
         "0A 02 01 02"},
        {"row order keeps the unassigned 4 in place",
         make<v1::TaskRowDisplayConfigInput>([](auto& m) {
             // The 4 has no listed name, yet it keeps its place between the others. An item a
             // newer server adds would likewise survive decoding and encoding.
             m.add_order(v1::TASK_ROW_DISPLAY_ITEM_ASSIGNEE);
             m.add_order(static_cast<v1::TaskRowDisplayItem>(4));
             m.add_order(v1::TASK_ROW_DISPLAY_ITEM_DUE_DATE);
         }),
         "0A 03 01 04 02"},
        {"workspace palette set empty",
         make<v1::WorkspaceDisplayConfigInput>([](auto& m) { m.set_surface_palette(""); }),
         "0A 00"},
        {"account palette empty is not written",
         make<v1::UserDisplayConfigInput>([](auto& m) { m.set_surface_palette(""); }), ""},
        {"accent preset empty", make<v1::UserConfigAccentInput>([](auto& m) { m.set_preset(""); }),
         "12 00"},
        {"accent ink", make<v1::UserConfigAccentInput>([](auto& m) { m.mutable_ink(); }), "0A 00"},
        {"workspace entry with an empty display",
         make<v1::UserConfigWorkspaceDisplayEntry>([](auto& m) { m.mutable_display(); }), "12 00"},
        {"updated fields unpacked",
         make<v1::UpdateUserConfigRequest>([](auto& m) { m.add_updated_fields("taskRowDisplay"); }),
         "12 0E 74 61 73 6B 52 6F 77 44 69 73 70 6C 61 79"},
        {"update with an empty config",
         make<v1::UpdateUserConfigRequest>([](auto& m) { m.mutable_config(); }), "0A 00"},
        {"update rejected with defaults",
         make<v1::UpdateUserConfigResponse>([](auto& m) { m.mutable_rejected(); }), "12 00"},
        {"rejection with an empty workspace",
         make<v1::UpdateUserConfigRejection>([](auto& m) { m.mutable_workspace_id(); }), "12 00"},
        {"rejection with an unlisted reason", make<v1::UpdateUserConfigRejection>([](auto& m) {
             // An unlisted reason is kept as its number, so the receiver still sees which one was
             // sent.
             m.set_reason(static_cast<v1::UpdateUserConfigRejectionReason>(6));
         }),
         "08 06"},
        // Support requests.
        {"support request from a feedback draft in the settings",
         make<v1::SubmitSupportRequestRequest>([](auto& m) {
             m.set_operation_id("o");
             m.set_source(v1::SUPPORT_REQUEST_SOURCE_SETTINGS);
             m.set_message("m");
             // The diagnostics are present but empty, which gives 3A 00 between the message text
             // and the kind.
             m.mutable_diagnostics();
             m.set_kind(v1::SUPPORT_REQUEST_KIND_FEEDBACK);
         }),
         "0A 01 6F 18 03 22 01 6D 3A 00 40 01"},
        {"diagnostics with an empty sync error",
         make<v1::SupportRequestDiagnostics>([](auto& m) { m.set_last_sync_error(""); }), "4A 00"},
        // Task mutations and their results.
        {"task envelope deleting a task",
         make<v1::TaskMutation>([](auto& m) { m = deleteTaskEnvelope(); }),
         "0A 03 61 62 63 12 03 0A 01 77 1A 03 0A 01 74 3A 00"},
        {"task push of one envelope", make<v1::PushTaskMutationsRequest>([](auto& m) {
             *m.add_mutations() = deleteTaskEnvelope();
         }),
         "0A 11 0A 03 61 62 63 12 03 0A 01 77 1A 03 0A 01 74 3A 00"},
        {"task envelope with an empty workspace",
         make<v1::TaskMutation>([](auto& m) { m.mutable_workspace_id(); }), "12 00"},
        {"unpinning is written as an empty command",
         make<v1::TaskMutation>([](auto& m) { m.mutable_set_task_pinned()->set_pinned(false); }),
         "BA 01 00"},
        {"deleting subtask s", make<v1::TaskMutation>([](auto& m) {
             // Field numbers from 16 up need a two-byte tag. Field 22 with a length is 22 * 8 + 2
             // = 178, written as B2 01. The command then holds five bytes, and the id inside it
             // three.
             m.mutable_delete_subtask()->mutable_subtask_id()->set_value("s");
         }),
         "B2 01 05 12 03 0A 01 73"},
        {"creating a task with an empty note", make<v1::CreateTaskCommand>([](auto& m) {
             // An empty note is written as 1A 00, so it differs from a note that was never set.
             m.set_note("");
             m.set_reading_language_hint(v1::READING_LANGUAGE_HINT_NONE);
         }),
         "1A 00 20 01"},
        {"adding subtask s", make<v1::AddSubtaskCommand>([](auto& m) {
             m.set_text("t");
             // False is the default of a plain field, so this call leaves no bytes: the text is
             // followed directly by the hint, 30 01.
             m.set_completed(false);
             m.set_reading_language_hint(v1::READING_LANGUAGE_HINT_NONE);
             m.mutable_subtask_id()->set_value("s");
         }),
         "12 01 74 30 01 3A 03 0A 01 73"},
        {"completing subtask s", make<v1::UpdateSubtaskCommand>([](auto& m) {
             // Updating numbers its fields differently from adding: the hint is field 4 here and 6
             // there, and the subtask id is 5 here and 7 there. Bytes for one command must not be
             // reused for the other.
             m.set_text("t");
             m.set_completed(true);
             m.set_reading_language_hint(v1::READING_LANGUAGE_HINT_JA);
             m.mutable_subtask_id()->set_value("s");
         }),
         "12 01 74 18 01 20 02 2A 03 0A 01 73"},
        {"moving subtask s after p", make<v1::MoveSubtaskCommand>([](auto& m) {
             // Both ids have the same shape, so the tags alone tell them apart: 22 for the subtask
             // that moves and 2A for the one before it.
             m.mutable_subtask_id()->set_value("s");
             m.mutable_previous_subtask_id()->set_value("p");
         }),
         "22 03 0A 01 73 2A 03 0A 01 70"},
        {"clearing the recurrence",
         make<v1::UpdateTaskScheduleCommand>([](auto& m) { m.mutable_clear_recurrence(); }),
         "2A 00"},
        {"reminder with the largest offset", make<v1::DueRelativeReminder>([](auto& m) {
             // The id is present but empty, 0A 00.
             m.mutable_reminder_id();
             // The largest unsigned 32-bit value needs five varint bytes of seven bits each: four
             // times seven bits give 28, and the last four bits make the final 0F.
             m.set_offset_seconds_before_due(4294967295U);
         }),
         "0A 00 10 FF FF FF FF 0F"},
        {"due at the zero instant", make<v1::TaskScheduledDue>([](auto& m) { m.mutable_due_at(); }),
         "0A 00"},
        {"relative due of negative zero days",
         make<v1::RecurrenceRelativeDue>([](auto& m) { m.set_days_after_appearance(-0.0); }),
         "09 00 00 00 00 00 00 00 80"},
        {"daily rule with every field at its default",
         make<v1::TaskRecurrenceRule>([](auto& m) { m.mutable_scheduled_daily(); }), "0A 00"},
        {"weekdays packed", make<v1::ScheduledWeeklyRecurrence>([](auto& m) {
             // The weekdays are packed behind one tag, 2A, with a length of two.
             m.add_iso_weekdays(1);
             m.add_iso_weekdays(3);
         }),
         "2A 02 01 03"},
        {"applied without a placement",
         make<v1::AppliedMutation>([](auto& m) { m.mutable_no_projection_change(); }), "0A 00"},
        {"result applied without an effect",
         make<v1::TaskMutationResult>([](auto& m) { m.mutable_applied(); }), "12 00"},
        // List mutations and their results.
        {"list envelope renaming a list",
         make<v1::ListMutation>([](auto& m) { m = renameListEnvelope(); }),
         "0A 03 61 62 63 12 03 0A 01 77 1A 03 0A 01 6C 2A 03 0A 01 78"},
        {"list push of one envelope", make<v1::PushListMutationsRequest>([](auto& m) {
             *m.add_mutations() = renameListEnvelope();
         }),
         "0A 14 0A 03 61 62 63 12 03 0A 01 77 1A 03 0A 01 6C 2A 03 0A 01 78"},
        {"deleting a list with its tasks",
         make<v1::ListMutation>([](auto& m) { m.mutable_delete_list_with_tasks(); }), "4A 00"},
        {"deleting a list only while empty", make<v1::ListMutation>([](auto& m) {
             // True adds 08 01 inside the command. Left at false, nothing is written, so the plain
             // deletion above is just 4A 00.
             m.mutable_delete_list_with_tasks()->set_require_empty(true);
         }),
         "4A 02 08 01"},
        {"moving a list without neighbours",
         make<v1::ListMutation>([](auto& m) { m.mutable_move_list(); }), "42 00"},
        {"creating list n after p", make<v1::ListMutation>([](auto& m) {
             // The command is selected by the first call, and the second returns the same one, so
             // name and neighbour end up together in its eight bytes.
             m.mutable_create_list()->set_name("n");
             m.mutable_create_list()->mutable_previous_list_id()->set_value("p");
         }),
         "22 08 0A 01 6E 12 03 0A 01 70"},
        {"deleting a list towards d", make<v1::ListMutation>([](auto& m) {
             // Two lengths are nested here: 05 covers the command and 03 the id message with its
             // single letter.
             m.mutable_delete_list_and_move_tasks()->mutable_destination_list_id()->set_value("d");
         }),
         "3A 05 0A 03 0A 01 64"},
        {"list applied without a placement",
         make<v1::AppliedListMutation>([](auto& m) { m.mutable_no_projection_change(); }), "0A 00"},
        {"list applied with no task moved",
         make<v1::AppliedListMutation>([](auto& m) { m.mutable_tasks_moved(); }), "1A 00"},
        {"list applied with no task deleted",
         make<v1::AppliedListMutation>([](auto& m) { m.mutable_tasks_deleted(); }), "22 00"},
        // Maintenance.
        {"purge keeps an empty identifier",
         make<v1::PurgeExpiredCompletedTasksRequest>([](auto& m) {
             // An empty element of a repeated field is still an element. It is written as 12 00,
             // so the receiver counts two ids.
             m.add_task_ids("a");
             m.add_task_ids("");
         }),
         "12 01 61 12 00"},
        // AI extraction and creation.
        {"extraction from one photo", make<v1::ExtractTaskCandidatesRequest>([](auto& m) {
             m.mutable_workspace_id()->set_value("w");
             // FF D8 is not valid UTF-8. It survives the round trip because the images are raw
             // bytes, whereas a text field would refuse it when parsed. The length is passed
             // explicitly so that data with a zero byte would not be cut short.
             m.mutable_images()->add_jpeg_images(std::string("\xFF\xD8", 2));
             m.mutable_images()->set_source(v1::TASK_CANDIDATE_IMAGE_SOURCE_PHOTO);
             m.set_language("ja");
         }),
         "0A 03 0A 01 77 1A 06 0A 02 FF D8 10 01 22 02 6A 61"},
        {"extraction limit reached", make<v1::ExtractTaskCandidatesResponse>([](auto& m) {
             // The reason is 3, and the rejection around it is field 2.
             m.mutable_rejected()->set_reason(
                 v1::EXTRACT_TASK_CANDIDATES_REJECTION_REASON_AI_EXTRACTION_LIMIT_EXCEEDED);
         }),
         "12 02 08 03"},
        {"extraction from an empty text",
         make<v1::ExtractTaskCandidatesRequest>([](auto& m) { m.set_text(""); }), "12 00"},
        {"extraction from no images of no source",
         make<v1::ExtractTaskCandidatesRequest>([](auto& m) { m.mutable_images(); }), "1A 00"},
        {"candidate with an unreadable due",
         make<v1::TaskCandidate>([](auto& m) { m.mutable_due()->mutable_unreadable(); }),
         "2A 02 1A 00"},
        {"candidate with an empty memo", make<v1::TaskCandidate>([](auto& m) { m.set_memo(""); }),
         "12 00"},
        {"creating tasks from the word milk", make<v1::CreateTasksFromAIRequest>([](auto& m) {
             // The tags go from 2A for the language, field 5, to 30 for the origin, field 6, and
             // 3A for the request id, field 7.
             m.mutable_workspace_id()->set_value("w");
             m.mutable_list_id()->set_value("l");
             m.set_text("milk");
             m.set_language("en");
             m.set_origin(v1::TASK_CREATION_ORIGIN_AI);
             m.set_request_id("R");
         }),
         "0A 03 0A 01 77 12 03 0A 01 6C 1A 04 6D 69 6C 6B 2A 02 65 6E 30 02 3A 01 52"},
        {"creation from an empty text without an origin",
         make<v1::CreateTasksFromAIRequest>([](auto& m) {
             // The two setters behave differently at their defaults: the empty text is written as
             // 1A 00, while the unspecified origin leaves no bytes.
             m.set_text("");
             m.set_origin(v1::TASK_CREATION_ORIGIN_UNSPECIFIED);
         }),
         "1A 00"},
        // Remote MCP reads.
        {"profile with a daily call limit",
         make<v1::GetRemoteMcpProfileResponse>([](auto& m) { m.set_calls_per_day(1000); }),
         "30 E8 07"},
        {"profile with the largest daily mutation limit",
         make<v1::GetRemoteMcpProfileResponse>(
             [](auto& m) { m.set_mutations_per_day(4294967295U); }),
         "40 FF FF FF FF 0F"},
        {"workspace summary with its kind alone",
         make<v1::RemoteMcpWorkspaceSummary>([](auto& m) { m.set_kind("SHARED"); }),
         "1A 06 53 48 41 52 45 44"},
        {"lists of the workspace with the empty identifier",
         make<v1::ListListSummariesRequest>([](auto& m) { m.set_workspace_id(""); }), ""},
        {"lists in the server's order, not by order key",
         make<v1::ListListSummariesResponse>([](auto& m) {
             // Encoding keeps the order in which elements were added. Sorting by order key would
             // put 61 before 62 and change the bytes.
             m.add_lists()->set_order_key("b");
             m.add_lists()->set_order_key("a");
         }),
         "0A 03 1A 01 62 0A 03 1A 01 61"},
        {"list summary with a shortened name",
         make<v1::RemoteMcpListSummary>([](auto& m) { m.set_name_truncated(true); }), "30 01"},
        {"listing today", make<v1::ListTasksRequest>([](auto& m) { m.mutable_today(); }), "1A 00"},
        {"listing the list with the empty identifier",
         make<v1::ListTasksRequest>([](auto& m) { m.set_list_id(""); }), "12 00"},
        {"listing a page of 50 of my tasks", make<v1::ListTasksRequest>([](auto& m) {
             // Two flags and the page size, 50 or 32 in hex, in fields 4, 5 and 6.
             m.set_assigned_to_me(true);
             m.set_include_completed(true);
             m.set_page_size(50);
         }),
         "20 01 28 01 30 32"},
        {"summary of a completed, pinned task with a note",
         make<v1::RemoteMcpTaskSummary>([](auto& m) {
             // Due and pinned time are empty but present, which gives 22 00 and 2A 00. A task
             // pinned at the zero instant therefore still reads as pinned.
             m.mutable_due();
             m.mutable_pinned_at();
             m.set_has_note(true);
             m.set_status(v1::TASK_STATUS_COMPLETED);
         }),
         "22 00 2A 00 48 01 50 02"},
        {"summary with an unlisted status", make<v1::RemoteMcpTaskSummary>([](auto& m) {
             // A status without a listed name keeps its number, 7.
             m.set_status(static_cast<v1::TaskStatus>(7));
         }),
         "50 07"},
        {"assignees in order with a repeat", make<v1::RemoteMcpTaskSummary>([](auto& m) {
             // The repeated user stays in the list twice: neither encoding nor decoding removes
             // duplicates or sorts.
             m.add_assignee_user_ids("b");
             m.add_assignee_user_ids("a");
             m.add_assignee_user_ids("b");
         }),
         "32 01 62 32 01 61 32 01 62"},
        {"task read as a default detail",
         make<v1::GetTaskResponse>([](auto& m) { m.mutable_task(); }), "0A 00"},
        {"detail with an empty recurrence and an appearance",
         make<v1::RemoteMcpTaskDetail>([](auto& m) {
             // Both messages are present without content. Appearance is field 10, so its tag is 10
             // * 8 + 2 = 82, or 52 in hex.
             m.mutable_recurrence();
             m.mutable_appeared_at();
         }),
         "32 00 52 00"},
        {"subtasks in the server's order, not by order key",
         make<v1::RemoteMcpTaskDetail>([](auto& m) {
             // Each add call appends a new subtask, so these are two elements, kept in the order
             // b, a.
             m.add_subtasks()->set_order_key("b");
             m.add_subtasks()->set_order_key("a");
         }),
         "1A 03 1A 01 62 1A 03 1A 01 61"},
        {"attachment beyond 32 bits",
         make<v1::RemoteMcpAttachmentMetadata>([](auto& m) { m.set_byte_size(1ULL << 32); }),
         "20 80 80 80 80 10"},
        {"comment with an empty author",
         make<v1::RemoteMcpComment>([](auto& m) { m.set_author_user_id(""); }), "12 00"},
        {"search including completed tasks", make<v1::SearchTasksRequest>([](auto& m) {
             // Searching uses fields 3 and 4 for what listing tasks puts in fields 5 and 6, so the
             // two requests do not share a layout.
             m.set_include_completed(true);
             m.set_page_size(50);
         }),
         "18 01 20 32"},
        {"search scanned the largest count",
         make<v1::SearchTasksResponse>([](auto& m) { m.set_scanned_count(4294967295U); }),
         "20 FF FF FF FF 0F"},
        {"search page of two tasks and its token", make<v1::SearchTasksResponse>([](auto& m) {
             // Both calls append, so two separate tasks are written, each with its own 0A 03,
             // followed by the page token.
             m.add_tasks()->set_id("a");
             m.add_tasks()->set_id("b");
             m.set_next_page_token("n");
         }),
         "0A 03 0A 01 61 0A 03 0A 01 62 12 01 6E"},
        // Workspaces, sharing and memberships.
        {"personal workspace in Japanese", make<v1::EnsurePersonalWorkspaceRequest>([](auto& m) {
             m.set_initial_locale(v1::BOOTSTRAP_LOCALE_JA);
         }),
         "08 01"},
        {"empty emoji avatar", make<v1::MembershipAvatarInput>([](auto& m) { m.mutable_emoji(); }),
         "12 00"},
        {"uploaded image avatar", make<v1::MembershipAvatarInput>([](auto& m) {
             // The object key sits one level down, inside the image message, so three bytes follow
             // the outer tag 22.
             m.mutable_uploaded_image()->set_object_key("k");
         }),
         "22 03 0A 01 6B"},
        {"copied profile under the empty name",
         make<v1::MembershipProfileSource>([](auto& m) { m.set_copied_display_name(""); }),
         "1A 00"},
        {"workspace renamed",
         make<v1::RenameWorkspaceResponse>([](auto& m) { m.mutable_renamed(); }), "0A 00"},
        {"image compression turned on",
         make<v1::UpdateWorkspaceImageCompressionRequest>([](auto& m) {
             // The workspace id is wrapped in a message of its own, and the flag follows as field
             // 2.
             m.mutable_workspace_id()->set_value("w");
             m.set_compress_attachment_images(true);
         }),
         "0A 03 0A 01 77 10 01"},
        {"sharing refused for a long name", make<v1::WorkspaceSharingRejected>([](auto& m) {
             // The bytes are hex, so 10 stands for reason 16.
             m.set_reason(v1::WORKSPACE_SHARING_REJECTION_REASON_WORKSPACE_NAME_TOO_LONG);
         }),
         "08 10"},
        {"created workspace with an empty identifier",
         make<v1::CreatedSharedWorkspace>([](auto& m) { m.mutable_workspace_id(); }), "0A 00"},
        {"leave refusal text is field 3",
         make<v1::LeaveWorkspaceRejected>([](auto& m) { m.set_message("x"); }), "1A 01 78"},
        {"delete refusal text is field 2",
         make<v1::DeleteWorkspaceRejected>([](auto& m) { m.set_message("x"); }), "12 01 78"},
        {"member removal refused with defaults",
         make<v1::RemoveWorkspaceMemberResponse>([](auto& m) { m.mutable_rejected(); }), "12 00"},
        {"invitation naming the shared workspace with the empty name",
         make<v1::CreateInvitationRequest>([](auto& m) { m.set_shared_workspace_name(""); }),
         "1A 00"},
        {"unmuting",
         make<v1::UpdateMembershipNotificationSettingsRequest>([](auto& m) { m.set_muted(false); }),
         "18 00"},
        {"disabling due reminders",
         make<v1::UpdateMembershipNotificationSettingsRequest>([](auto& m) {
             // Enabled stays at false and is not written, so an override with just a key is what
             // switches a notification off.
             m.mutable_override()->set_key(v1::MEMBERSHIP_NOTIFICATION_KEY_REMINDER_DUE);
         }),
         "22 02 08 01"},
        {"enabling member joins",
         make<v1::UpdateMembershipNotificationSettingsRequest>([](auto& m) {
             m.mutable_override()->set_key(v1::MEMBERSHIP_NOTIFICATION_KEY_WORKSPACE_MEMBER_JOINED);
             // Switching on is spelled out: 10 01 follows the key, and the length grows from 2 to
             // 4.
             m.mutable_override()->set_enabled(true);
         }),
         "22 04 08 05 10 01"},
        {"keeping the avatar under the empty name",
         make<v1::UpdateMembershipProfileSource>(
             [](auto& m) { m.mutable_preserve_current_avatar(); }),
         "1A 00"},
        // Uploads and grants.
        {"avatar preparation", make<v1::PrepareAvatarUploadRequest>([](auto& m) {
             m.set_mime_type(v1::IMAGE_AVATAR_MIME_TYPE_JPEG);
         }),
         "18 01"},
        {"file size limit", make<v1::AttachmentFileSizeLimitExceeded>([](auto& m) {
             // This message and the storage limit below encode to the same bytes with different
             // meanings. Field 1 is the limit here and the used bytes there; field 2 is the
             // declared size here and the limit there. Parsing one as the other would succeed and
             // mix up the values.
             m.set_limit_bytes(5);
             m.set_declared_bytes(7);
         }),
         "08 05 10 07"},
        {"storage limit", make<v1::AttachmentWorkspaceStorageLimitExceeded>([](auto& m) {
             m.set_used_bytes(5);
             m.set_limit_bytes(7);
         }),
         "08 05 10 07"},
        {"preparation refused over the file size",
         make<v1::PrepareAttachmentUploadRejected>([](auto& m) {
             // The size details are nested as field 3: 08 0A is the limit of 10 and 10 14 the
             // declared 20.
             m.set_reason(v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_FILE_SIZE_LIMIT_EXCEEDED);
             m.mutable_file_size_limit()->set_limit_bytes(10);
             m.mutable_file_size_limit()->set_declared_bytes(20);
             m.set_message("m");
         }),
         "08 05 1A 04 08 0A 10 14 22 01 6D"},
        {"completion refused with the same values",
         make<v1::CompleteAttachmentUploadRejected>([](auto& m) {
             // The completion reason is a different enum, so it is given by number. With 5 the
             // bytes equal those of the refused preparation above, which pins the two refusals to
             // one layout.
             m.set_reason(static_cast<v1::CompleteAttachmentUploadRejectionReason>(5));
             m.mutable_file_size_limit()->set_limit_bytes(10);
             m.mutable_file_size_limit()->set_declared_bytes(20);
             m.set_message("m");
         }),
         "08 05 1A 04 08 0A 10 14 22 01 6D"},
        {"grant ends with its expiry and the bearer scheme",
         make<v1::IssuedWorkspaceAttachmentGrant>([](auto& m) {
             // The expiry is present but empty, field 8, and the scheme follows as field 9.
             m.mutable_expires_at();
             m.set_authorization_scheme(v1::WORKSPACE_ATTACHMENT_GRANT_AUTHORIZATION_SCHEME_BEARER);
         }),
         "42 00 48 01"},
    };
    for (const auto& fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        const Message& built = *fixture.message;

        EXPECT_EQ(toHex(built.SerializeAsString()), fixture.hex);

        // New() makes an empty message of the same concrete type, though only the base class is
        // known here. The caller owns the result, so it goes straight into a unique_ptr.
        const std::unique_ptr<Message> decoded(built.New());
        // A failed parse ends the test, since the checks after it would compare a half-filled
        // message. Later fixtures are then not run.
        ASSERT_TRUE(decoded->ParseFromString(fromHex(fixture.hex)));
        EXPECT_TRUE(messagesEqual(*decoded, built));
        // Encoding the decoded message again shows that decoding lost and added nothing that
        // affects the bytes.
        EXPECT_EQ(toHex(decoded->SerializeAsString()), fixture.hex);
    }
}

// Inputs that decode to a message whose encoding differs from the input: later oneof members win,
// repeated message fields merge, unknown and reserved numbers and listed numbers arriving with
// another wire type move behind the listed fields.
struct Reencoding {
    const char* name;
    // A pointer to a function that makes an empty message of the wanted type, so that a row can
    // name its type without building anything.
    std::unique_ptr<Message> (*type)();
    const char* input;
    const char* output;
};

// Gives a message type the one signature the table can hold, with the result returned through the
// base class.
template <class T>
std::unique_ptr<Message> type() {
    return std::make_unique<T>();
}

// Fields the message does not list are kept and written last, so 0A 01 78 12 00 comes back as 12
// 00 0A 01 78. The same happens to a listed number with the wrong wire type: 0A 01 78 is field 1
// as text where a varint belongs, so it moves behind 08 04, and the reason is taken from the
// varint.
TEST(WireFixturesTest, DecodingMergesAndKeepsUnknownFieldsBehindListedOnes) {
    // Lengths change when messages merge: two update-required members of three bytes each become
    // one of six, 12 06. Repeated values append, so weekday 1 and weekday 3 from two rules give 2A
    // 02 01 03. Switching to another member of a oneof drops the earlier one with its content,
    // which is why 12 02 08 01 0A 00 leaves just 0A 00.
    const Reencoding cases[] = {
        {"reserved avatar number", &type<v1::MembershipAvatarInput>, "0A 01 78 12 00",
         "12 00 0A 01 78"},
        {"reserved avatar request number", &type<v1::PrepareAvatarUploadRequest>, "08 05 18 01",
         "18 01 08 05"},
        {"reserved checklist number in the task envelope", &type<v1::TaskMutation>,
         "4A 00 0A 01 61", "0A 01 61 4A 00"},
        {"reserved default-list number in the list envelope", &type<v1::ListMutation>,
         "32 00 0A 01 61", "0A 01 61 32 00"},
        {"reserved subtask number", &type<v1::DeleteSubtaskCommand>, "0A 01 78 12 00",
         "12 00 0A 01 78"},
        {"unknown config number", &type<v1::UserConfigInput>, "32 00 28 07", "28 07 32 00"},
        {"unassigned support request number", &type<v1::SubmitSupportRequestRequest>,
         "12 00 0A 01 6F", "0A 01 6F 12 00"},
        {"unpacked row order", &type<v1::TaskRowDisplayConfigInput>, "08 01 08 02", "0A 02 01 02"},
        {"packed and unpacked weekdays", &type<v1::ScheduledWeeklyRecurrence>, "2A 01 01 28 03",
         "2A 02 01 03"},
        {"later launch outcome wins", &type<v1::LaunchAppResponse>, "12 00 0A 00", "0A 00"},
        {"two update-required members merge", &type<v1::LaunchAppResponse>,
         "12 03 0A 01 31 12 03 12 01 75", "12 06 0A 01 31 12 01 75"},
        {"two weekly rules append their weekdays", &type<v1::TaskRecurrenceRule>,
         "12 03 2A 01 01 12 03 2A 01 03", "12 04 2A 02 01 03"},
        {"date then date-time keeps the date-time", &type<v1::TaskCandidateDue>, "0A 00 12 00",
         "12 00"},
        {"today then list keeps the list", &type<v1::ListTasksRequest>, "1A 00 12 00", "12 00"},
        {"list then today keeps today", &type<v1::ListTasksRequest>, "12 00 1A 00", "1A 00"},
        {"rejected then updated keeps a fresh state", &type<v1::UpdateUserConfigResponse>,
         "12 02 08 01 0A 00", "0A 00"},
        {"two placements merge", &type<v1::TaskMutationResult>,
         "12 05 12 03 12 01 6B 12 04 12 02 18 07", "12 07 12 05 12 01 6B 18 07"},
        {"two moved-task lists append", &type<v1::ListMutationResult>,
         "12 04 1A 02 0A 00 12 04 1A 02 0A 00", "12 06 1A 04 0A 00 0A 00"},
        {"last scalar wins", &type<v1::TaskAppErrorDetail>, "08 01 08 02", "08 02"},
        {"listed numbers with another wire type stay unknown", &type<v1::TaskAppErrorDetail>,
         "0A 01 78 08 04 28 05", "08 04 0A 01 78 28 05"},
        {"two occurrences of a message field merge", &type<v1::SubmitSupportRequestRequest>,
         "3A 02 30 01 3A 02 40 05", "3A 04 30 01 40 05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto message = c.type();

        ASSERT_TRUE(message->ParseFromString(fromHex(c.input)));

        // The output is compared rather than the fields, because unknown fields show up in the
        // bytes but have no accessor of their own.
        EXPECT_EQ(toHex(message->SerializeAsString()), c.output);
    }
}

// 4A is field 9 with a length, and its two bytes are skipped as a whole. The 0A inside them is
// therefore not taken for a field of the mutation, and no command is selected.
TEST(WireFixturesTest, ReservedNumbersSetNoField) {
    v1::TaskMutation mutation;

    ASSERT_TRUE(mutation.ParseFromString(fromHex("4A 02 0A 00")));

    EXPECT_EQ(mutation.command_case(), v1::TaskMutation::COMMAND_NOT_SET);
    EXPECT_FALSE(mutation.has_workspace_id());
}

TEST(WireFixturesTest, RefusesMalformedInput) {
    // The library logs an error for text that is not UTF-8. The silencer works for as long as it
    // exists, so it has to stay a named variable that lives to the end of the test.
    const google::protobuf::LogSilencer silenceInvalidUtf8Report;
    // In the first row, FF can never occur in UTF-8. The second promises five bytes and brings
    // one. In the third, FF has its top bit set, which says that another byte follows, but none
    // does. The last, 0C, is field 1 with wire type 4, the end of a group that was not started.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"string that is not UTF-8", fromHex("2A 01 FF")},
        {"truncated length", fromHex("2A 05 61")},
        {"truncated varint", fromHex("08 FF")},
        {"end of a group never opened", fromHex("0C")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        v1::TaskAppErrorDetail detail;

        EXPECT_FALSE(detail.ParseFromString(c.bytes));
    }
}

// The parser's default recursion limit is 100 levels, which stops input made of little but
// openings from exhausting the stack. The tested depths are 99, which passes, and 101, which is
// refused.
TEST(WireFixturesTest, RefusesNestingDeeperThanOneHundredLevels) {
    const auto nestedGroups = [](int depth) {
        // 7B is 15 * 8 + 3, the start of a group with field number 15, and 7C is 15 * 8 + 4, its
        // end. Depth 2 gives 7B 7B 7C 7C. Ends must match starts in number, or the input would be
        // refused for that instead of its depth.
        return std::string(static_cast<std::size_t>(depth), '\x7B') +
               std::string(static_cast<std::size_t>(depth), '\x7C');
    };
    v1::TaskAppErrorDetail detail;

    EXPECT_TRUE(detail.ParseFromString(nestedGroups(99)));
    EXPECT_FALSE(detail.ParseFromString(nestedGroups(101)));
}

}  // namespace
}  // namespace quorla::rpc_contract
