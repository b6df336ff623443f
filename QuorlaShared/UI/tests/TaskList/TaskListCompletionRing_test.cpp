/*
 * Shows a completion ring in a small window of its own and reads back the colours, sizes and trim
 * of its named parts. RingScene hands the ring its state through properties of the root item, so a
 * test writes a property and the ring follows by binding. Where end values matter, motion is
 * reduced so they can be read without waiting; the spring test leaves motion on and drives the
 * event loop. The checkmark's geometry is checked both as computed points and as pixels of a
 * rendered frame.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QQuickItem>

#include <algorithm>
#include <cmath>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskList/TaskListCompletionCheckmark.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

// One ring alone, over the root's `completed`, `style` and `reduceMotion`.
class RingScene {
public:
    // The ring's properties are bound to the root's, so it follows later writes to the root. A
    // toggle is merely counted there and leaves `completed` as it is.
    RingScene(const char* style, bool completed, bool reduceMotion = false) {
        scope.show(
            QStringLiteral("TaskListCompletionRing { x: 8; y: 8; completed: root.completed\n"
                           "  busy: false; label: \"Mark\"; accessibilityIdentifier: \"ring\"\n"
                           "  style: root.style; Env.reduceMotion: root.reduceMotion\n"
                           "  onToggle: root.toggles += 1 }"),
            {{QStringLiteral("completed"), completed},
             {QStringLiteral("style"), QString::fromLatin1(style)},
             {QStringLiteral("reduceMotion"), reduceMotion},
             {QStringLiteral("toggles"), 0}},
            80, 60);
    }

    void setCompleted(bool completed) {
        scope.window().root()->setProperty("completed", completed);
    }
    [[nodiscard]] QQuickItem* part(const char* suffix) const {
        return scope.item(QStringLiteral("ring") + QLatin1String(suffix));
    }
    // `border` is a grouped property: it comes back as an object, and the colour is read from that
    // object.
    [[nodiscard]] QColor ringColor() const {
        return part("-ring")
            ->property("border")
            .value<QObject*>()
            ->property("color")
            .value<QColor>();
    }

    testing::DisplayScopeWindow scope;
};

TEST(TaskListCompletionRingTest, EachStyleDrawsItsRingDiscAndCheckmarkInItsColours) {
    struct Case {
        const char* name;
        const char* style;
        bool completed;
        const char* ring;
        bool discShown;
        bool checkmarkShown;
        double trimEnd;
    };
    const Case cases[] = {
        {"open fill: the ring alone", "fill", false, "text.secondary", false, false, 0},
        {"completed fill", "fill", true, "accent.default", true, false, 1},
        {"completed checkmark", "checkmark", true, "accent.default", true, true, 1},
        {"open muted", "mutedCheckmark", false, "text.disabled", false, true, 0},
        {"completed muted", "mutedCheckmark", true, "text.disabled", false, true, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Motion is reduced so that opacity, scale and trim stand at their end values as soon as
        // the scene is built.
        RingScene scene(each.style, each.completed, true);
        QQuickItem* disc = scene.part("-disc");
        QQuickItem* mark = scene.part("-checkmark");
        ASSERT_NE(disc, nullptr);
        ASSERT_NE(mark, nullptr);

        EXPECT_EQ(scene.ringColor(), testing::themeColor(disc, each.ring));
        EXPECT_EQ(disc->isVisible() && disc->opacity() > 0, each.discShown);
        // A disc can be visible and still fully transparent; its colour, scale and width are
        // checked in that case too.
        if (disc->isVisible()) {
            EXPECT_EQ(disc->property("color").value<QColor>(),
                      testing::themeColor(disc, "accent.default"));
            EXPECT_EQ(disc->scale(), each.completed ? 1 : 0.4);
            EXPECT_EQ(disc->width(), 22 - 2 * 4) << "inset by the ring and its gap";
        }
        EXPECT_EQ(mark->isVisible(), each.checkmarkShown);
        EXPECT_EQ(mark->property("trimEnd").toDouble(), each.trimEnd);
        EXPECT_EQ(mark->width(), 12);
        EXPECT_EQ(mark->property("lineWidth").toDouble(), 1.5);
    }
    // The checkmark's colour goes with the style: over the filled disc it is `accent.onAccent`,
    // while the muted one shares `text.disabled` with its ring.
    RingScene checkmark("checkmark", true, true);
    EXPECT_EQ(checkmark.part("-checkmark")->property("color").value<QColor>(),
              testing::themeColor(checkmark.part("-disc"), "accent.onAccent"));
    RingScene muted("mutedCheckmark", true, true);
    EXPECT_EQ(muted.part("-checkmark")->property("color").value<QColor>(),
              testing::themeColor(muted.part("-disc"), "text.disabled"));
}

TEST(TaskListCompletionRingTest, TheCheckmarkIsDrawnThroughItsThreePointsUpToItsTrim) {
    RingScene scene("mutedCheckmark", true, true);
    QQuickItem* mark = scene.part("-checkmark");
    ASSERT_NE(mark, nullptr);
    // In a square of 12 the points lie at 15% and 50%, 40% and 75%, then 85% and 20% of the width
    // and height.
    const auto points = TaskListCompletionCheckmark::points(QRectF(0, 0, 12, 12));
    EXPECT_EQ(points[0], QPointF(1.8, 6));
    EXPECT_EQ(points[1], QPointF(4.8, 9));
    EXPECT_EQ(points[2], QPointF(10.2, 2.4));
    // Renders before grabbing, so that a trim set just before is in the image. Scene coordinates
    // serve as pixel indices, which holds at one image pixel per unit.
    const auto inked = [&](QPointF point) {
        scene.scope.window().renderFrame();
        const QImage frame = scene.scope.window().window().grabWindow();
        // The pixel the point lies in.
        const QPointF scene = mark->mapToScene(point);
        const QColor pixel = frame.pixelColor(static_cast<int>(std::floor(scene.x())),
                                              static_cast<int>(std::floor(scene.y())));
        // The pixel at 1, 1 lies outside the ring, which starts at 8, 8, and so gives the
        // background. A lightness differing by more than 20 of 255 counts as ink.
        const QColor canvas = frame.pixelColor(1, 1);
        return std::abs(pixel.lightness() - canvas.lightness()) > 20;
    };
    const QPointF corner = points[1];
    const QPointF lastStretch = (points[1] + points[2]) / 2;
    EXPECT_TRUE(inked(corner));
    EXPECT_TRUE(inked(lastStretch));

    // The first stretch is about 4.24 long and the second 8.53, so the corner falls at a third of
    // the path. A trim of 0.3 ends just before it, and `lastStretch` lies at two thirds.
    mark->setProperty("trimEnd", 0.3);
    EXPECT_FALSE(inked(lastStretch)) << "the last stretch is past the trim";
    mark->setProperty("trimEnd", 0);
    EXPECT_FALSE(inked(corner));
}

TEST(TaskListCompletionRingTest, CompletingSpringsTheCheckmarkPastItsSizeUnlessMotionIsReduced) {
    RingScene scene("checkmark", false);
    QQuickItem* mark = scene.part("-checkmark");
    ASSERT_NE(mark, nullptr);

    scene.setCompleted(true);

    // The peak is kept across polls, so that a failure can report how far the spring came.
    double largest = 0;
    EXPECT_TRUE(runtime::runUntil([&] {
        largest = std::max(largest, mark->scale());
        return largest > 1.005;
    })) << "an under-damped spring overshoots; the largest scale seen was "
        << largest;
    // Compared exactly: the spring has to come to rest on 1 itself.
    EXPECT_TRUE(runtime::runUntil([&] { return mark->scale() == 1; }));

    RingScene reduced("checkmark", false, true);
    reduced.setCompleted(true);
    // The event loop is not driven between the change and these reads, so the end values must be
    // in place at once.
    EXPECT_EQ(reduced.part("-checkmark")->scale(), 1);
    EXPECT_EQ(reduced.part("-checkmark")->property("trimEnd").toDouble(), 1);
    EXPECT_EQ(reduced.part("-disc")->opacity(), 1);
}

}  // namespace
}  // namespace quorla::ui
