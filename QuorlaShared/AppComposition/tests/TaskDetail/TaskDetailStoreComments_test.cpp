/*
 * Exercises comments, attachments, notices and guide pictures of a task detail store that runs on
 * a test account. The fixture starts the store on a task in the second list, and the tests then
 * call it as the screen would and drive the event loop until the returned task completes. Results
 * are checked on several sides: the store's own state, the account's stored task and queued
 * writes, and the notices and analytics events the harness collects. Some tests hold a returned
 * task back without driving it, to look at the state while a write is still under way.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

using app_logic::testing::listOf;
using app_logic::testing::testTask;

constexpr char kAttachmentID[] = "AAAAAAAAAAAAAAAAAAAAAA";

// "t1" in "l2" with one stored attachment.
domain::Task taskWithAttachment() {
    domain::Task task = testTask("t1", "l2");
    // The object key ends in the attachment's own id, so both are built from the same constant.
    task.attachments = {{.byteSize = 2048,
                         .contentHash = {"sha256:" + std::string(64, '0')},
                         .createdAt = {.seconds = 1'700'000'000, .nanoseconds = 0},
                         .fileName = {"plan.pdf"},
                         .id = {kAttachmentID},
                         .mimeType = {"application/pdf"},
                         .objectKey = {std::string("task-attachments/") + kAttachmentID}}};
    return task;
}

class TaskDetailStoreCommentsTest : public ::testing::Test {
protected:
    // Starting the store loads the task and its comments, which the tests read without checking
    // for their presence.
    TaskDetailStoreCommentsTest()
        : harness_({listOf("l1", "a"), listOf("l2", "b")}, {taskWithAttachment()}) {
        store_ = harness_.makeStore("l2");
        runtime::runToCompletion(store_->start());
    }

    // Texts in the store's order. The comments must have been loaded, since the result is
    // dereferenced unchecked.
    [[nodiscard]] std::vector<std::string> commentTexts() const {
        std::vector<std::string> texts;
        for (const domain::Comment& comment : store_->comments()->comments) {
            texts.push_back(comment.text.value);
        }
        return texts;
    }

    // Declared before the store it creates, so on teardown the fixture lets go of the store first.
    testing::TaskDetailStoreHarness harness_;
    std::shared_ptr<TaskDetailStore> store_;
};

TEST_F(TaskDetailStoreCommentsTest, ASecondSendOfTheSameTextIsRefusedAtOnce) {
    store_->setCommentDraft("Hi");

    auto first = store_->addComment();
    // Called before the event loop has run the first send to its end, so the same draft is still
    // being saved.
    auto second = store_->addComment();

    // Ready without driving the event loop: the refusal is decided within the call and does not
    // wait for the first send.
    ASSERT_TRUE(second.isReady());
    EXPECT_FALSE(runtime::runToCompletion(std::move(second)));
    // The refused send leaves the draft alone; it is emptied once the first send has succeeded.
    EXPECT_EQ(store_->commentDraft(), "Hi");
    EXPECT_TRUE(runtime::runToCompletion(std::move(first)));
    EXPECT_EQ(commentTexts(), (std::vector<std::string>{"Hi"}));
    EXPECT_EQ(store_->commentDraft(), "");
    EXPECT_FALSE(store_->childSaving());
    // One event for two calls: the refused send records nothing.
    EXPECT_EQ(
        harness_.analytics->events,
        (std::vector<app_logic::ProductEvent>{{app_logic::ProductEvent::TaskOperationCompleted{
            .action = app_logic::ProductTaskAction::updated,
            .result = app_logic::ProductOperationResult::succeeded}}}));

    // The same text once the first is saved is a new comment.
    store_->setCommentDraft("Hi");
    EXPECT_TRUE(runtime::runToCompletion(store_->addComment()));
    EXPECT_EQ(commentTexts(), (std::vector<std::string>{"Hi", "Hi"}));
}

TEST_F(TaskDetailStoreCommentsTest, RefusedCommentsKeepTheirText) {
    const std::string tooLong(1001, 'x');
    struct Case {
        const char* name;
        std::string draft;
        std::optional<std::string> code;
    };
    // A blank draft is refused without a code, while an overlong one carries a code. In both cases
    // the text stays in the input and no notice appears.
    for (const Case& row :
         {Case{"blank", "   ", std::nullopt}, Case{"too long", tooLong, "COMMENT_TEXT_TOO_LONG"}}) {
        SCOPED_TRACE(row.name);
        store_->setCommentDraft(row.draft);

        EXPECT_FALSE(runtime::runToCompletion(store_->addComment()));

        EXPECT_EQ(store_->commentDraft(), row.draft);
        EXPECT_EQ(store_->commentErrorCode(), row.code);
        EXPECT_TRUE(store_->comments()->comments.empty());
        EXPECT_TRUE(harness_.notices.empty());
    }
}

TEST_F(TaskDetailStoreCommentsTest, TextTypedWhileACommentSavesStaysInTheInput) {
    store_->setCommentDraft("first");
    auto adding = store_->addComment();
    // The send took its text when it was called, so this edit neither changes what is saved nor is
    // wiped when the save completes.
    store_->setCommentDraft("second");

    EXPECT_TRUE(runtime::runToCompletion(std::move(adding)));

    EXPECT_EQ(store_->commentDraft(), "second");
    EXPECT_EQ(commentTexts(), (std::vector<std::string>{"first"}));
}

TEST_F(TaskDetailStoreCommentsTest, DeletingAnUnknownCommentTellsTheUser) {
    store_->setCommentDraft("Hi");
    ASSERT_TRUE(runtime::runToCompletion(store_->addComment()));

    // Deleting an id that no comment has fails with a notice, and the existing comment stays for
    // the next step to delete.
    runtime::runToCompletion(store_->deleteComment("nope"));
    EXPECT_EQ(harness_.noticeKeys(), (std::vector<std::string>{"childFailedMessage"}));

    runtime::runToCompletion(store_->deleteComment(store_->comments()->comments[0].id.value));
    EXPECT_TRUE(store_->comments()->comments.empty());
    // The addition accounts for one event, the two deletions for the others.
    EXPECT_EQ(harness_.analytics->events.size(), 3U);
}

TEST_F(TaskDetailStoreCommentsTest, ACommentWriteRunsWhileATaskWriteHoldsItsQueue) {
    // Takes the task write queue and holds it until endTaskWrite. If comments waited in that same
    // queue, the addition below could not complete before the release.
    runtime::runToCompletion(store_->beginTaskWrite());
    store_->setCommentDraft("Hi");

    EXPECT_TRUE(runtime::runToCompletion(store_->addComment()));

    store_->endTaskWrite();
}

TEST_F(TaskDetailStoreCommentsTest, RemovingAnAttachmentWritesTheTaskWithoutIt) {
    const std::size_t pending = harness_.account.pendingTaskMutations();

    // An id the task does not have is refused before anything is queued, so the number of pending
    // writes stays the same.
    EXPECT_FALSE(runtime::runToCompletion(store_->removeAttachment({"BBBBBBBBBBBBBBBBBBBBBA"})));
    EXPECT_EQ(harness_.account.pendingTaskMutations(), pending);

    EXPECT_TRUE(runtime::runToCompletion(store_->removeAttachment({kAttachmentID})));
    EXPECT_TRUE(harness_.account.storedTask("t1")->attachments.empty());
    // The account's copy changes first; the store's task follows when its observation delivers the
    // change, so this has to be waited for.
    EXPECT_TRUE(runtime::runUntil([&] { return store_->task()->attachments.empty(); }));
    EXPECT_TRUE(harness_.notices.empty());
    EXPECT_TRUE(harness_.analytics->events.empty());
}

TEST_F(TaskDetailStoreCommentsTest, NoAttachmentIsRemovedWhileTheTaskIsBeingDeleted) {
    const std::size_t pending = harness_.account.pendingTaskMutations();
    // Not driven yet, but the store is already marked as deleting when the call returns. That mark
    // is what the removal below runs into.
    auto deleting = store_->remove();
    ASSERT_TRUE(store_->deleting());

    EXPECT_FALSE(runtime::runToCompletion(store_->removeAttachment({kAttachmentID})));

    runtime::runToCompletion(std::move(deleting));
    // The one added write is the deletion itself.
    EXPECT_EQ(harness_.account.pendingTaskMutations(), pending + 1);
}

TEST_F(TaskDetailStoreCommentsTest, ALinkThatDidNotOpenBecomesANotice) {
    store_->noteURLFailed();

    ASSERT_TRUE(store_->notice());
    EXPECT_EQ(store_->notice()->key, "linkOpenFailedMessage");
    EXPECT_TRUE(store_->notice()->isError);
    // The notice is both kept in the store and passed on to the harness's listener.
    EXPECT_EQ(harness_.notices, std::vector<TaskDetailNotice>{*store_->notice()});
}

TEST(TaskDetailStoreGuideImageTest, ThePictureIsThePhonesForTheLocaleAndNoneWithoutAGuide) {
    testing::TaskDetailStoreHarness harness({listOf("l1", "a")}, {});
    const auto asset = [](app_logic::OnboardingGuidePlatform platform, std::string locale,
                          std::string url) {
        return app_logic::PublicOnboardingGuideAsset{.key = "welcome",
                                                     .version = 2,
                                                     .platform = platform,
                                                     .locale = std::move(locale),
                                                     .publicURL = std::move(url)};
    };
    // The Android picture comes first on purpose: a lookup by key, version and locale that ignored
    // the platform would pick it for "ja".
    harness.guideAssets = {
        asset(app_logic::OnboardingGuidePlatform::android, "ja",
              "https://cdn.example/android-ja.png"),
        asset(app_logic::OnboardingGuidePlatform::ios, "ja", "https://cdn.example/ios-ja.png"),
        asset(app_logic::OnboardingGuidePlatform::ios, "en", "https://cdn.example/ios-en.png")};
    const auto store = harness.makeStore();
    domain::Task task = testTask("t1", "l1");
    // Applied directly, without starting the store. This task refers to no guide, so there is no
    // picture although matching locales exist.
    store->applyTask(task);
    EXPECT_EQ(store->guideImageURL("ja"), std::nullopt);

    task.onboardingGuide = domain::OnboardingGuideReference{.key = {"welcome"}, .version = 2};
    store->applyTask(task);

    // The region is dropped to find "ja"; a language without a picture of its own, such as "fr",
    // falls back to "en".
    EXPECT_EQ(store->guideImageURL("ja_JP"), "https://cdn.example/ios-ja.png");
    EXPECT_EQ(store->guideImageURL("fr"), "https://cdn.example/ios-en.png");
    // The assets are all version 2, so a reference to version 3 matches none and no older picture
    // is shown in its place.
    task.onboardingGuide->version = 3;
    store->applyTask(task);
    EXPECT_EQ(store->guideImageURL("ja"), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_composition
