// The source image views offscreen in a real scope: the grid, the processing header, the
// thumbnail, the viewer sheet and the document camera, clicked and keyed as a user would.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QUrl>
#include <QVariantList>
#include <QtTest/QTest>

#include "AppLogic/AIExtraction/AIExtractionImage.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/AIExtraction/AIExtractionImageProcessor.h"
#include "UI/AIExtraction/AIExtractionImageValues.h"
#include "UI/AIExtraction/AIExtractionScanLine.h"
#include "UI/Components/TintedImageProvider.h"
#include "UI/Components/UIImageItem.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace ai_extraction_source_views_test {

using testing::clickCentre;
using testing::shownCount;

// Parts of the add dialog and the viewer are found by these names plus a suffix, such as -title,
// -cancel, -pages or -page-0.
const QString kGrid = QStringLiteral("ai-extraction-image-grid");
const QString kAdd = QStringLiteral("ai-extraction-image-add");
const QString kDialog = QStringLiteral("ai-extraction-image-add-dialog");
const QString kViewer = QStringLiteral("ai-extraction-source-viewer");

// A prepared JPEG of one colour.
std::string jpegOf(QColor colour, QSize size = {300, 400}) {
    // Goes through the app's own image processor, so the views get bytes of the kind they are
    // given in use. The default size has the 3:4 shape of a grid cell.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return AIExtractionImageProcessor::jpeg(picture).value();
}

const std::vector<QColor> kColours = {QColor(220, 60, 60),  QColor(60, 160, 80),
                                      QColor(60, 90, 220),  QColor(230, 180, 40),
                                      QColor(150, 70, 190), QColor(40, 170, 190)};

// Portrait and landscape take turns, so a neighbour's picture is recognisable by its size as well
// as its colour. The colours repeat after six: entry 6 is red and upright again, with the same
// input as entry 0.
std::vector<std::string> jpegs(int count) {
    std::vector<std::string> result;
    for (int index = 0; index < count; ++index) {
        result.push_back(jpegOf(kColours[static_cast<std::size_t>(index) % kColours.size()],
                                index % 2 == 0 ? QSize(300, 400) : QSize(400, 240)));
    }
    return result;
}

// Images with the ids 5, 7, 9, ...: never their positions.
std::vector<app_logic::AIExtractionImage> gridImages(int count) {
    std::vector<app_logic::AIExtractionImage> images;
    const std::vector<std::string> bytes = jpegs(count);
    for (int index = 0; index < count; ++index) {
        images.push_back({.id = 5 + 2 * index, .jpeg = bytes[static_cast<std::size_t>(index)]});
    }
    return images;
}

QVariant gridValue(const std::vector<app_logic::AIExtractionImage>& images) {
    return aiExtractionGridImages(images);
}

// Looks for the name with "-picture" added. The result is null when there is no such item or it is
// of another type, so a test should go through awaitPictures() first, which checks for that.
UIImageItem* picture(const testing::DisplayScopeWindow& scope, const QString& identifier) {
    return qobject_cast<UIImageItem*>(scope.item(identifier + QStringLiteral("-picture")));
}

// Until every picture named has decoded or failed.
void awaitPictures(testing::DisplayScopeWindow& scope, const std::vector<QString>& identifiers) {
    for (const QString& identifier : identifiers) {
        UIImageItem* item = picture(scope, identifier);
        ASSERT_NE(item, nullptr) << identifier.toStdString();
        ASSERT_TRUE(runtime::runUntil([&] {
            // A failed picture counts as finished, so images that can't be decoded don't hold up
            // the wait. The tests then check the status themselves.
            return item->status() != UIImageItem::Status::Loading;
        })) << identifier.toStdString();
    }
    scope.window().renderFrame();
}

// Maps the top left corner through all parents in between, so items at different depths can be
// compared in the coordinates of one ancestor.
QPointF positionIn(QQuickItem* item, QQuickItem* ancestor) {
    return item->mapToItem(ancestor, QPointF(0, 0));
}

