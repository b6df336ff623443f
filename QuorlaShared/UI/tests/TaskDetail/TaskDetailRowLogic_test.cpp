/*
 * Checks the plain functions behind the attachment and comment rows: status line, click action,
 * label spacing, button states, add control and comment header. They are called directly with
 * small values, so no window, store or event loop is involved. Most cases sit in tables whose
 * attachment has the ID "a1", and the work state names the attachment being opened or deleted,
 * which is how a case tells this row from another.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "UI/TaskDetail/TaskDetailRowLogic.h"

namespace quorla::ui {
namespace {

namespace attachmentLogic = TaskDetailAttachmentRowLogic;
using app_logic::TaskAttachmentPreviewPhase;
using l10n::AppLocale;

// Only the size varies. The fixed ID "a1" is what the cases put in openingID or deletingID to mean
// this very row; "a2" and "a3" mean other rows.
app_logic::TaskDetailAttachment rowLogicAttachment(std::int64_t byteSize) {
    return {
        .id = "a1", .fileName = "plan.pdf", .mimeType = "application/pdf", .byteSize = byteSize};
}

TEST(TaskDetailRowLogicTest, TheStatusLineReadsDeletingThenOpeningThenTheSize) {
    // Sizes count in steps of 1024: 1572864 is 1.5 × 1024 × 1024 and reads "1.5 MB", while 1047552
    // is 1023 × 1024, just short of a megabyte, and reads "1,023 KB". The locale picks the decimal
    // and grouping signs. When the row is both opening and being deleted, the deletion's text
    // wins.
    const struct {
        const char* name;
        std::int64_t byteSize;
        TaskAttachmentWork work;
        AppLocale locale;
        std::string expected;
    } cases[] = {
        {"megabytes", 1572864, {}, AppLocale::en, "1.5 MB"},
        {"thousands grouped", 1047552, {}, AppLocale::en, "1,023 KB"},
        {"German decimals", 1572864, {}, AppLocale::de, "1,5 MB"},
        {"another row opens", 1024, {.openingID = "a2", .deletingID = "a3"}, AppLocale::en, "1 KB"},
        {"opening", 1024, {.openingID = "a1"}, AppLocale::en, "Opening attachment…"},
        {"deleting", 1024, {.deletingID = "a1"}, AppLocale::en, "Saving removal…"},
        {"both", 1024, {.openingID = "a1", .deletingID = "a1"}, AppLocale::en, "Saving removal…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(attachmentLogic::statusLine(rowLogicAttachment(c.byteSize), c.work, c.locale),
                  c.expected);
    }
}

TEST(TaskDetailRowLogicTest, AClickFollowsThePreviewPhase) {
    // An empty preview stands for an attachment without one: a click opens it and the label sits
    // closer, at 8. With a preview the spacing is 12 in each phase, and a click does something
    // only once loading has ended, well or badly.
    const struct {
        std::optional<TaskAttachmentPreviewPhase> preview;
        attachmentLogic::ClickAction expected;
        double spacing;
    } cases[] = {
        {std::nullopt, attachmentLogic::ClickAction::open, 8},
        {TaskAttachmentPreviewPhase::waiting, attachmentLogic::ClickAction::nothing, 12},
        {TaskAttachmentPreviewPhase::loading, attachmentLogic::ClickAction::nothing, 12},
        {TaskAttachmentPreviewPhase::loaded, attachmentLogic::ClickAction::showImage, 12},
        {TaskAttachmentPreviewPhase::failed, attachmentLogic::ClickAction::retryPreview, 12},
    };
    for (const auto& c : cases) {
        // The trace prints the phase as its number, with -1 for no preview.
        SCOPED_TRACE(c.preview ? static_cast<int>(*c.preview) : -1);
        EXPECT_EQ(attachmentLogic::clickAction(c.preview), c.expected);
        EXPECT_EQ(attachmentLogic::labelSpacing(c.preview.has_value()), c.spacing);
    }
}

TEST(TaskDetailRowLogicTest, AnyOpeningOrDeletionStopsEveryRowAndViewingOnlyTheMainButtons) {
    // The main and delete buttons take just the work state and no ID, so an opening or deletion of
    // "a2" blocks the row "a1" too. Only busy compares the ID. Switching viewing off blocks the
    // main button but leaves deletion possible, and a failed deletion blocks neither, so it can be
    // tried again.
    const struct {
        const char* name;
        TaskAttachmentWork work;
        bool main;
        bool remove;
        bool busy;
    } cases[] = {
        {"idle", {}, true, true, false},
        {"another opens", {.openingID = "a2"}, false, false, false},
        {"this one deletes", {.deletingID = "a1"}, false, false, true},
        {"this one opens", {.openingID = "a1"}, false, false, true},
        {"viewing off", {.viewDisabled = true}, false, true, false},
        {"a failed deletion", {.deleteFailedID = "a1"}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(attachmentLogic::mainButtonEnabled(c.work), c.main);
        EXPECT_EQ(attachmentLogic::deleteEnabled(c.work), c.remove);
        EXPECT_EQ(attachmentLogic::busy("a1", c.work), c.busy);
    }
}

TEST(TaskDetailRowLogicTest, TheAddControlIsUploadingThenRetryThenTheMenu) {
    // A running upload wins over canCancelUpload, so both flags together still read as uploading.
    // With canCancelUpload alone the control offers a retry, and with neither flag the menu.
    EXPECT_EQ(attachmentLogic::addControl({}), attachmentLogic::AddControl::menu);
    EXPECT_EQ(attachmentLogic::addControl({.uploading = true}),
              attachmentLogic::AddControl::uploading);
    EXPECT_EQ(attachmentLogic::addControl({.uploading = true, .canCancelUpload = true}),
              attachmentLogic::AddControl::uploading);
    EXPECT_EQ(attachmentLogic::addControl({.canCancelUpload = true}),
              attachmentLogic::AddControl::retry);
}

TEST(TaskDetailRowLogicTest, TheCommentHeaderJoinsTheAuthorAndTheTime) {
    using TaskDetailCommentRowLogic::header;
    // The separator depends on the time alone: an empty author keeps it, with its leading space,
    // and a missing time drops it even when the author is there.
    EXPECT_EQ(header("Ann", std::nullopt), "Ann");
    EXPECT_EQ(header("Ann", "09:30"), "Ann \u00B7 09:30");
    EXPECT_EQ(header("", "09:30"), " \u00B7 09:30");
    EXPECT_EQ(header("", std::nullopt), "");
}

}  // namespace
}  // namespace quorla::ui
