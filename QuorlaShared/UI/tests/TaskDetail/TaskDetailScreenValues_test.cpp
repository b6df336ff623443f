/*
 * Checks three small parts of the task detail screen without a window: the record of callbacks,
 * the attachment presentation value and the defaults of the attachment actions. For the record,
 * recordingActions gives each constructor argument a callback that writes its own name into a
 * list, and the test calls the fields one by one and compares the list. The presentation tests
 * cover the retry rule and what counts as equal. Asynchronous answers are run to completion, so a
 * test sees their result at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QImage>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskDetail/TaskAttachmentActions.h"
#include "UI/TaskDetail/TaskAttachmentPresentation.h"
#include "UI/TaskDetail/TaskDetailScreenActions.h"

namespace quorla::ui {
namespace {

using app_logic::TaskAttachmentPreviewPhase;
using Calls = std::vector<std::string>;

// Each argument of the constructor records its own name, so a field wired to another argument
// shows.
TaskDetailScreenActions recordingActions(Calls& calls) {
    // The name is kept as a bare pointer, which is enough because the callers pass string
    // literals. The list is held by reference and must outlive the record and its copies.
    const auto plain = [&calls](const char* name) {
        return ScreenCallback<>([&calls, name] { calls.emplace_back(name); });
    };
    const auto withID = [&calls](const char* name) {
        return ScreenCallback<const std::string&>([&calls, name](const std::string& id) {
            calls.push_back(std::string(name) + " " + id);
        });
    };
    return TaskDetailScreenActions(
        plain("onTitleBlur"), plain("onNoteBlur"), plain("onBackground"), plain("onDisappear"),
        plain("onStatusChange"),
        [&calls](bool pinned) {
            calls.push_back(pinned ? "onPinnedChange true" : "onPinnedChange false");
        },
        plain("onDelete"), plain("onReturn"), plain("onAddSubtask"), plain("onSubtaskInputBlur"),
        withID("onToggleSubtask"), withID("onBeginSubtaskEditing"),
        withID("onCommitSubtaskEditing"), withID("onDeleteSubtask"),
        [&calls](const std::vector<std::string>& order, const std::string& moved) {
            calls.push_back("onMoveSubtask " + order.front() + " " + moved);
        },
        AsyncAnswer([&calls]() -> QCoro::Task<bool> {
            calls.emplace_back("onAddComment");
            co_return true;
        }),
        withID("onDeleteComment"), withID("onAssigneeToggle"), plain("onAssigneeEditorClosed"),
        plain("onScheduleEditorClosed"), withID("onMoveToList"), plain("onOpenNoteURLFailed"));
}

// Many arguments share one type, so the compiler would accept two of them swapped. The different
// names and ids in the list reveal it, and comparing the whole list also catches a callback that
// runs twice or not at all.
TEST(TaskDetailScreenActionsTest, TheConstructorWiresEachArgumentToItsField) {
    Calls calls;
    const TaskDetailScreenActions actions = recordingActions(calls);

    actions.onTitleBlur();
    actions.onNoteBlur();
    actions.onBackground();
    actions.onDisappear();
    actions.onStatusChange();
    actions.onPinnedChange(true);
    actions.onDelete();
    actions.onReturn();
    actions.onAddSubtask();
    actions.onSubtaskInputBlur();
    actions.onBeginSubtaskEditing("s1");
    actions.onCommitSubtaskEditing("s2");
    actions.onToggleSubtask("s3");
    actions.onDeleteSubtask("s4");
    actions.onMoveSubtask({"s5", "s6"}, "s6");
    const bool accepted = runtime::runToCompletion(actions.onAddComment.answer());
    actions.onDeleteComment("c1");
    actions.onAssigneeToggle("u1");
    // This field has no constructor argument. The call is made to show that an unassigned callback
    // can be called and leaves no entry between "onAssigneeToggle u1" and
    // "onAssigneeEditorClosed".
    actions.onAssigneeSelectionConfirmed({QByteArray("u2")});
    actions.onAssigneeEditorClosed();
    actions.onScheduleEditorClosed();
    actions.onMoveToList("l2");
    actions.onOpenNoteURLFailed();

    EXPECT_TRUE(accepted);
    EXPECT_EQ(calls, (Calls{"onTitleBlur",
                            "onNoteBlur",
                            "onBackground",
                            "onDisappear",
                            "onStatusChange",
                            "onPinnedChange true",
                            "onDelete",
                            "onReturn",
                            "onAddSubtask",
                            "onSubtaskInputBlur",
                            "onBeginSubtaskEditing s1",
                            "onCommitSubtaskEditing s2",
                            "onToggleSubtask s3",
                            "onDeleteSubtask s4",
                            "onMoveSubtask s5 s6",
                            "onAddComment",
                            "onDeleteComment c1",
                            "onAssigneeToggle u1",
                            "onAssigneeEditorClosed",
                            "onScheduleEditorClosed",
                            "onMoveToList l2",
                            "onOpenNoteURLFailed"}))
        << "the assignee selection does nothing until the host assigns it";

    // The record under test is const, so the host's assignment is made on a copy. The selection
    // then arrives as a set, without order or duplicates.
    TaskDetailScreenActions assigned = actions;
    std::set<QByteArray> confirmed;
    assigned.onAssigneeSelectionConfirmed = [&confirmed](const std::set<QByteArray>& selection) {
        confirmed = selection;
    };
    assigned.onAssigneeSelectionConfirmed({QByteArray("u2"), QByteArray("u3")});
    EXPECT_EQ(confirmed, (std::set<QByteArray>{"u2", "u3"}));
}

// Callers need not check a callback before calling it: an unset one does nothing, and its
// conversion to bool tells that it is unset. The comment answer has to return something, and
// without a host it is false, meaning not accepted.
TEST(TaskDetailScreenActionsTest, AnEmptyRecordDoesNothingAndDeclinesAComment) {
    const TaskDetailScreenActions actions;

    actions.onTitleBlur();
    actions.onMoveSubtask({"a"}, "a");
    actions.onAssigneeSelectionConfirmed({});

    EXPECT_FALSE(runtime::runToCompletion(actions.onAddComment.answer()));
    EXPECT_FALSE(static_cast<bool>(actions.onDeleteSubtask));
}

TEST(TaskAttachmentPresentationTest, ARetryIsPendingOnlyForADiscardableUploadThatIsNotRunning) {
    struct Case {
        bool uploading;
        bool canCancelUpload;
        bool retryPending;
    };
    // The four rows are all the combinations of the two flags. A retry is pending in just one of
    // them, when the upload can be discarded and is not running.
    for (const Case& row : {Case{false, true, true}, Case{true, true, false},
                            Case{false, false, false}, Case{true, false, false}}) {
        SCOPED_TRACE(::testing::Message() << row.uploading << row.canCancelUpload);
        TaskAttachmentPresentation presentation;
        presentation.uploading = row.uploading;
        presentation.canCancelUpload = row.canCancelUpload;

        EXPECT_EQ(presentation.retryPending(), row.retryPending);
    }
}

TEST(TaskAttachmentPresentationTest, ThumbnailsCompareByObjectNotByPixels) {
    // Both shared images are made from one QImage, so their pixels are equal while the objects
    // behind the pointers differ. Comparing pointers avoids going through the pixels, at the price
    // that an equal picture loaded anew counts as a change.
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    const SharedImage first(std::make_shared<const QImage>(pixels));
    const SharedImage samePixels(std::make_shared<const QImage>(pixels));
    TaskAttachmentPresentation base;
    base.previews["a1"] = {.phase = TaskAttachmentPreviewPhase::loaded, .thumbnail = first};

    TaskAttachmentPresentation other = base;
    EXPECT_EQ(other, base) << "the same object";
    other.previews["a1"].thumbnail = samePixels;
    EXPECT_NE(other, base);
    other.previews["a1"].thumbnail = SharedImage();
    EXPECT_NE(other, base);
    // Starting again from `base` leaves one difference at a time, so each inequality can be put
    // down to the phase, the extra key or the failed id alone.
    other = base;
    other.previews["a1"].phase = TaskAttachmentPreviewPhase::failed;
    EXPECT_NE(other, base);
    other = base;
    // Even an entry with default values counts, because the maps then differ in their keys.
    other.previews["a2"] = {};
    EXPECT_NE(other, base) << "another key";
    other = base;
    other.deleteFailedID = "a1";
    EXPECT_NE(other, base);
}

// Implements only what it must.
class MinimalAttachmentActions : public TaskAttachmentActions {
public:
    QCoro::Task<void> upload(app_logic::AttachmentSelectionSource) override { co_return; }
    void cancelUpload() override {}
    QCoro::Task<void> open(std::string, UIPresentationAnchor*) override { co_return; }
    void cancelOpen() override {}
    QCoro::Task<void> delete_(std::string) override { co_return; }
    QCoro::Task<void> retryDelete(std::string) override { co_return; }
    void dismissDeleteFailure() override {}
};

TEST(TaskAttachmentActionsTest, AnImplementationWithoutAViewerImageAnswersNone) {
    MinimalAttachmentActions actions;

    // Neither this call nor the viewer image is overridden above, so the base class answers both:
    // the retry returns without effect, and the image task finishes with a null image that a
    // caller has to expect.
    actions.retryPreview("a1");

    EXPECT_TRUE(runtime::runToCompletion(actions.viewerImage("a1")).isNull());
}

}  // namespace
}  // namespace quorla::ui