// In a grid 346 wide: (346 - 2 × 8) / 3, 3:4 in whole pixels.
constexpr double kCellWidth = 110;
// 110 × 4 / 3 is 146.67, rounded to 147. Three cells of 110 and two gaps of 8 make up the full
// 346.
constexpr double kCellHeight = 147;

// Plays the owner of the grid. The view reports what was clicked through signals and leaves its
// inputs alone; the fixture writes `images` and `addPresented` back as an owner would.
class GridFixture {
public:
    explicit GridFixture(const std::vector<app_logic::AIExtractionImage>& images) {
        scope.showView(QStringLiteral("AIExtractionImageGrid"),
                       {{QStringLiteral("images"), gridValue(images)},
                        {QStringLiteral("addPresented"), false}},
                       346, 560);
        scope.window().renderFrame();
    }
    // Pictures decode outside the event loop's turn, so that work is finished while the window
    // still exists.
    ~GridFixture() {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    // Renders after the change so that the cells match the new list by the time a test looks them
    // up.
    void setImages(const std::vector<app_logic::AIExtractionImage>& images) {
        scope.window().root()->setProperty("images", gridValue(images));
        scope.window().renderFrame();
    }
    void setAddPresented(bool presented) {
        scope.window().root()->setProperty("addPresented", presented);
        scope.window().renderFrame();
    }
    [[nodiscard]] QObject* dialog() const {
        return scope.window().root()->findChild<QObject*>(kDialog);
    }
    [[nodiscard]] bool dialogOpened() const {
        scope.window().renderFrame();
        return dialog()->property("opened").toBool();
    }
    // Cells are named by position from 0, not by the image's id, so the names move along when an
    // image goes.
    [[nodiscard]] QString cell(int position) const {
        return QStringLiteral("ai-extraction-image-%1").arg(position);
    }
    [[nodiscard]] QPointF at(const QString& identifier) const {
        return positionIn(scope.item(identifier), scope.view());
    }

    testing::DisplayScopeWindow scope;
};

TEST(AIExtractionImageGridTest, WithoutImagesOnlyTheAddTileShowsInTheFirstColumn) {
    GridFixture fixture({});

    QQuickItem* add = fixture.scope.item(kAdd);

    ASSERT_NE(add, nullptr);
    EXPECT_EQ(fixture.at(kAdd), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(add->width(), kCellWidth);
    EXPECT_DOUBLE_EQ(add->height(), kCellHeight);
    EXPECT_EQ(testing::countIdentified(fixture.scope.view(), fixture.cell(0)), 0);
    EXPECT_EQ(add->property("text").toString(), QStringLiteral("Add"));

    // This look runs from right to left. The first column is then at the right edge, at x = 346 −
    // 110 = 236.
    fixture.scope.setLook(testing::kSnapshotLooks[2]);
    fixture.scope.window().renderFrame();
    EXPECT_EQ(fixture.at(kAdd), QPointF(346 - kCellWidth, 0)) << "the first column, right to left";
}

TEST(AIExtractionImageGridTest, FourImagesFillTheFirstRowAndShareTheSecondWithTheAddTile) {
    GridFixture fixture(gridImages(4));
    awaitPictures(fixture.scope,
                  {fixture.cell(0), fixture.cell(1), fixture.cell(2), fixture.cell(3)});

    // Steps of 118 across and 155 down. The third column starts at 236 and ends at 346, flush with
    // the edge; the fourth image wraps to (0, 155) and the tile follows it at (118, 155).
    const double column = kCellWidth + 8;
    const double row = kCellHeight + 8;
    EXPECT_EQ(fixture.at(fixture.cell(0)), QPointF(0, 0));
    EXPECT_EQ(fixture.at(fixture.cell(1)), QPointF(column, 0));
    EXPECT_EQ(fixture.at(fixture.cell(2)), QPointF(2 * column, 0));
    EXPECT_EQ(fixture.at(fixture.cell(3)), QPointF(0, row));
    EXPECT_EQ(fixture.at(kAdd), QPointF(column, row));
    // The second image is a landscape one. It keeps its 400 × 240 after decoding, so fitting it
    // into the upright cell is a matter of drawing and not of the stored picture.
    EXPECT_EQ(picture(fixture.scope, fixture.cell(1))->decoded().image()->size(), QSize(400, 240));
    QQuickItem* remove = fixture.scope.item(QStringLiteral("ai-extraction-image-remove-3"));
    ASSERT_NE(remove, nullptr);
    // The button's place in its cell plus its own width gives its top right corner, which must
    // meet the cell's.
    EXPECT_EQ(positionIn(remove, fixture.scope.item(fixture.cell(3))) + QPointF(remove->width(), 0),
              QPointF(fixture.scope.item(fixture.cell(3))->width(), 0))
        << "at the top trailing corner";
    EXPECT_EQ(remove->property("text").toString(), QStringLiteral("Remove image"));
    fixture.scope.snapshotEachLook(QStringLiteral("ai-extraction-grid-four-images"));
}

TEST(AIExtractionImageGridTest, RemoveReportsTheImagesIdAndTheCellsRenumberAfterARemoval) {
    const std::vector<app_logic::AIExtractionImage> images = gridImages(3);
    GridFixture fixture(images);
    // The string form of SIGNAL is needed because the signal is declared in QML and has no C++
    // member to point to. The id arrives as a double, the number type of QML's scripts.
    QSignalSpy removed(fixture.scope.view(), SIGNAL(removed(double)));

    testing::clickIdentified(fixture.scope.window(),
                             QStringLiteral("ai-extraction-image-remove-1"));

    ASSERT_EQ(removed.count(), 1);
    // Position 1 holds id 5 + 2 × 1 = 7, so passing on the position would give 1 and fail.
    EXPECT_EQ(removed.front().front().toDouble(), 7.0) << "the id, not the position";

    // The owner takes out the image with id 5. The one with id 7 moves from position 1 to 0, so
    // the click on remove-0 below must report 7 again: the button's name changes, the id stays
    // with the image.
    fixture.setImages({images[1], images[2]});

    QQuickItem* view = fixture.scope.view();
    EXPECT_EQ(testing::countIdentified(view, fixture.cell(0)), 1);
    EXPECT_EQ(testing::countIdentified(view, fixture.cell(1)), 1);
    EXPECT_EQ(testing::countIdentified(view, fixture.cell(2)), 0);
    EXPECT_EQ(picture(fixture.scope, fixture.cell(0))->encoded().toStdString(), images[1].jpeg);
    testing::clickIdentified(fixture.scope.window(),
                             QStringLiteral("ai-extraction-image-remove-0"));
    ASSERT_EQ(removed.count(), 2);
    EXPECT_EQ(removed.back().front().toDouble(), 7.0);
}

TEST(AIExtractionImageGridTest, AnUndecodableImageKeepsItsCardAndRemoveButton) {
    std::vector<app_logic::AIExtractionImage> images = gridImages(2);
    // Replaces only the bytes and keeps the id, so the cell is still made and the picture item has
    // to deal with the failure itself.
    images[0].jpeg = "no picture here";
    GridFixture fixture(images);
    awaitPictures(fixture.scope, {fixture.cell(0), fixture.cell(1)});

    UIImageItem* broken = picture(fixture.scope, fixture.cell(0));

    EXPECT_EQ(broken->status(), UIImageItem::Status::Error);
    EXPECT_TRUE(broken->decoded().isNull());
    EXPECT_EQ(picture(fixture.scope, fixture.cell(1))->status(), UIImageItem::Status::Ready);
    EXPECT_EQ(shownCount(fixture.scope.window(), QStringLiteral("ai-extraction-image-remove-0")),
              1);
}

TEST(AIExtractionImageGridTest, TheAddTileOnlyReportsAndTheDialogOffersTheAlbumAlone) {
    GridFixture fixture(gridImages(1));
    QQuickItem* view = fixture.scope.view();
    QSignalSpy added(view, SIGNAL(added()));
    QSignalSpy album(view, SIGNAL(album()));
    QSignalSpy camera(view, SIGNAL(camera()));
    QSignalSpy written(view, SIGNAL(addPresentedWritten(bool)));

    testing::clickIdentified(fixture.scope.window(), kAdd);
    runtime::runUntilIdle();

    EXPECT_EQ(added.count(), 1);
    // The click only emits added(). The dialog waits for addPresented, so an owner without
    // allowance can decline to open it.
    EXPECT_FALSE(fixture.dialogOpened()) << "the owner decides";

    fixture.setAddPresented(true);
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.dialogOpened(); }));
    // Collects the visible buttons among the direct children of the dialog's content, in order.
    // Comparing the whole list also proves that no camera choice is offered.
    QQuickItem* content = fixture.dialog()->property("contentItem").value<QQuickItem*>();
    std::vector<QString> buttons;
    for (QQuickItem* child : content->childItems()) {
        if (child->inherits("QQuickAbstractButton") && child->isVisible()) {
            buttons.push_back(child->property("text").toString());
        }
    }
    EXPECT_EQ(buttons, (std::vector<QString>{QStringLiteral("Choose from album"),
                                             QStringLiteral("Cancel")}));
    EXPECT_EQ(fixture.scope.item(kDialog + QStringLiteral("-title"))->property("text").toString(),
              QStringLiteral("Add"));
    fixture.scope.snapshotEachLook(QStringLiteral("ai-extraction-grid-add-dialog"));

    testing::clickIdentified(fixture.scope.window(), kDialog + QStringLiteral("-choose-photo"));
    ASSERT_TRUE(runtime::runUntil([&] { return written.count() == 1; }));
    EXPECT_EQ(album.count(), 1);
    // The view asks for false rather than changing the property itself; the owner answers in the
    // next line.
    EXPECT_FALSE(written.front().front().toBool());
    fixture.setAddPresented(false);

    // Escape closes it as well; every close writes false back.
    fixture.setAddPresented(true);
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.dialogOpened(); }));
    fixture.scope.window().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(runtime::runUntil([&] { return written.count() == 2; }));
    // The property still holds true after Escape, since the view merely reported the closing.
    // Writing true again would change nothing and open nothing, so false has to come in between.
    fixture.setAddPresented(false);
    fixture.setAddPresented(true);
    ASSERT_TRUE(runtime::runUntil([&] { return fixture.dialogOpened(); }));
    testing::clickIdentified(fixture.scope.window(), kDialog + QStringLiteral("-cancel"));
    ASSERT_TRUE(runtime::runUntil([&] { return written.count() == 3; }));

    // Escape and Cancel each wrote false back, three writes in all with the album choice, but
    // neither counts as picking the album.
    EXPECT_EQ(album.count(), 1);
    EXPECT_EQ(camera.count(), 0);
    EXPECT_EQ(added.count(), 1);
}

