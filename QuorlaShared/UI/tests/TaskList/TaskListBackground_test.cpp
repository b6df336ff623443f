#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QQuickItem>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "UI/TaskList/TaskListBackground.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskList/TaskListPageRows.h"
#include "UI/testing/TaskList/TaskListPageScene.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace background_test {

// The background alone, filling a window `width` x `height`, over the root's `image`.
class BackgroundScene {
public:
    BackgroundScene(const QImage& image, int width, int height) {
        scope.show(QStringLiteral("TaskListBackground { objectName: \"background\";"
                                  " anchors.fill: parent; image: root.image;"
                                  " canvas: Env.theme.surface.canvas }"),
                   {{QStringLiteral("image"), image}}, width, height);
        scope.window().renderFrame();
    }
    [[nodiscard]] QColor canvas() const {
        return testing::themeColor(scope.item(QStringLiteral("background")), "surface.canvas");
    }
    [[nodiscard]] QImage frame() const {
        scope.window().renderFrame();
        return scope.window().window().grabWindow();
    }

    testing::DisplayScopeWindow scope;
};

// The canvas washed over `image` at 0.8: what a pixel of that colour shows through.
QColor backgroundWashed(QColor canvas, QColor image) {
    const auto mixed = [](int canvasPart, int imagePart) {
        return static_cast<int>(std::lround(0.8 * canvasPart + 0.2 * imagePart));
    };
    return {mixed(canvas.red(), image.red()), mixed(canvas.green(), image.green()),
            mixed(canvas.blue(), image.blue())};
}

bool backgroundNear(QColor actual, QColor expected) {
    return std::abs(actual.red() - expected.red()) <= 2 &&
           std::abs(actual.green() - expected.green()) <= 2 &&
           std::abs(actual.blue() - expected.blue()) <= 2;
}

QImage backgroundSolid(QColor color, int width = 8, int height = 8) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Two halves, `first` above or left of `second`.
QImage backgroundHalves(int width, int height, QColor first, QColor second) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(second);
    QPainter painter(&image);
    painter.fillRect(
        width > height ? QRect(0, 0, width / 2, height) : QRect(0, 0, width, height / 2), first);
    return image;
}

TEST(TaskListBackgroundTest, WithoutAnImageItIsExactlyTheCanvasInEachScheme) {
    BackgroundScene scene(QImage(), 120, 80);
    std::vector<QRgb> canvases;
    for (const testing::ScopeLook& look :
         {testing::kSnapshotLooks[0], testing::kSnapshotLooks[1]}) {
        SCOPED_TRACE(look.name);
        scene.scope.setLook(look);
        canvases.push_back(scene.canvas().rgb());
        const QImage frame = scene.frame();
        for (const QPoint point : {QPoint(0, 0), QPoint(60, 40), QPoint(119, 79)}) {
            EXPECT_EQ(frame.pixelColor(point).rgb(), scene.canvas().rgb()) << point.x();
        }
    }
    EXPECT_NE(canvases[0], canvases[1]) << "the scheme changes the canvas";
}

// The item paints a single texel while it has no image: an image given later fills it again,
// each half where it lies, and taken away again it leaves the canvas alone.
TEST(TaskListBackgroundTest, AnImageGivenLaterShowsWholeAndTakenAwayLeavesTheCanvas) {
    BackgroundScene scene(QImage(), 120, 80);
    auto* background =
        qobject_cast<TaskListBackground*>(scene.scope.item(QStringLiteral("background")));
    ASSERT_NE(background, nullptr);
    const QColor canvas = scene.canvas();
    EXPECT_EQ(scene.frame().pixelColor(60, 40).rgb(), canvas.rgb());

    background->setImage(backgroundHalves(120, 80, Qt::blue, Qt::green));
    const QImage shown = scene.frame();
    background->setImage(QImage());
    const QImage cleared = scene.frame();

    for (const QPoint point : {QPoint(2, 40), QPoint(40, 2), QPoint(40, 77)}) {
        EXPECT_TRUE(backgroundNear(shown.pixelColor(point), backgroundWashed(canvas, Qt::blue)))
            << point.x() << "," << point.y() << ": "
            << shown.pixelColor(point).name().toStdString();
    }
    for (const QPoint point : {QPoint(117, 40), QPoint(80, 2), QPoint(80, 77)}) {
        EXPECT_TRUE(backgroundNear(shown.pixelColor(point), backgroundWashed(canvas, Qt::green)))
            << point.x() << "," << point.y() << ": "
            << shown.pixelColor(point).name().toStdString();
    }
    for (const QPoint point : {QPoint(0, 0), QPoint(60, 40), QPoint(119, 79)}) {
        EXPECT_EQ(cleared.pixelColor(point).rgb(), canvas.rgb()) << point.x();
    }
}

