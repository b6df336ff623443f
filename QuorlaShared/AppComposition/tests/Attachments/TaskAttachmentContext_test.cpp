/*
 * Checks when two attachment contexts count as the same one, and which notice key belongs to which
 * open failure. The context test copies one built context and changes the copies, then compares
 * them with the original through isSameContext, which also takes empty optionals. The failure test
 * walks a table of failures and their keys.
 */
#include "AppComposition/Attachments/TaskAttachmentContext.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "AppComposition/Attachments/TaskAttachmentOpenFailure.h"
#include "AppComposition/testing/Attachments/TaskAttachmentViewerHarness.h"

namespace quorla::app_composition {
namespace task_attachment_context_test {

TEST(TaskAttachmentContextTest, TheSameContextIsTheSameUserWorkspaceAndTask) {
    const auto shown = testing::attachmentContext({});
    auto locked = shown;
    locked.isListLocked = true;
    // The lock, the count limit, the attachments and the title may all change while a context
    // stays the same one.
    locked.attachmentCountLimit = 3;
    locked.task.attachments = {testing::pdfAttachment("abcdefghijklmnopqrstuA", 5, "sha256:x")};
    locked.task.title = domain::TaskTitle{"Renamed"};
    EXPECT_TRUE(isSameContext(shown, locked));
    // Equality still sees these changes, so code that needs to notice an edited list must compare
    // with == and not with isSameContext.
    EXPECT_NE(shown, locked);

    struct Case {
        const char* name;
        void (*change)(TaskAttachmentContext&);
    };
    const Case others[] = {
        {"another task", [](TaskAttachmentContext& c) { c.task.id.value = "t2"; }},
        {"another workspace", [](TaskAttachmentContext& c) { c.task.workspaceId.value = "w2"; }},
        {"another user", [](TaskAttachmentContext& c) { c.userId.value = "u2"; }},
    };
    for (const auto& [name, change] : others) {
        SCOPED_TRACE(name);
        // A new copy for each case keeps the changes from adding up, so one differing identifier
        // has to be enough.
        auto other = shown;
        change(other);
        EXPECT_FALSE(isSameContext(shown, other));
    }
    // Identifiers compare as bytes: the composed and decomposed forms of one text differ.
    auto composed = shown;
    // In UTF-8 this is the bytes C3 A9, and the form below is 65 CC 81, though both show the same
    // letter.
    composed.task.id.value = "\u00e9";
    auto decomposed = shown;
    decomposed.task.id.value = "e\u0301";
    EXPECT_FALSE(isSameContext(composed, decomposed));
    EXPECT_FALSE(isSameContext(std::nullopt, shown));
    EXPECT_FALSE(isSameContext(shown, std::nullopt));
    // Unlike ==, which holds two empty optionals equal, no context is never the same context, not
    // even as another missing one.
    EXPECT_FALSE(isSameContext(std::nullopt, std::nullopt));
}

TEST(TaskAttachmentOpenFailureTest, EachFailureHasItsNoticeKey) {
    using enum TaskAttachmentOpenFailure;
    const std::pair<TaskAttachmentOpenFailure, const char*> keys[] = {
        {corrupt, "attachmentCorruptMessage"},
        {offline, "attachmentOfflineMissMessage"},
        {storageFull, "attachmentStorageFullMessage"},
        {temporary, "attachmentTemporaryFailureMessage"},
        {openFailed, "attachmentOpenFailedMessage"},
        {viewerUnavailable, "attachmentViewerUnavailableMessage"},
    };
    for (const auto& [failure, key] : keys) {
        EXPECT_EQ(noticeKey(failure), key);
    }
}

}  // namespace task_attachment_context_test
}  // namespace quorla::app_composition