TEST(AIExtractionScanLineTest, PhaseCountsThreeSecondSweepsFromTheReferenceDate) {
    struct PhaseCase {
        double seconds;
        double phase;
    };
    // The phase is the fraction of a three second sweep since the reference. 3000.75 s later is
    // 1000 sweeps and a quarter, so 0.25; one second before it is −1/3, which wraps up to 2/3
    // instead of staying negative. The rows with absolute times show that the reference lies on a
    // whole sweep counted from 0.
    const std::vector<PhaseCase> cases = {
        {kScanLineReferenceSeconds, 0},
        {kScanLineReferenceSeconds + 1.5, 0.5},
        {kScanLineReferenceSeconds + 3 * 1000 + 0.75, 0.25},
        {kScanLineReferenceSeconds - 1, 2.0 / 3},
        {0, 0},
        {1767052800.0 + 1, 1.0 / 3},
    };
    for (const PhaseCase& row : cases) {
        SCOPED_TRACE(row.seconds);
        EXPECT_NEAR(scanLinePhase(row.seconds), row.phase, 1e-9);
    }
    // The result must stay below 1 at the edges too. Adding 1 to a tiny negative remainder can
    // round to exactly 1, and 1e300 is far beyond what an integer sweep count could hold.
    for (const double seconds : {kScanLineReferenceSeconds - 3e-16, -1e300, 1e300}) {
        const double phase = scanLinePhase(seconds);
        EXPECT_GE(phase, 0);
        EXPECT_LT(phase, 1);
    }
    // Needs a check of its own, since NaN fails each comparison above. A phase of 0 still gives
    // the line a usable place.
    EXPECT_EQ(scanLinePhase(std::numeric_limits<double>::quiet_NaN()), 0);
}

