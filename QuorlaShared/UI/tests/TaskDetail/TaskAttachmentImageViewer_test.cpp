/*
 * Drives the picture viewer inside the task detail screen with synthesised clicks, swipes, touches
 * and keys, and checks what it shows and what it asks of the recording actions. The fixture builds
 * a task with three attachments and gives two of them loaded previews; a click or a model change
 * then opens the viewer, and settling runs the event loop and draws frames before anything is
 * read. Loaded previews become pages, and a page asks for its full image when it is shown. The
 * last test runs the viewer by itself with its own model and a single loader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPointingDevice>
#include <QQuickItem>
#include <QTest>

#include "AppComposition/testing/TaskDetailStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/testing/TaskFixtures.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskDetail/TaskAttachmentImageViewerModel.h"
#include "UI/TaskDetail/TaskDetailScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskDetail/RecordingTaskAttachmentActions.h"
#include "UI/testing/TaskDetail/TaskDetailScreenHarness.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace task_attachment_image_viewer_test {

using app_logic::TaskAttachmentPreviewPhase;
using app_logic::testing::listOf;
using domain::testing::validAttachmentID;
using Calls = std::vector<std::string>;

const QString kViewer = QStringLiteral("app-shell-task-detail-attachment-viewer");

// Builds a page's identifier from the viewer's name, a hyphen and the attachment's identifier; the
// suffix names a part of the page, such as "-picture".
QString pageOf(char tag, const char* suffix = "") {
    return kViewer + QStringLiteral("-") + QString::fromStdString(validAttachmentID(tag)) +
           QString::fromUtf8(suffix);
}

SharedImage filledPicture(int width, int height, QColor colour) {
    auto image = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    image->fill(colour);
    return SharedImage(image);
}

// a.jpg, b.png and c.jpg.
domain::Task withPictures() {
    domain::Task task = app_logic::testing::testTask("t1", "l1");
    task.title = {"Holiday"};
    for (const char tag : {'a', 'b', 'c'}) {
        domain::TaskAttachment attachment = domain::testing::validAttachment(tag);
        attachment.fileName = domain::CanonicalText{std::string(1, tag) + ".jpg"};
        task.attachments.push_back(attachment);
    }
    return task;
}

// a and c loaded with blue thumbnails, b failed.
TaskAttachmentPresentation previewsAC() {
    TaskAttachmentPresentation presentation;
    const SharedImage thumbnail = filledPicture(40, 30, QColor(0, 0, 200));
    // A failed preview gets no page, so the viewer has two pages, and c comes right after a when
    // swiping.
    presentation.previews = {
        {validAttachmentID('a'),
         {.phase = TaskAttachmentPreviewPhase::loaded, .thumbnail = thumbnail}},
        {validAttachmentID('b'), {.phase = TaskAttachmentPreviewPhase::failed}},
        {validAttachmentID('c'),
         {.phase = TaskAttachmentPreviewPhase::loaded, .thumbnail = thumbnail}},
    };
    return presentation;
}

// The screen 680 x 800 over "Holiday" with the recording actions; c's full image is green.
class ViewerFixture {
public:
    // The order matters: the store is started before the harness takes it, and the previews, the
    // actions and c's full image are in place before the screen is shown and can ask for them.
    ViewerFixture() : stores_({listOf("l1", "a")}, {withPictures()}) {
        auto store = stores_.makeStore("l1", std::nullopt, "t1");
        runtime::runToCompletion(store->start());
        binder_ = std::make_unique<testing::TaskDetailScreenHarness>(store);
        binder_->setAttachments(previewsAC());
        binder_->setAttachmentActions(&actions);
        actions.viewerImages[validAttachmentID('c')] = filledPicture(4000, 3000, QColor(0, 200, 0));
        scope.show(testing::taskDetailScreenQml(),
                   {{QStringLiteral("binder"), QVariant::fromValue(binder_.get())}}, 680, 800);
        // With motion reduced a double click zooms at once, so the tests can read the new scale
        // right after settling.
        Env::of(scope.view())->setReduceMotion(true);
        settle();
    }
    // Runs while the members still exist, so pending work ends before the window, the harness and
    // the actions are destroyed.
    ~ViewerFixture() {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] uikit_text::testing::QmlTestWindow& window() const { return scope.window(); }
    [[nodiscard]] testing::TaskDetailScreenHarness& binder() const { return *binder_; }
    [[nodiscard]] TaskDetailScreenModel& model() const {
        return *scope.view()->property("screenModel").value<TaskDetailScreenModel*>();
    }
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        return window().findByIdentifier(identifier);
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(window(), identifier);
    }
    [[nodiscard]] QString title() const {
        return item(kViewer + QStringLiteral("-title"))->property("text").toString();
    }
    // Opens the viewer through the model, without a click on the thumbnail, so it also works for
    // attachments that have no loaded preview.
    void open(char tag) const {
        model().setViewerAttachmentID(QString::fromStdString(validAttachmentID(tag)));
        settle();
    }
    // Drawing the first frame can itself queue work, such as a load for a page that has just
    // appeared. The second round runs that work and draws its result.
    void settle() const {
        runtime::runUntilIdle();
        window().renderFrame();
        runtime::runUntilIdle();
        window().renderFrame();
    }

    // Declared first and so destroyed last: the harness holds a pointer to it.
    testing::RecordingTaskAttachmentActions actions;

private:
    app_composition::testing::TaskDetailStoreHarness stores_;
    std::unique_ptr<testing::TaskDetailScreenHarness> binder_;

public:
    // Last, so the window goes first: the screen reports its end to the binder.
    testing::DisplayScopeWindow scope;
};

TEST(TaskAttachmentImageViewerTest, AClickedPictureOpensTheViewerOnItsLoadedPagesWithTheFullImage) {
    ViewerFixture fixture;
    testing::clickIdentified(fixture.window(), QStringLiteral("app-shell-task-detail-attachment-") +
                                                   QString::fromStdString(validAttachmentID('c')));
    fixture.settle();

    ASSERT_EQ(fixture.shown(kViewer), 1);
    EXPECT_EQ(fixture.title(), QStringLiteral("c.jpg"));
    EXPECT_EQ(fixture.shown(pageOf('b')), 0) << "a failed preview has no page";
    // The page of a exists beside the current one, yet the calls below hold c alone: a page that
    // is not current asks for nothing.
    EXPECT_NE(fixture.item(pageOf('a')), nullptr);
    EXPECT_EQ(fixture.actions.calls, Calls{"viewerImage " + validAttachmentID('c')});
    QQuickItem* picture = fixture.item(pageOf('c', "-picture"));
    EXPECT_EQ(picture->property("image").value<SharedImage>(),
              fixture.actions.viewerImages[validAttachmentID('c')]);
    EXPECT_EQ(fixture.item(kViewer + QStringLiteral("-close"))->objectName(),
              QStringLiteral("app-shell-task-detail-attachment-viewer-close"));
    fixture.scope.snapshotEachLook(QStringLiteral("viewer-full-image"));

    // The page's double click zooms to 2.5 at once: motion is reduced.
    QQuickItem* page = fixture.item(pageOf('c'));
    // Read before the zoom, since the picture's width changes with the scale.
    const double fittedWidth = picture->width();
    QTest::mouseDClick(&fixture.window().window(), Qt::LeftButton, {},
                       page->mapToScene({page->width() / 2, page->height() / 2}).toPoint());
    fixture.settle();
    EXPECT_DOUBLE_EQ(page->property("committedScale").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(picture->width(), fittedWidth * 2.5);
    EXPECT_GT(page->property("contentWidth").toDouble(), page->width()) << "it scrolls now";
    fixture.scope.snapshotEachLook(QStringLiteral("viewer-zoomed"));

    fixture.window().pressKey(Qt::Key_Escape);
    fixture.settle();
    EXPECT_TRUE(fixture.model().viewerAttachmentID().isEmpty());
    EXPECT_EQ(fixture.shown(kViewer), 0);
}

// The actions have no full image for a, so its load ends empty and the page must keep the 40 x 30
// thumbnail rather than turn blank.
TEST(TaskAttachmentImageViewerTest, ThePagesThumbnailShowsUntilAFullImageComes) {
    ViewerFixture fixture;
    fixture.open('a');

    EXPECT_EQ(fixture.title(), QStringLiteral("a.jpg"));
    EXPECT_EQ(fixture.actions.calls, Calls{"viewerImage " + validAttachmentID('a')});
    const SharedImage shown =
        fixture.item(pageOf('a', "-picture"))->property("image").value<SharedImage>();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.image()->size(), QSize(40, 30)) << "the thumbnail: a has no full image";
    fixture.scope.snapshotEachLook(QStringLiteral("viewer-thumbnail"));
}

TEST(TaskAttachmentImageViewerTest, PagingAsksOncePerItemAndALateImageStillReachesItsPage) {
    ViewerFixture fixture;
    const SharedImage fullA = filledPicture(800, 600, Qt::yellow);
    fixture.actions.viewerImages[validAttachmentID('a')] = fullA;
    // Loads now wait for the release below, which keeps a's image outstanding while the viewer
    // moves on to c.
    fixture.actions.holds = true;
    fixture.open('a');
    QQuickItem* page = fixture.item(pageOf('a'));
    const QPoint middle = page->mapToScene({page->width() / 2, page->height() / 2}).toPoint();

    // A swipe to c while a's image is still coming.
    QTest::mousePress(&fixture.window().window(), Qt::LeftButton, {}, middle);
    // The drag goes left in ten steps of 50, 500 in all, so the pager sees a movement and not one
    // jump.
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(&fixture.window().window(), middle - QPoint(50 * step, 0));
    }
    QTest::mouseRelease(&fixture.window().window(), Qt::LeftButton, {}, middle - QPoint(500, 0));
    // The page changes some time after the button is let go, so the test waits for the title
    // before it settles.
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.title() == QStringLiteral("c.jpg"); }));
    fixture.settle();
    EXPECT_EQ(fixture.actions.calls, (Calls{"viewerImage " + validAttachmentID('a'),
                                            "viewerImage " + validAttachmentID('c')}));

    // Lets the held loads finish. The viewer is on c by now, and a's image must still reach a's
    // page.
    fixture.actions.release.resolve();
    fixture.settle();
    EXPECT_EQ(fixture.item(pageOf('a', "-picture"))->property("image").value<SharedImage>(), fullA)
        << "kept for its page, gone meanwhile";
    QQuickItem* pageC = fixture.item(pageOf('c'));
    const QPoint middleC = pageC->mapToScene({pageC->width() / 2, pageC->height() / 2}).toPoint();
    QTest::mousePress(&fixture.window().window(), Qt::LeftButton, {}, middleC);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(&fixture.window().window(), middleC + QPoint(50 * step, 0));
    }
    QTest::mouseRelease(&fixture.window().window(), Qt::LeftButton, {}, middleC + QPoint(500, 0));
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.title() == QStringLiteral("a.jpg"); }));
    fixture.settle();
    // The two calls are the first requests for a and c; a's image was kept, so coming back needs
    // no third.
    EXPECT_EQ(fixture.actions.calls.size(), 2U) << "back on a: nothing asked again";
}

// Two fingers about the page's middle: apart far enough for the pinch to begin, then `factor`
// times that; the page's live scale after each step goes to `live`.
void viewerPinch(const ViewerFixture& fixture, QQuickItem* page, double factor,
                 std::vector<double>& live) {
    // Static, so the pinches of all tests share one touch device instead of creating another each
    // time.
    static QPointingDevice* const touchscreen = QTest::createTouchDevice();
    QQuickWindow* window = &fixture.window().window();
    const QPointF middle = page->mapToScene({page->width() / 2, page->height() / 2});
    // Places a finger half the spread above (side -1) or below (side 1) the middle: a spread of 60
    // puts them 30 away on either side. Being symmetric, the pinch keeps its centre.
    const auto at = [&](double spread, int side) {
        return (middle + QPointF(0, side * spread / 2)).toPoint();
    };
    constexpr double pressed = 60;
    constexpr double begun = 120;
    // Both fingers are pressed in one statement because the sequence is sent when its temporary
    // object ends; two statements would send two events.
    QTest::touchEvent(window, touchscreen).press(0, at(pressed, -1)).press(1, at(pressed, 1));
    QTest::touchEvent(window, touchscreen).move(0, at(begun, -1)).move(1, at(begun, 1));
    fixture.window().renderFrame();
    for (int step = 1; step <= 10; ++step) {
        // Grows evenly from the spread at which the pinch began: with factor 3 it goes from 120 by
        // way of 144 to 360, with factor 0.5 from 120 to 60.
        const double spread = begun * (1 + (factor - 1) * step / 10);
        QTest::touchEvent(window, touchscreen).move(0, at(spread, -1)).move(1, at(spread, 1));
        // A frame per step lets the page take in the move before its scale is read.
        fixture.window().renderFrame();
        live.push_back(page->property("zoomScale").toDouble());
    }
    // The same spread as in the last step, so letting go adds no movement of its own.
    const double last = begun * factor;
    QTest::touchEvent(window, touchscreen).release(0, at(last, -1)).release(1, at(last, 1));
    fixture.settle();
}

TEST(TaskAttachmentImageViewerTest, APinchScalesLiveWithinOneToFiveAndCommitsAtItsEnd) {
    ViewerFixture fixture;
    fixture.open('c');
    QQuickItem* page = fixture.item(pageOf('c'));
    // Zooms to 2.5 first, so that the pinch starts from a committed scale other than 1 and the
    // product of the two is tested.
    QTest::mouseDClick(&fixture.window().window(), Qt::LeftButton, {},
                       page->mapToScene({page->width() / 2, page->height() / 2}).toPoint());
    fixture.settle();
    ASSERT_DOUBLE_EQ(page->property("committedScale").toDouble(), 2.5);
    std::vector<double> live;
    viewerPinch(fixture, page, 3, live);

    EXPECT_DOUBLE_EQ(page->property("committedScale").toDouble(), 5.0) << "2.5 times 3, at most 5";
    // The pinch's factor must return to 1 once it is committed; otherwise it would be multiplied
    // into the scale a second time.
    EXPECT_DOUBLE_EQ(page->property("magnification").toDouble(), 1.0);
    EXPECT_GT(*std::ranges::max_element(live), 2.5) << "it scaled while pinching";
    for (const double scale : live) {
        EXPECT_GE(scale, 1.0);
        EXPECT_LE(scale, 5.0);
    }
}

TEST(TaskAttachmentImageViewerTest, APinchInScalesDownToTheFittedSizeAndNoFurther) {
    ViewerFixture fixture;
    fixture.open('c');
    QQuickItem* page = fixture.item(pageOf('c'));
    QTest::mouseDClick(&fixture.window().window(), Qt::LeftButton, {},
                       page->mapToScene({page->width() / 2, page->height() / 2}).toPoint());
    fixture.settle();
    ASSERT_DOUBLE_EQ(page->property("committedScale").toDouble(), 2.5);

    std::vector<double> live;
    viewerPinch(fixture, page, 0.5, live);
    // This result lies between the limits and comes from measured finger distances, so it is
    // compared with a tolerance. The clamped results are exact.
    EXPECT_NEAR(page->property("committedScale").toDouble(), 1.25, 1e-9) << "2.5 times 0.5";
    EXPECT_LT(*std::ranges::min_element(live), 2.5) << "it scaled while pinching";

    // Dropped so that the checks below cover the second pinch alone. It starts from 1.25, and 1.25
    // * 0.2 = 0.25 is raised to 1.
    live.clear();
    viewerPinch(fixture, page, 0.2, live);
    EXPECT_DOUBLE_EQ(page->property("committedScale").toDouble(), 1.0) << "never below fitted";
    for (const double scale : live) {
        EXPECT_GE(scale, 1.0);
        EXPECT_LE(scale, 2.5);
    }
}

TEST(TaskAttachmentImageViewerTest, ShareOpensTheCurrentItemFromTheButtonUnlessOneIsOpening) {
    ViewerFixture fixture;
    fixture.open('c');
    QQuickItem* share = fixture.item(kViewer + QStringLiteral("-share"));
    ASSERT_NE(share, nullptr);
    // Opening the viewer has already recorded the request for c's image; clearing it leaves the
    // share action by itself.
    fixture.actions.calls.clear();

    testing::clickIdentified(fixture.window(), kViewer + QStringLiteral("-share"));
    fixture.settle();
    EXPECT_EQ(fixture.actions.calls, Calls{"open " + validAttachmentID('c')});
    ASSERT_EQ(fixture.actions.openedFrom.size(), 1U);
    // The opening starts from the button's rectangle in scene coordinates, not from the picture's.
    EXPECT_EQ(fixture.actions.openedFrom[0], QRectF(share->mapToScene({0, 0}), share->size()));

    TaskAttachmentPresentation opening = previewsAC();
    // While an attachment is being opened the share button is disabled, which keeps a second
    // opening from starting.
    opening.openingID = validAttachmentID('c');
    fixture.binder().setAttachments(opening);
    fixture.settle();
    EXPECT_FALSE(fixture.item(kViewer + QStringLiteral("-share"))->isEnabled());
    EXPECT_EQ(fixture.shown(kViewer), 1) << "still open on the new presentation";
}

TEST(TaskAttachmentImageViewerTest, WithoutLoadedPicturesTheViewerIsEmptyAndStillCloses) {
    ViewerFixture fixture;
    fixture.open('b');
    EXPECT_EQ(fixture.title(), QStringLiteral("a.jpg")) << "b has no page: the first one's name";

    // Closes the viewer before the previews are taken away, so that it is opened anew with no
    // pages at all.
    fixture.model().setViewerAttachmentID({});
    fixture.binder().setAttachments({});
    fixture.settle();
    fixture.open('a');
    ASSERT_EQ(fixture.shown(kViewer), 1);
    EXPECT_EQ(fixture.title(), QString());
    fixture.actions.calls.clear();
    testing::clickIdentified(fixture.window(), kViewer + QStringLiteral("-share"));
    fixture.settle();
    EXPECT_TRUE(fixture.actions.calls.empty()) << "no item to share";
    fixture.scope.snapshotEachLook(QStringLiteral("viewer-empty"));
    // Without a page Tab goes round the header's buttons only: no stop on an empty pager.
    QQuickItem* const close = fixture.item(kViewer + QStringLiteral("-close"));
    QQuickItem* const share = fixture.item(kViewer + QStringLiteral("-share"));
    ASSERT_NE(close, nullptr);
    ASSERT_NE(share, nullptr);
    close->forceActiveFocus(Qt::TabFocusReason);
    // Focus starts on the close button, so share, close, share is one full round and the start of
    // the next; a stop on the pager would break the sequence.
    for (QQuickItem* expected : {share, close, share}) {
        fixture.window().pressKey(Qt::Key_Tab);
        fixture.settle();
        const QQuickItem* focused = fixture.window().window().activeFocusItem();
        EXPECT_TRUE(expected->hasActiveFocus())
            << "focus on " << (focused != nullptr ? focused->metaObject()->className() : "nothing");
    }

    testing::clickIdentified(fixture.window(), kViewer + QStringLiteral("-close"));
    fixture.settle();
    EXPECT_TRUE(fixture.model().viewerAttachmentID().isEmpty());
}

TEST(TaskAttachmentImageViewerTest, AloneWithoutAShareButtonEscapeStillAsksToClose) {
    // Declared before the window, so the view that points to it is destroyed first.
    TaskAttachmentImageViewerModel viewerModel;
    viewerModel.setItems({{.id = "p1", .fileName = "Poster"}});
    viewerModel.setLoader(TaskAttachmentImageViewerModel::singleLoader(
        []() -> QCoro::Task<SharedImage> { co_return filledPicture(300, 200, Qt::red); }));
    testing::DisplayScopeWindow scope;
    // The closes property counts the close requests, and handing the item over as shownView lets
    // the test read that count through the scope's view.
    scope.show(QStringLiteral("TaskAttachmentImageViewer { anchors.fill: parent; "
                              "viewerModel: root.viewerModel; showsShareButton: false; "
                              "property int closes: 0; onCloseRequested: closes += 1; "
                              "Component.onCompleted: root.shownView = this }"),
               {{QStringLiteral("viewerModel"), QVariant::fromValue(&viewerModel)}}, 400, 300);
    runtime::runUntilIdle();
    scope.window().renderFrame();

    EXPECT_EQ(testing::shownCount(scope.window(), kViewer + QStringLiteral("-share")), 0);
    ASSERT_TRUE(viewerModel.images().contains("p1")) << "the one loader, for any item";
    // The image arrived after the page was first drawn, so another frame is drawn before the
    // picture is read.
    scope.window().renderFrame();
    EXPECT_EQ(
        scope.item(kViewer + QStringLiteral("-p1-picture"))->property("image").value<SharedImage>(),
        viewerModel.images().at("p1"));
    scope.window().pressKey(Qt::Key_Escape);
    // Another key must not ask to close: the count stays at the one request from Escape.
    scope.window().pressKey(Qt::Key_A);
    EXPECT_EQ(scope.view()->property("closes").toInt(), 1);
}

}  // namespace task_attachment_image_viewer_test
}  // namespace quorla::ui