TEST(TaskListBackgroundTest, AnImageShowsAtAFifthUnderTheCanvas) {
    BackgroundScene scene(backgroundSolid(Qt::red), 120, 80);
    const QImage frame = scene.frame();
    const QColor expected = backgroundWashed(scene.canvas(), Qt::red);
    for (const QPoint point : {QPoint(0, 0), QPoint(60, 40), QPoint(119, 79)}) {
        EXPECT_TRUE(backgroundNear(frame.pixelColor(point), expected))
            << point.x() << ": " << frame.pixelColor(point).name().toStdString() << " for "
            << expected.name().toStdString();
    }
}

TEST(TaskListBackgroundTest, AnImageOfAnotherShapeIsCutAroundItsCentreNeverLetterBoxed) {
    struct Case {
        const char* name;
        QImage image;
        // Where the first half shows and where the second, in a 300 x 200 window.
        QPoint first;
        QPoint second;
    };
    // A tall image fills the width: its middle third shows, half above and half below its
    // centre line. A wide one fills the height: its middle, left and right of its centre line.
    const Case cases[] = {
        {"tall", backgroundHalves(100, 400, Qt::blue, Qt::green), {150, 1}, {150, 198}},
        {"wide", backgroundHalves(800, 100, Qt::blue, Qt::green), {1, 100}, {298, 100}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        BackgroundScene scene(each.image, 300, 200);
        const QImage frame = scene.frame();
        const QColor canvas = scene.canvas();
        EXPECT_TRUE(
            backgroundNear(frame.pixelColor(each.first), backgroundWashed(canvas, Qt::blue)));
        EXPECT_TRUE(
            backgroundNear(frame.pixelColor(each.second), backgroundWashed(canvas, Qt::green)));
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(299, 0), QPoint(0, 199), QPoint(299, 199)}) {
            EXPECT_NE(frame.pixelColor(corner).rgb(), canvas.rgb())
                << "no bare canvas at the edges";
        }
    }
}

// The screen over lists A and B and Today, `width` wide, with the background given.
TaskListScreenInputs backgroundScreenInputs(std::optional<QImage> image) {
    TaskListScreenInputs inputs;
    inputs.lists = {{"A", "Home", true}, {"B", "Work", false}};
    inputs.listPages.emplace(domain::ListId{"A"},
                             testing::listPage(testing::pageRows({"a1", "a2"})));
    inputs.listPages.emplace(domain::ListId{"B"}, testing::listPage(testing::pageRows({"b1"})));
    inputs.backgroundImage = std::move(image);
    return inputs;
}

TEST(TaskListBackgroundTest, BehindTheColumnsTheImageShowsAndWithoutOneTheColumnsAreCanvas) {
    for (const bool withImage : {false, true}) {
        SCOPED_TRACE(withImage);
        testing::TaskListPageScene scene(
            backgroundScreenInputs(withImage ? std::optional(backgroundSolid(Qt::red))
                                             : std::nullopt),
            976, 760);
        ASSERT_EQ(scene.screen().visibleColumnCount(), 3);
        QQuickItem* background = scene.scope.item(QStringLiteral("app-shell-task-list-background"));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->width(), 976);
        EXPECT_EQ(background->height(), 760);
        const QColor canvas = testing::themeColor(background, "surface.canvas");
        scene.scope.window().renderFrame();
        const QImage frame = scene.scope.window().window().grabWindow();
        // Below the rows of the middle column (list A), and in the gap between two columns.
        const QColor expected = withImage ? backgroundWashed(canvas, Qt::red) : canvas;
        for (const QPoint point : {QPoint(488, 420), QPoint(324, 420)}) {
            EXPECT_TRUE(backgroundNear(frame.pixelColor(point), expected))
                << point.x() << ": " << frame.pixelColor(point).name().toStdString();
        }
    }
}

}  // namespace background_test
}  // namespace quorla::ui