class HeaderFixture {
public:
    HeaderFixture(int images, bool reduceMotion) {
        scope.show(QStringLiteral("AIExtractionProcessingHeader { objectName: \"header\"; "
                                  "anchors.horizontalCenter: parent.horizontalCenter; "
                                  "images: root.images }"),
                   {{QStringLiteral("images"), aiExtractionJpegs(jpegs(images))}}, 320, 240);
        // The environment belongs to the shown item, so it can be set only after show(); the frame
        // after it lets the header react before a test looks.
        Env::of(scope.item(QStringLiteral("header")))->setReduceMotion(reduceMotion);
        scope.window().renderFrame();
    }
    ~HeaderFixture() {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    // `part` includes its leading dash, as in "-scan-line". The result is a count of shown items,
    // so 0 covers both hidden and absent.
    [[nodiscard]] int shown(const char* part) const {
        return shownCount(scope.window(), QStringLiteral("header") + QString::fromLatin1(part));
    }
    // The line's place once the header's time is `seconds`, read before the loop runs again.
    void setNow(double seconds) const {
        // The header's own timer writes this property as well. The value set here lasts until the
        // loop runs again, so read what depends on it straight away.
        scope.item(QStringLiteral("header"))->setProperty("now", seconds);
    }
    [[nodiscard]] double lineAt(double seconds) const {
        setNow(seconds);
        return scope.item(QStringLiteral("header-scan-line"))->y();
    }

    testing::DisplayScopeWindow scope;
};

TEST(AIExtractionProcessingHeaderTest, WithoutImagesTheTextSymbolStandsInTheFrameWithNoLine) {
    HeaderFixture fixture(0, false);

    QQuickItem* symbol = fixture.scope.item(QStringLiteral("header-symbol"));

    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(fixture.shown("-symbol"), 1);
    // The source holds the symbol's name together with its tint, so this one comparison checks
    // both.
    EXPECT_EQ(symbol->property("source").toUrl(),
              TintedImageProvider::source(QStringLiteral("text.alignleft"),
                                          testing::themeColor(symbol, "text.secondary")));
    EXPECT_EQ(symbol->parentItem()->size(), QSizeF(150, 180));
    EXPECT_EQ(symbol->parentItem()->y(), 20) << "the top padding";
    EXPECT_EQ(symbol->mapToItem(symbol->parentItem(), symbol->boundingRect().center()),
              QPointF(75, 90));
    EXPECT_EQ(fixture.shown("-scan-line"), 0);
    EXPECT_EQ(fixture.shown("-thumbnail"), 0);
    fixture.scope.snapshotEachLook(QStringLiteral("ai-extraction-header-text"));
}

// Reduced motion takes away the moving line and keeps the thumbnail; images are still there, so
// the text symbol must not step in.
TEST(AIExtractionProcessingHeaderTest, WithReducedMotionTheThumbnailShowsWithoutALine) {
    HeaderFixture fixture(2, true);

    EXPECT_EQ(fixture.shown("-thumbnail"), 1);
    EXPECT_EQ(fixture.shown("-scan-line"), 0);
    EXPECT_EQ(fixture.shown("-symbol"), 0);
}

TEST(AIExtractionProcessingHeaderTest, TheLineSweepsDownTheThumbnailEveryThreeSeconds) {
    HeaderFixture fixture(3, false);
    awaitPictures(fixture.scope, {QStringLiteral("header-thumbnail")});

    EXPECT_EQ(fixture.shown("-scan-line"), 1);
    // The line's y is the phase times the frame's height of 180: whole sweeps give 0, 1.5 s gives
    // 0.5 × 180 = 90 and 2.25 s gives 0.75 × 180 = 135. The many sweeps in the first two rows show
    // that precision holds far from the reference.
    EXPECT_DOUBLE_EQ(fixture.lineAt(kScanLineReferenceSeconds + 3 * 500000), 0);
    EXPECT_DOUBLE_EQ(fixture.lineAt(kScanLineReferenceSeconds + 3 * 500000 + 1.5), 90);
    EXPECT_DOUBLE_EQ(fixture.lineAt(kScanLineReferenceSeconds + 2.25), 135);
    QQuickItem* line = fixture.scope.item(QStringLiteral("header-scan-line"));
    EXPECT_DOUBLE_EQ(line->height(), 1);
    EXPECT_DOUBLE_EQ(line->opacity(), 0.25);
    EXPECT_DOUBLE_EQ(line->width(), 150) << "clear of the rounded corners";
    EXPECT_EQ(line->property("color").value<QColor>(), testing::themeColor(line, "text.secondary"));
    // Back at the top edge, the line has to follow the rounded corners: it gets narrower than 150
    // and starts further in, whereas at 135 it spans the full width.
    EXPECT_DOUBLE_EQ(fixture.lineAt(kScanLineReferenceSeconds), 0);
    EXPECT_LT(line->width(), 150) << "cut by the top corners";
    EXPECT_GT(line->x(), 0);

    // Sets the time anew for each look, because the timer would otherwise move the line between
    // pictures. 1.5 s puts it halfway down, as 0 lies on a whole sweep.
    fixture.scope.snapshotEachLook(QStringLiteral("ai-extraction-header-scanning"),
                                   [&](const testing::ScopeLook&) { fixture.setNow(1.5); });
}

TEST(AIExtractionProcessingHeaderTest, TheLineMovesWithTheClockWhileShown) {
    HeaderFixture fixture(1, false);
    QQuickItem* header = fixture.scope.item(QStringLiteral("header"));
    // From 0 the value can pass a billion only if something writes the present time in seconds
    // since 1970; adding up frame times would take far too long.
    header->setProperty("now", 0.0);

    ASSERT_TRUE(runtime::runUntil([&] { return header->property("now").toDouble() > 1e9; }))
        << "the timer reads the wall clock";
}

// Waits for the picture in the constructor, so tests can read its status and size straight away.
// The fixed 150 × 180 is what the expected positions and sizes refer to.
class ThumbnailFixture {
public:
    explicit ThumbnailFixture(int images) {
        scope.show(QStringLiteral("AIExtractionSourceThumbnail { objectName: \"thumb\"; "
                                  "anchors.centerIn: parent; width: 150; height: 180; "
                                  "images: root.images }"),
                   {{QStringLiteral("images"), aiExtractionJpegs(jpegs(images))}}, 240, 240);
        awaitPictures(scope, {QStringLiteral("thumb")});
    }
    ~ThumbnailFixture() {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] int shown(const char* part) const {
        return shownCount(scope.window(), QStringLiteral("thumb") + QString::fromLatin1(part));
    }

