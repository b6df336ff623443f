// The store's removal bound as the task detail's host binds it: to a real task detail store over
// an account database.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/Attachments/TaskAttachmentStore.h"
#include "AppComposition/testing/Attachments/TaskAttachmentUploadHarness.h"
#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/testing/TaskFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace task_attachment_store_removal_test {

using app_logic::testing::listOf;
using app_logic::testing::testTask;

// Gives task t1 the attachment the test later deletes. The test calls validAttachment('a') again
// to name it, which works because the fixture yields the same id for the same tag.
domain::Task taskWithAttachment() {
    domain::Task task = testTask("t1", "l1");
    task.attachments = {domain::testing::validAttachment('a')};
    return task;
}

TEST(TaskAttachmentStoreRemovalTest, ARemovalQueuesOneRemoveAttachmentMutation) {
    testing::TaskDetailStoreHarness detailHarness({listOf("l1", "a")}, {taskWithAttachment()});
    const auto detail = detailHarness.makeStore("l1");
    // The detail store is started to its end before anything is deleted, because the context
    // closure below answers nullopt for as long as detail has no task.
    runtime::runToCompletion(detail->start());
    testing::TaskAttachmentUploadHarness uploadHarness;
    std::vector<std::string> notices;
    // The removal closure hands the id straight to the detail store, so the delete runs through
    // real task mutations instead of a fake. openFile and limitPrompt stay empty because this test
    // neither opens a file nor reaches a limit.
    TaskAttachmentStore store({
        .uploadService = uploadHarness.makeService(),
        .context = [detail]() -> std::optional<TaskAttachmentContext> {
            if (!detail->task()) {
                return std::nullopt;
            }
            // Built anew on each call from the detail's present task, so the store does not work
            // from a copy taken when it was constructed.
            return TaskAttachmentContext{.userId = domain::UserId{testing::kUserID},
                                         .task = *detail->task()};
        },
        .openFile = {},
        .cancelViewer = [] {},
        .remove =
            [detail](domain::AttachmentId id) { return detail->removeAttachment(std::move(id)); },
        .notice = [&notices](std::string key, bool) { notices.push_back(std::move(key)); },
        .limitPrompt = {},
        .analytics = detailHarness.analytics,
    });
    // Counted beforehand so that the check measures only what the removal adds, whatever the
    // outbox held already.
    const auto before = detailHarness.account.taskOutbox().size();

    runtime::runToCompletion(store.delete_(domain::testing::validAttachment('a').id.value));

    const auto outbox = detailHarness.account.taskOutbox();
    // A fatal check, because back() on an empty outbox would be undefined; before + 1 is at least
    // one.
    ASSERT_EQ(outbox.size(), before + 1);
    EXPECT_EQ(outbox.back().kind, "REMOVE_ATTACHMENT");
    EXPECT_EQ(store.deleteFailedId(), std::nullopt);
    EXPECT_TRUE(notices.empty());
    // The stored task has lost its attachment by the time the delete ends, alongside the queued
    // mutation.
    EXPECT_TRUE(detailHarness.account.storedTask("t1")->attachments.empty());
    EXPECT_EQ(detailHarness.analytics->events,
              (std::vector<app_logic::ProductEvent>{
                  {app_logic::ProductEvent::AttachmentOperationCompleted{
                      .action = app_logic::ProductAttachmentAction::delete_,
                      .mediaType = app_logic::ProductAttachmentMediaType::pdf,
                      .result = app_logic::ProductFlowResult::succeeded}}}));
}

}  // namespace task_attachment_store_removal_test
}  // namespace quorla::app_composition
