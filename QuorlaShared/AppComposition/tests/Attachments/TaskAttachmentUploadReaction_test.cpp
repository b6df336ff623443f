/*
 * Feeds uploadFailureReaction a table of recorded failures and compares the result with the
 * reaction that the row expects. The expected reactions are made of a prompt, a notice key and the
 * kind to report, and the rows show how the failure, the handled flag, the two kinds and the task
 * context select among them. The function is called directly, so no service, event loop or server
 * answer takes part. No row depends on another.
 */
#include "AppComposition/Attachments/TaskAttachmentUploadReaction.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "AppComposition/testing/Attachments/TaskAttachmentViewerHarness.h"
#include "taskapp/v1/contract_enums.pb.h"

namespace quorla::app_composition {
namespace task_attachment_upload_reaction_test {

namespace v1 = taskapp::v1;
using Failure = TaskAttachmentUploadFailure;
using Kind = domain::AttachmentMimeType;
using Prompt = TaskAttachmentLimitPrompt;

TEST(TaskAttachmentUploadReactionTest, TheFirstMatchingRuleDecides) {
    // The two contexts differ only in attachmentCountLimit, so the pair of task-full rows isolates
    // its effect: with the limit set to 3 the refusal brings no notice, and without it the general
    // upload message appears.
    auto limited = testing::attachmentContext({});
    limited.attachmentCountLimit = 3;
    const auto unlimited = testing::attachmentContext({});
    const Failure taskFull{Failure::PrepareRejected{
        v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_TASK_ATTACHMENT_LIMIT_EXCEEDED}};
    struct Case {
        const char* name;
        std::optional<Failure> failure;
        // True suppresses a notice, as the row with the network error shows. It does not suppress
        // a prompt: the rows for full storage and for a file of 11 over 10 pass true and still
        // expect one.
        bool handled;
        std::optional<Kind> kind;
        // Stands in for kind when that is empty: the row that has only gif here still gets its
        // prompt and reports gif. With both empty, 11 over 10 brings the general notice in place
        // of the prompt.
        std::optional<Kind> lastKind;
        // The storage prompt names workspace w1, which the failure {5, 3} does not hold, so the id
        // comes from here. Without a context the same failure falls back to the general notice.
        std::optional<TaskAttachmentContext> context;
        // Designated initializers name only the parts a row expects. The others keep their
        // defaults, so a row with eventKind alone expects neither prompt nor notice.
        TaskAttachmentUploadReaction expected;
    };
    // Several rows reuse a failure type to mark where a rule stops. A size of 11 against a limit
    // of 10 prompts with the 10, while 11 against 11 is no excess and goes on to the notice. The
    // list-locked rows pass handled as false and still expect no notice, so that silence comes
    // from the refusal itself.
    const Case cases[] = {
        {"prepare refused: list locked",
         Failure{
             Failure::PrepareRejected{v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_LIST_LOCKED}},
         false,
         Kind::pdf,
         std::nullopt,
         unlimited,
         {.eventKind = Kind::pdf}},
        {"complete refused: list locked",
         Failure{Failure::CompleteRejected{
             v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_LIST_LOCKED}},
         false,
         Kind::pdf,
         std::nullopt,
         unlimited,
         {.eventKind = Kind::pdf}},
        {"storage full",
         Failure{Failure::WorkspaceStorageLimitExceeded{5, 3}},
         true,
         Kind::png,
         std::nullopt,
         unlimited,
         {.prompt = Prompt{Prompt::WorkspaceStorage{domain::WorkspaceId{"w1"}, 5, 3}},
          .eventKind = Kind::png}},
        {"storage full without a context",
         Failure{Failure::WorkspaceStorageLimitExceeded{5, 3}},
         false,
         Kind::png,
         std::nullopt,
         std::nullopt,
         {.noticeKey = "attachmentUploadFailedMessage", .eventKind = Kind::png}},
        {"file too large, the last kind",
         Failure{Failure::FileSizeLimitExceeded{11, 10}},
         true,
         std::nullopt,
         Kind::gif,
         unlimited,
         {.prompt = Prompt{Prompt::FileTooLarge{10}}, .eventKind = Kind::gif}},
        {"file size at its limit",
         Failure{Failure::FileSizeLimitExceeded{11, 11}},
         false,
         Kind::pdf,
         std::nullopt,
         unlimited,
         {.noticeKey = "attachmentUploadFailedMessage", .eventKind = Kind::pdf}},
        {"file too large, no kind known",
         Failure{Failure::FileSizeLimitExceeded{11, 10}},
         false,
         std::nullopt,
         std::nullopt,
         unlimited,
         {.noticeKey = "attachmentUploadFailedMessage"}},
        {"task full under a lower count limit",
         taskFull,
         false,
         Kind::pdf,
         std::nullopt,
         limited,
         {.eventKind = Kind::pdf}},
        {"task full without a lower count limit",
         taskFull,
         false,
         Kind::pdf,
         std::nullopt,
         unlimited,
         {.noticeKey = "attachmentUploadFailedMessage", .eventKind = Kind::pdf}},
        {"notice already offered",
         Failure{Failure::PrepareFailed{TaskAttachmentUploadAPIError::network}},
         true,
         Kind::pdf,
         std::nullopt,
         unlimited,
         {.eventKind = Kind::pdf}},
        {"preparation failed",
         Failure{Failure::PrepareFailed{TaskAttachmentUploadAPIError::unexpected}},
         false,
         Kind::pdf,
         std::nullopt,
         unlimited,
         {.noticeKey = "attachmentPrepareFailedMessage", .eventKind = Kind::pdf}},
        {"completion failed",
         Failure{Failure::CompleteFailed{TaskAttachmentUploadAPIError::network}},
         false,
         Kind::pdf,
         std::nullopt,
         unlimited,
         {.noticeKey = "attachmentCompleteFailedMessage", .eventKind = Kind::pdf}},
        {"invalid selection",
         Failure{Failure::InvalidSelection{}},
         false,
         Kind::jpeg,
         std::nullopt,
         unlimited,
         {.noticeKey = "attachmentSelectionFailedMessage", .eventKind = Kind::jpeg}},
        {"picker failed",
         Failure{Failure::SelectionFailed{}},
         false,
         Kind::jpeg,
         std::nullopt,
         unlimited,
         {.noticeKey = "attachmentSelectionFailedMessage", .eventKind = Kind::jpeg}},
        {"upload failed",
         Failure{Failure::UploadFailed{TaskAttachmentUploadHTTPError::http(500)}},
         false,
         Kind::pdf,
         std::nullopt,
         unlimited,
         {.noticeKey = "attachmentUploadFailedMessage", .eventKind = Kind::pdf}},
        {"none recorded",
         std::nullopt,
         false,
         std::nullopt,
         std::nullopt,
         unlimited,
         {.noticeKey = "attachmentUploadFailedMessage"}},
    };
    for (const auto& row : cases) {
        // The assertion below has the same source line for every row, so only this trace tells
        // which row failed.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(
            uploadFailureReaction(row.failure, row.handled, row.kind, row.lastKind, row.context),
            row.expected);
    }
}

}  // namespace task_attachment_upload_reaction_test
}  // namespace quorla::app_composition