    testing::DisplayScopeWindow scope;
};

TEST(AIExtractionSourceThumbnailTest, OneImageHasNoBackCardAndNoBadge) {
    ThumbnailFixture fixture(1);

    EXPECT_EQ(fixture.shown("-picture"), 1);
    EXPECT_EQ(fixture.shown("-back-card"), 0);
    EXPECT_EQ(fixture.shown("-badge"), 0);
    UIImageItem* shown = picture(fixture.scope, QStringLiteral("thumb"));
    EXPECT_EQ(shown->status(), UIImageItem::Status::Ready);
    // 150 − 2 × 4 and 180 − 2 × 4, so the inset is 4 on each side.
    EXPECT_EQ(shown->size(), QSizeF(142, 172)) << "inset by xsmall";
}

TEST(AIExtractionSourceThumbnailTest, TenImagesShowTheTurnedBackCardAndTheirCount) {
    ThumbnailFixture fixture(10);

    QQuickItem* back = fixture.scope.item(QStringLiteral("thumb-back-card"));
    QQuickItem* badge = fixture.scope.item(QStringLiteral("thumb-badge"));
    QQuickItem* thumb = fixture.scope.item(QStringLiteral("thumb"));

    EXPECT_EQ(fixture.shown("-back-card"), 1);
    EXPECT_DOUBLE_EQ(back->rotation(), 7);
    // position() leaves the rotation out, so this is the offset of the unturned card; the 7
    // degrees are checked on their own above.
    EXPECT_EQ(back->position(), QPointF(4, 1));
    EXPECT_EQ(back->size(), thumb->size());
    EXPECT_EQ(fixture.shown("-badge"), 1);
    EXPECT_EQ(fixture.scope.item(QStringLiteral("thumb-count"))->property("text").toString(),
              QStringLiteral("10"));
    // The badge's position plus its size is its bottom right corner, so the check holds however
    // wide the count makes the badge.
    EXPECT_EQ(badge->position() + QPointF(badge->width(), badge->height()), QPointF(150, 180))
        << "at the bottom trailing corner";
    fixture.scope.snapshotEachLook(QStringLiteral("ai-extraction-thumbnail-ten"));
}

// The viewer starts closed inside its presentation context; a test calls open() itself and can do
// so again to look at a second presentation.
class ViewerFixture {
public:
    explicit ViewerFixture(const std::vector<std::string>& images) {
        scope.show(QStringLiteral("WindowPresentationContext { anchors.fill: parent\n"
                                  "  AIExtractionSourceViewer { images: root.images } }"),
                   {{QStringLiteral("images"), aiExtractionJpegs(images)}}, 720, 860);
        scope.window().renderFrame();
    }
    ~ViewerFixture() {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] QObject* viewer() const {
        return scope.window().root()->findChild<QObject*>(kViewer);
    }
    [[nodiscard]] bool opened() const {
        scope.window().renderFrame();
        return viewer()->property("opened").toBool();
    }
    void open() const {
        // Called by name on the QML object, then waited for, because opened() renders the frames
        // that bring the viewer in.
        QMetaObject::invokeMethod(viewer(), "open");
        ASSERT_TRUE(runtime::runUntil([this] { return opened(); }));
    }
    [[nodiscard]] QQuickItem* pages() const {
        return scope.item(kViewer + QStringLiteral("-pages"));
    }
    [[nodiscard]] int current() const { return pages()->property("currentIndex").toInt(); }
    [[nodiscard]] QString page(int position) const {
        return kViewer + QStringLiteral("-page-%1").arg(position);
    }

