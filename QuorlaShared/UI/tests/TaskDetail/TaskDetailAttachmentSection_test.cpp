/*
 * Shows the whole task detail screen over a started store and checks its attachment section
 * through clicks, swipes, visible text and rendered pixels. A presentation value decides what the
 * rows and the add control show. A recording object takes the place of the real operations, so a
 * click is judged by the call it leaves there or by the state it sets on the screen's model. The
 * tests build each state from the idle presentation, hand it to the fixture and let the screen
 * settle before they look. The recorded calls add up over a test, so they are cleared where a
 * later step needs a fresh list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/testing/TaskFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskDetail/TaskDetailScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskDetail/RecordingTaskAttachmentActions.h"
#include "UI/testing/TaskDetail/TaskDetailScreenHarness.h"
#include "UI/testing/TaskDetail/TaskDetailSectionInput.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace task_detail_attachment_section_test {

using app_logic::TaskAttachmentPreviewPhase;
using app_logic::testing::listOf;
using domain::testing::validAttachmentID;
using Calls = std::vector<std::string>;

// Names the add control itself and is the stem for its parts, such as "-content-label" and
// "-content-spinner".
const QString kUpload = QStringLiteral("app-shell-task-detail-attachment-upload");

// The tag letter is turned into a full attachment ID, the same one the fixtures use, and the
// suffix picks a part of the row such as "-status" or "-delete". No suffix means the row itself.
QString attachmentItem(char tag, const char* suffix = "") {
    return QStringLiteral("app-shell-task-detail-attachment-") +
           QString::fromStdString(validAttachmentID(tag)) + QString::fromUtf8(suffix);
}

// a: photo.jpg, 1.5 MB; b: plan.pdf, 1,023 KB; c to f: more pictures.
domain::Task withAttachments() {
    domain::Task task = app_logic::testing::testTask("t1", "l1");
    task.title = {"Kitchen"};
    // The two sizes checked as text sit on either side of a unit change: 1572864 is 1.5 times 1024
    // times 1024 and reads "1.5 MB", while 1047552 is 1023 times 1024 and still reads "1,023 KB".
    const struct {
        char tag;
        const char* name;
        double bytes;
    } files[] = {{'a', "photo.jpg", 1572864}, {'b', "plan.pdf", 1047552}, {'c', "tiles.png", 20480},
                 {'d', "sink.heic", 307200},  {'e', "floor.png", 4096},   {'f', "wall.jpg", 52224}};
    for (const auto& file : files) {
        domain::TaskAttachment attachment = domain::testing::validAttachment(file.tag);
        attachment.fileName = domain::CanonicalText{file.name};
        attachment.byteSize = file.bytes;
        task.attachments.push_back(attachment);
    }
    return task;
}

// Red left of x 150, green to 250, blue from there: a fill of the square shows only green.
SharedImage bandedPicture() {
    // Four times as wide as high, so filling a square keeps the middle 100 columns, x 150 to 250,
    // which is exactly the green band. A picture that was squeezed or aligned to one side would
    // show red or blue.
    auto image = std::make_shared<QImage>(400, 100, QImage::Format_RGB32);
    for (int x = 0; x < 400; ++x) {
        const QRgb colour = x < 150 ? qRgb(255, 0, 0) : x < 250 ? qRgb(0, 255, 0) : qRgb(0, 0, 255);
        for (int y = 0; y < 100; ++y) {
            image->setPixel(x, y, colour);
        }
    }
    return SharedImage(image);
}

// Previews: a loaded with a thumbnail, b none, c waiting, d loaded without one, e failed, f
// failed with its thumbnail still there.
TaskAttachmentPresentation idle() {
    TaskAttachmentPresentation presentation;
    const SharedImage picture = bandedPicture();
    // Each entry drives a different click or look in the tests below. Leaving b out is a state of
    // its own: the row then has no preview square and a click opens the file.
    presentation.previews = {
        {validAttachmentID('a'),
         {.phase = TaskAttachmentPreviewPhase::loaded, .thumbnail = picture}},
        {validAttachmentID('c'), {.phase = TaskAttachmentPreviewPhase::waiting}},
        {validAttachmentID('d'), {.phase = TaskAttachmentPreviewPhase::loaded}},
        {validAttachmentID('e'), {.phase = TaskAttachmentPreviewPhase::failed}},
        {validAttachmentID('f'),
         {.phase = TaskAttachmentPreviewPhase::failed, .thumbnail = picture}},
    };
    return presentation;
}

// The screen `width` x 1100 over a started store of "Kitchen", with the recording actions.
class AttachmentSectionFixture {
public:
    // The default width leaves room for buttons side by side; the narrow test passes 220 to force
    // them to stack.
    explicit AttachmentSectionFixture(int width = 680)
        : stores_({listOf("l1", "a")}, {withAttachments()}) {
        // The store is started to the end before the screen exists, and the attachments and
        // actions are set before it is shown, so the first frame already has the complete state.
        auto store = stores_.makeStore("l1", std::nullopt, "t1");
        runtime::runToCompletion(store->start());
        binder_ = std::make_unique<testing::TaskDetailScreenHarness>(store);
        binder_->setAttachments(idle());
        binder_->setAttachmentActions(&actions);
        scope.show(testing::taskDetailScreenQml(),
                   {{QStringLiteral("binder"), QVariant::fromValue(binder_.get())}}, width, 1100);
        // With reduced motion, menus and rows reach their final place without long animations,
        // which keeps positions and snapshots steady after settling.
        Env::of(scope.view())->setReduceMotion(true);
        settle();
    }
    ~AttachmentSectionFixture() {
        // Lets any held operation finish first. One left waiting would still be suspended when the
        // store and the actions it refers to are destroyed.
        actions.release.resolve();
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] uikit_text::testing::QmlTestWindow& window() const { return scope.window(); }
    [[nodiscard]] testing::TaskDetailScreenHarness& binder() const { return *binder_; }
    // Fetched from the shown screen on each call, so tests read and change the very model the
    // screen is using.
    [[nodiscard]] TaskDetailScreenModel& model() const {
        return *scope.view()->property("screenModel").value<TaskDetailScreenModel*>();
    }
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        return window().findByIdentifier(identifier);
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(window(), identifier);
    }
    [[nodiscard]] QString text(const QString& identifier) const {
        return item(identifier)->property("text").toString();
    }
    // Reads the accessible description, which is the text that assistive technology gets as a
    // hint; it need not be visible anywhere on the screen.
    [[nodiscard]] QString hint(const QString& identifier) const {
        return QAccessible::queryAccessibleInterface(item(identifier))
            ->text(QAccessible::Description);
    }
    // Replaces the whole presentation, so flags from an earlier step do not carry over unless the
    // new value sets them again.
    void present(const TaskAttachmentPresentation& presentation) const {
        binder_->setAttachments(presentation);
        settle();
    }
    void settle() const { testing::settleSection(window()); }
    void click(const QString& identifier) const { testing::clickInSection(window(), identifier); }
    void rightClick(const QString& identifier) const {
        testing::rightClickInSection(window(), identifier);
    }
    void swipe(const QString& identifier, double dx) const {
        testing::swipeInSection(window(), identifier, dx);
    }
    // Whether the Delete of the row's menu can be chosen; the menu closes again.
    [[nodiscard]] bool deleteEnabled(char tag) const {
        rightClick(attachmentItem(tag));
        const bool enabled = item(attachmentItem(tag, "-delete"))->isEnabled();
        // The menu has to be closed and settled before returning, because an open menu would take
        // the next click meant for a row.
        window().pressKey(Qt::Key_Escape);
        settle();
        return enabled;
    }

    // Declared before the binder, which holds a pointer to it, so it is still there when the
    // binder is destroyed.
    testing::RecordingTaskAttachmentActions actions;

private:
    app_composition::testing::TaskDetailStoreHarness stores_;
    std::unique_ptr<testing::TaskDetailScreenHarness> binder_;

public:
    // Last, so the window goes first: the screen reports its end to the binder.
    testing::DisplayScopeWindow scope;
};

TEST(TaskDetailAttachmentSectionTest, StatusLinesSizesAndWhichRowShowsTheSpinner) {
    AttachmentSectionFixture fixture;
    EXPECT_EQ(fixture.text(attachmentItem('a', "-status")), QStringLiteral("1.5 MB"));
    EXPECT_EQ(fixture.text(attachmentItem('b', "-status")), QStringLiteral("1,023 KB"));
    EXPECT_EQ(fixture.text(attachmentItem('b', "-name")), QStringLiteral("plan.pdf"));
    EXPECT_EQ(fixture.shown(attachmentItem('b', "-preview")), 0) << "no preview entry";
    EXPECT_EQ(fixture.shown(attachmentItem('a', "-preview")), 1);
    // No row has a status spinner at rest, not even c, whose waiting preview has a spinner of its
    // own inside the square.
    for (const char tag : {'a', 'b', 'c', 'd', 'e', 'f'}) {
        EXPECT_EQ(fixture.shown(attachmentItem(tag, "-spinner")), 0);
    }
    fixture.scope.snapshotEachLook(QStringLiteral("attachment-rows-idle"));

    TaskAttachmentPresentation opening = idle();
    // One row is being opened, yet the whole section is locked: the loop below checks a, b and f,
    // of which only b is the opening one. The spinner and the changed status stay with b.
    opening.openingID = validAttachmentID('b');
    opening.canCancelOpen = true;
    fixture.present(opening);
    EXPECT_EQ(fixture.text(attachmentItem('b', "-status")), QStringLiteral("Opening attachment…"));
    EXPECT_EQ(fixture.shown(attachmentItem('b', "-spinner")), 1);
    EXPECT_EQ(fixture.shown(attachmentItem('a', "-spinner")), 0);
    for (const char tag : {'a', 'b', 'f'}) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(fixture.item(attachmentItem(tag))->isEnabled());
        EXPECT_FALSE(fixture.deleteEnabled(tag));
    }
    fixture.scope.snapshotEachLook(QStringLiteral("attachment-rows-opening"));
    // The cancel control belongs to the section, not to a row, so its identifier carries no
    // attachment ID.
    fixture.click(QStringLiteral("app-shell-task-detail-attachment-cancel"));
    EXPECT_EQ(fixture.actions.calls, Calls{"cancelOpen"});

    TaskAttachmentPresentation deleting = idle();
    // Both IDs name the same row to settle which one wins: the status must be the removal text,
    // not the opening text.
    deleting.openingID = validAttachmentID('a');
    deleting.deletingID = validAttachmentID('a');
    fixture.present(deleting);
    EXPECT_EQ(fixture.text(attachmentItem('a', "-status")), QStringLiteral("Saving removal…"));
    EXPECT_EQ(fixture.shown(attachmentItem('a', "-spinner")), 1);
    EXPECT_EQ(fixture.shown(attachmentItem('b', "-spinner")), 0);
    EXPECT_EQ(fixture.text(attachmentItem('b', "-status")), QStringLiteral("1,023 KB"));
    // An opening is set here too, but its cancel flag is not, so the cancel control is absent.
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-attachment-cancel")), 0);
    fixture.scope.snapshotEachLook(QStringLiteral("attachment-rows-deleting"));

    TaskAttachmentPresentation viewingOff = idle();
    // Turning viewing off blocks the row's click but not its menu, unlike the opening state above,
    // where both were blocked.
    viewingOff.viewDisabled = true;
    fixture.present(viewingOff);
    EXPECT_FALSE(fixture.item(attachmentItem('b'))->isEnabled());
    EXPECT_TRUE(fixture.deleteEnabled('b')) << "viewing off leaves Delete";
}

TEST(TaskDetailAttachmentSectionTest, AClickShowsReloadsWaitsOrOpensFromTheRow) {
    AttachmentSectionFixture fixture;
    // What a click does depends on the preview: a has a thumbnail and opens the viewer, c is
    // waiting and does nothing, e failed without a thumbnail and reloads, and b has no preview and
    // opens the file.
    fixture.click(attachmentItem('a'));
    EXPECT_EQ(fixture.model().viewerAttachmentID(), QString::fromStdString(validAttachmentID('a')));
    EXPECT_EQ(fixture.actions.calls, Calls{"viewerImage " + validAttachmentID('a')})
        << "the viewer's full image; the file is not opened";
    // Closes the viewer again, so it does not cover the rows and the next check on the viewer's ID
    // starts from empty.
    fixture.model().setViewerAttachmentID({});
    fixture.settle();
    fixture.actions.calls.clear();
    fixture.click(attachmentItem('c'));
    EXPECT_TRUE(fixture.model().viewerAttachmentID().isEmpty()) << "a waiting preview waits";
    // The hint announces the reload just where a click would do it; the loaded row a has none.
    EXPECT_EQ(fixture.hint(attachmentItem('e')), QStringLiteral("Reload image"));
    EXPECT_EQ(fixture.hint(attachmentItem('a')), QString());
    fixture.click(attachmentItem('e'));
    EXPECT_EQ(fixture.actions.calls, Calls{"retryPreview " + validAttachmentID('e')});

    fixture.actions.calls.clear();
    // Operations now wait for release instead of finishing at once, which makes it possible to see
    // two of them running together.
    fixture.actions.holds = true;
    fixture.click(attachmentItem('b'));
    fixture.click(attachmentItem('b'));
    EXPECT_EQ(fixture.actions.calls,
              (Calls{"open " + validAttachmentID('b'), "open " + validAttachmentID('b')}))
        << "each press its own task, both running";
    // Both calls are recorded but neither has ended, so the second click did not wait for the
    // first or cancel it.
    EXPECT_EQ(fixture.actions.finished, 0);
    QQuickItem* row = fixture.item(attachmentItem('b'));
    // The row's rectangle in window coordinates, which is what the open call receives as the place
    // it starts from.
    const QRectF inWindow(row->mapToScene({0, 0}), row->size());
    ASSERT_EQ(fixture.actions.openedFrom.size(), 2U);
    EXPECT_EQ(fixture.actions.openedFrom[0], inWindow);
    // A single release ends both waiting opens, so the finished count goes from 0 to 2.
    fixture.actions.release.resolve();
    fixture.settle();
    EXPECT_EQ(fixture.actions.finished, 2);
    EXPECT_TRUE(fixture.model().viewerAttachmentID().isEmpty()) << "a file, not the viewer";

    // Without actions the operations do nothing; the screen's own state still follows.
    fixture.binder().setAttachmentActions(nullptr);
    // Cleared after the actions are detached, so the list stays empty only if the three clicks
    // below reach nothing.
    fixture.actions.calls.clear();
    fixture.settle();
    fixture.click(attachmentItem('b'));
    fixture.click(attachmentItem('e'));
    // Showing the viewer is the screen's own state and needs no actions; only the request for the
    // full image is dropped.
    fixture.click(attachmentItem('a'));
    EXPECT_TRUE(fixture.actions.calls.empty());
    EXPECT_EQ(fixture.model().viewerAttachmentID(), QString::fromStdString(validAttachmentID('a')));
}

TEST(TaskDetailAttachmentSectionTest, AThumbnailFillsItsSquareOrShowsThePreviewsState) {
    AttachmentSectionFixture fixture;
    EXPECT_EQ(fixture.shown(attachmentItem('a', "-preview-image")), 1);
    // A thumbnail outranks the phase: f has failed, but it still shows its picture and no reload
    // symbol.
    EXPECT_EQ(fixture.shown(attachmentItem('f', "-preview-image")), 1) << "failed, with a picture";
    EXPECT_EQ(fixture.shown(attachmentItem('f', "-preview-symbol")), 0);
    EXPECT_EQ(fixture.shown(attachmentItem('c', "-preview-spinner")), 1);
    EXPECT_EQ(fixture.shown(attachmentItem('d', "-preview-spinner")), 0);
    EXPECT_EQ(fixture.shown(attachmentItem('d', "-preview-symbol")), 1);
    // The symbol's name is part of its image URL, between a slash and the question mark, so
    // matching both ends rules out longer names that merely contain it.
    EXPECT_TRUE(fixture.item(attachmentItem('d', "-preview-symbol"))
                    ->property("source")
                    .toUrl()
                    .toString()
                    .contains(QStringLiteral("/photo?")));
    EXPECT_TRUE(fixture.item(attachmentItem('e', "-preview-symbol"))
                    ->property("source")
                    .toUrl()
                    .toString()
                    .contains(QStringLiteral("/arrow.clockwise?")));
    QQuickItem* thumbnail = fixture.item(attachmentItem('a', "-preview"));
    EXPECT_EQ(thumbnail->size(), QSizeF(56, 56));

    // The check uses rendered pixels, because the item's size alone would not tell a filled square
    // from a picture fitted inside it.
    const QImage frame = fixture.window().window().grabWindow();
    const QPointF origin = thumbnail->mapToScene({0, 0});
    // Four points, each 4 inside one edge of the 56 square. At x 4 the source column is 150 + 4 ×
    // 100 / 56, about 157, and at x 52 about 243, both green. A picture fitted whole would be 14
    // high and miss the upper and lower points.
    for (const QPointF at : {QPointF(4, 28), QPointF(52, 28), QPointF(28, 4), QPointF(28, 52)}) {
        // Packs both coordinates into one number for the failure message: the point (4, 28)
        // appears as 428.
        SCOPED_TRACE(at.x() * 100 + at.y());
        // The grabbed image is in device pixels while item positions are not, so the point is
        // scaled first. Without that, the wrong place would be read on a high-density display.
        const QPoint pixel = ((origin + at) * frame.devicePixelRatio()).toPoint();
        EXPECT_EQ(QColor(frame.pixel(pixel)), QColor(0, 255, 0)) << "the middle, cropped evenly";
    }
}

TEST(TaskDetailAttachmentSectionTest, DeleteOnlyAsksAndAFailedDeletionOffersRetryAndDismiss) {
    AttachmentSectionFixture fixture;
    fixture.rightClick(attachmentItem('b'));
    fixture.click(attachmentItem('b', "-delete"));
    // Choosing Delete just stores the attachment on the model for the screen to confirm. The
    // optional is asserted first because the next lines dereference it.
    ASSERT_TRUE(fixture.model().deletingAttachment().has_value());
    EXPECT_EQ(fixture.model().deletingAttachment()->id, validAttachmentID('b'));
    EXPECT_EQ(fixture.model().deletingAttachment()->fileName, "plan.pdf");
    EXPECT_TRUE(fixture.actions.calls.empty()) << "nothing deleted by the row";
    // Resets the pending question, so the two swipes below are judged from a clean state.
    fixture.model().setDeletingAttachment(std::nullopt);
    // The screen is 680 wide, so a row's half is at most 340: a drag of 200 falls short of
    // triggering the deletion here, and one of 500 goes beyond it.
    fixture.swipe(attachmentItem('c'), -200);
    EXPECT_FALSE(fixture.model().deletingAttachment().has_value()) << "not past half";
    fixture.swipe(attachmentItem('c'), -500);
    ASSERT_TRUE(fixture.model().deletingAttachment().has_value());
    EXPECT_EQ(fixture.model().deletingAttachment()->id, validAttachmentID('c'));
    // The screen's confirmation is open now; answered, it leaves the rows to the mouse again.
    fixture.model().setDeletingAttachment(std::nullopt);

    TaskAttachmentPresentation failed = idle();
    failed.deleteFailedID = validAttachmentID('b');
    fixture.present(failed);
    // The failure belongs to one attachment, so the buttons appear on row b and not on its
    // neighbours.
    EXPECT_EQ(fixture.shown(attachmentItem('a', "-retry")), 0);
    QQuickItem* retry = fixture.item(attachmentItem('b', "-retry"));
    QQuickItem* dismiss = fixture.item(attachmentItem('b', "-dismiss"));
    // Equal tops and a smaller x for Retry describe one line in reading order; the narrow test
    // checks the opposite arrangement.
    EXPECT_EQ(retry->mapToScene({0, 0}).y(), dismiss->mapToScene({0, 0}).y()) << "side by side";
    EXPECT_LT(retry->mapToScene({0, 0}).x(), dismiss->mapToScene({0, 0}).x());
    fixture.scope.snapshotEachLook(QStringLiteral("attachment-delete-failed-wide"));

    fixture.click(attachmentItem('b', "-retry"));
    fixture.click(attachmentItem('b', "-dismiss"));
    // Retry names its attachment while the dismissal carries no ID, since the presentation holds a
    // single failed deletion at a time.
    EXPECT_EQ(fixture.actions.calls,
              (Calls{"retryDelete " + validAttachmentID('b'), "dismissDeleteFailure"}));
}

TEST(TaskDetailAttachmentSectionTest, NarrowTheFailedDeletionsButtonsStack) {
    AttachmentSectionFixture fixture(220);
    TaskAttachmentPresentation failed = idle();
    failed.deleteFailedID = validAttachmentID('b');
    fixture.present(failed);

    QQuickItem* retry = fixture.item(attachmentItem('b', "-retry"));
    QQuickItem* dismiss = fixture.item(attachmentItem('b', "-dismiss"));
    // Stacked means that the second button starts at or below the bottom edge of the first.
    // Together with the equal x below, this excludes both an overlap and a staggered layout.
    EXPECT_GE(dismiss->mapToScene({0, 0}).y(), retry->mapToScene({0, 0}).y() + retry->height());
    EXPECT_EQ(dismiss->mapToScene({0, 0}).x(), retry->mapToScene({0, 0}).x());
    // The rows in view: the narrow column has scrolled them below the window.
    QQuickItem* form = fixture.model().form();
    auto* content = form->property("contentItem").value<QQuickItem*>();
    // Scrolls to the first row's position within the scrolled content, less 40, so a strip of
    // space stays above it in the picture.
    form->setProperty("contentY",
                      fixture.item(attachmentItem('a'))->mapToItem(content, {0, 0}).y() - 40);
    fixture.settle();
    fixture.scope.snapshotEachLook(QStringLiteral("attachment-delete-failed-narrow"));
}

// Two flags choose the form: neither gives the menu, uploading gives the busy row, and a
// cancellable upload that is not running gives the retry row.
TEST(TaskDetailAttachmentSectionTest, TheAddControlIsTheMenuTheBusyRowOrTheRetryRow) {
    AttachmentSectionFixture fixture;
    EXPECT_EQ(fixture.shown(kUpload), 1);
    EXPECT_EQ(fixture.hint(kUpload),
              QStringLiteral("Click to open. Files you’ve opened once can be viewed offline too."));
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-attachment-upload-cancel")), 0);
    fixture.click(kUpload);
    fixture.scope.snapshotEachLook(QStringLiteral("attachment-add-menu"));
    fixture.click(QStringLiteral("app-shell-task-detail-attachment-upload-photo-library"));
    // Choosing an entry closes the menu, so it has to be opened again for the second source.
    fixture.click(kUpload);
    fixture.click(QStringLiteral("app-shell-task-detail-attachment-upload-files"));
    EXPECT_EQ(fixture.actions.calls, (Calls{"upload photoLibrary", "upload files"}));

    TaskAttachmentPresentation uploading = idle();
    uploading.uploading = true;
    uploading.canCancelUpload = true;
    fixture.present(uploading);
    fixture.actions.calls.clear();
    EXPECT_EQ(fixture.text(kUpload + QStringLiteral("-content-label")),
              QStringLiteral("Uploading attachment…"));
    // The control stays in place as a disabled progress row; the click on it further down must add
    // no call, leaving "cancelUpload" as the whole list.
    EXPECT_FALSE(fixture.item(kUpload)->isEnabled());
    EXPECT_EQ(fixture.shown(kUpload + QStringLiteral("-content-spinner")), 1);
    EXPECT_EQ(fixture.text(QStringLiteral("app-shell-task-detail-attachment-upload-cancel")),
              QStringLiteral("Discard pending upload"));
    fixture.scope.snapshotEachLook(QStringLiteral("attachment-add-uploading"));
    fixture.click(kUpload);
    fixture.click(QStringLiteral("app-shell-task-detail-attachment-upload-cancel"));
    EXPECT_EQ(fixture.actions.calls, Calls{"cancelUpload"});

    TaskAttachmentPresentation retrying = idle();
    // The same label as in the idle state, but a pending upload can still be discarded, so the
    // cancel control remains.
    retrying.canCancelUpload = true;
    fixture.present(retrying);
    fixture.actions.calls.clear();
    EXPECT_EQ(fixture.text(kUpload + QStringLiteral("-content-label")),
              QStringLiteral("Add attachment"));
    EXPECT_EQ(fixture.shown(kUpload + QStringLiteral("-content-spinner")), 0);
    EXPECT_EQ(fixture.shown(QStringLiteral("app-shell-task-detail-attachment-upload-cancel")), 1);
    fixture.scope.snapshotEachLook(QStringLiteral("attachment-add-retry"));
    // In this state one click calls the upload with files directly; no menu comes between.
    fixture.click(kUpload);
    EXPECT_EQ(fixture.actions.calls, Calls{"upload files"});

    // Disabling has to win over both enabled forms, the retry row and the menu, and the
    // explanatory hint must stay readable on the disabled control.
    for (const bool retryPending : {true, false}) {
        SCOPED_TRACE(retryPending);
        TaskAttachmentPresentation offline = retryPending ? retrying : idle();
        offline.uploadDisabled = true;
        fixture.present(offline);
        EXPECT_FALSE(fixture.item(kUpload)->isEnabled());
        EXPECT_EQ(
            fixture.hint(kUpload),
            QStringLiteral("Click to open. Files you’ve opened once can be viewed offline too."));
    }
}

}  // namespace task_detail_attachment_section_test
}  // namespace quorla::ui