    testing::DisplayScopeWindow scope;
};

TEST(AIExtractionSourceViewerTest, ThreeImagesGiveThreePagesOpeningOnTheFirstAndItCloses) {
    std::vector<std::string> images = jpegs(3);
    // The last page gets bytes that can't be decoded. It must still count as a page, so the number
    // and order of pages match the images given.
    images[2] = "not a picture";
    ViewerFixture fixture(images);

    fixture.open();
    // Waits for all three while the first is in front, so the other pages have to load without
    // being turned to.
    awaitPictures(fixture.scope, {fixture.page(0), fixture.page(1), fixture.page(2)});

    EXPECT_EQ(fixture.pages()->property("count").toInt(), 3);
    EXPECT_EQ(fixture.current(), 0);
    EXPECT_EQ(fixture.scope.item(kViewer + QStringLiteral("-title"))->property("text").toString(),
              QStringLiteral("Photos"));
    EXPECT_EQ(picture(fixture.scope, fixture.page(0))->status(), UIImageItem::Status::Ready);
    UIImageItem* broken = picture(fixture.scope, fixture.page(2));
    EXPECT_EQ(broken->status(), UIImageItem::Status::Error) << "an empty page";
    EXPECT_TRUE(broken->decoded().isNull());
    fixture.scope.snapshotEachLook(QStringLiteral("ai-extraction-source-viewer"));

    fixture.scope.window().pressKey(Qt::Key_Right);
    EXPECT_EQ(fixture.current(), 1);
    fixture.scope.window().pressKey(Qt::Key_Right);
    // A third press on three pages: 0, 1, 2 and then 2 again, with no wrap to the start.
    fixture.scope.window().pressKey(Qt::Key_Right);
    EXPECT_EQ(fixture.current(), 2) << "the last page stays";
    fixture.scope.window().pressKey(Qt::Key_Left);
    EXPECT_EQ(fixture.current(), 1);

    // Closed while on page 1, so finding page 0 after the next open() shows that the viewer went
    // back by itself.
    testing::clickIdentified(fixture.scope.window(), QStringLiteral("ai-extraction-source-close"));
    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.opened(); }));

    fixture.open();
    EXPECT_EQ(fixture.current(), 0) << "each presentation opens on the first page";
}

TEST(AIExtractionSourceViewerTest, EscapeDismissesTheViewer) {
    ViewerFixture fixture(jpegs(1));
    fixture.open();

    fixture.scope.window().pressKey(Qt::Key_Escape);

    ASSERT_TRUE(runtime::runUntil([&] { return !fixture.opened(); }));
}

TEST(AIExtractionDocumentCameraTest, EachAppearanceIsAnsweredByOneCancellation) {
    testing::DisplayScopeWindow scope;
    // The handlers written into the QML count what the component emits. Images and failures share
    // one counter, since neither may occur.
    scope.show(
        QStringLiteral("AIExtractionDocumentCamera { objectName: \"camera\"; limit: 10\n"
                       "  property int cancels: 0; property int others: 0\n"
                       "  onCancelled: cancels += 1\n"
                       "  onImages: others += 1; onFailed: others += 1 }"));
    QQuickItem* camera = scope.item(QStringLiteral("camera"));
    auto cancels = [&] { return camera->property("cancels").toInt(); };

    ASSERT_TRUE(runtime::runUntil([&] { return cancels() == 1; }));
    // Hiding and showing again makes a second appearance of the same item, which must be answered
    // once more although the first was already cancelled.
    camera->setVisible(false);
    camera->setVisible(true);
    ASSERT_TRUE(runtime::runUntil([&] { return cancels() == 2; }));
    // Runs the loop dry after the second answer, so that a surplus cancellation would be counted
    // before the final check.
    runtime::runUntilIdle();
    scope.window().renderFrame();

    EXPECT_EQ(cancels(), 2);
    EXPECT_EQ(camera->property("others").toInt(), 0);
    EXPECT_TRUE(camera->childItems().isEmpty()) << "it shows nothing";
}

}  // namespace ai_extraction_source_views_test
}  // namespace quorla::ui
