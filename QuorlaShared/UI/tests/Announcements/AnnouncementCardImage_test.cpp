/*
 * Renders a single AnnouncementCardImage in a real window and checks its layout, its properties
 * and sampled pixels. CardImageScene builds the QML around the item, with either a recording
 * loader handed in by the test or the environment's own loader, and then finds parts by identifier
 * suffix. The first test follows a picture that arrives and is fitted into the declared
 * proportions; the second serves two bad answers from a local HTTP server and expects the
 * placeholder to stay at the same height.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QUrl>

#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/Announcements/RecordingAnnouncementImageLoader.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace announcement_card_image_test {

const QUrl kCardImageURL(QStringLiteral("https://example.com/square.png"));

// Allows each channel to be off by 4, since rendered pixels need not match the theme colour
// exactly. Alpha is not compared.
bool nearCardImageColor(QColor actual, QColor expected) {
    return std::abs(actual.red() - expected.red()) <= 4 &&
           std::abs(actual.green() - expected.green()) <= 4 &&
           std::abs(actual.blue() - expected.blue()) <= 4;
}

// One card image 600 wide, declared 1600 x 900, on the card's surface colour.
class CardImageScene {
public:
    // With a null `loader` the binding text stays empty, so the item keeps the loader its
    // environment already has. The scene holds a plain pointer and doesn't own the loader, so
    // declare the loader before the scene.
    explicit CardImageScene(const QUrl& url, QObject* loader) {
        QVariantMap properties{{QStringLiteral("url"), url}};
        QString loaderBinding;
        if (loader != nullptr) {
            properties.insert(QStringLiteral("loader"), QVariant::fromValue(loader));
            loaderBinding = QStringLiteral("Env.announcementImageLoader: root.loader; ");
        }
        scope.show(QStringLiteral("Rectangle { anchors.fill: parent; color: "
                                  "Env.theme.surface[\"default\"]\n"
                                  "  AnnouncementCardImage { x: 20; y: 20; width: 600; %1"
                                  "announcementId: \"a\"; url: root.url; declaredWidth: 1600; "
                                  "declaredHeight: 900; identifier: \"card-image\" } }")
                       .arg(loaderBinding),
                   properties, 640, 380);
        runtime::runUntilIdle();
    }

    // An empty suffix gives the card image itself; "-picture" and "-placeholder" give the parts
    // inside it.
    [[nodiscard]] QQuickItem* part(const char* suffix = "") const {
        return scope.item(QStringLiteral("card-image") + QLatin1String(suffix));
    }
    // `inImage` is in the card image's own coordinates. The grabbed frame is in device pixels, so
    // the scene point is multiplied by the pixel ratio: at ratio 2, the image's point (300, 168)
    // is (320, 188) in the scene and (640, 376) in the frame.
    [[nodiscard]] QColor pixel(QPointF inImage) const {
        scope.window().renderFrame();
        const QImage frame = scope.window().window().grabWindow();
        const qreal ratio = scope.window().window().effectiveDevicePixelRatio();
        return frame.pixelColor((part()->mapToScene(inImage) * ratio).toPoint());
    }
    [[nodiscard]] QColor theme(const char* path) const {
        return Env::of(part())->theme().color(QString::fromLatin1(path));
    }

    testing::DisplayScopeWindow scope;
};

TEST(AnnouncementCardImageTest, TheDeclaredProportionsHoldASquarePictureCentredOnCanvasColour) {
    testing::RecordingAnnouncementImageLoader loader;
    QImage square(90, 90, QImage::Format_ARGB32);
    square.fill(Qt::red);
    loader.pictures[kCardImageURL] = square;
    CardImageScene scene(kCardImageURL, &loader);

    ASSERT_NE(scene.part(), nullptr);
    // 600 x 900 / 1600 = 337.5. The height comes from the declared size, not from the 90 x 90
    // picture.
    EXPECT_DOUBLE_EQ(scene.part()->height(), 337.5);
    ASSERT_TRUE(runtime::runUntil(
        [&scene] { return scene.part("-picture")->property("loaded").toBool(); }));
    EXPECT_EQ(loader.requestsFor(kCardImageURL), 1);
    QQuickItem* placeholder = scene.part("-placeholder");
    EXPECT_EQ(placeholder->property("color").value<QColor>(), scene.theme("surface.canvas"));
    EXPECT_EQ(placeholder->property("radius").toDouble(), 10);
    EXPECT_EQ(scene.part("-picture")->property("radius").toDouble(), 10);
    EXPECT_FALSE(scene.part("-picture")->property("fills").toBool());

    const QColor canvas = scene.theme("surface.canvas");
    const QColor surface = scene.theme("surface.default");
    // The square is scaled to 337.5 on both sides and centred, so it spans x from 131.25 to
    // 468.75. The samples at 20 and 580 fall outside it, and the one at 134.25 lies just inside
    // its left edge.
    EXPECT_TRUE(nearCardImageColor(scene.pixel({300, 168}), Qt::red)) << "the picture's centre";
    EXPECT_TRUE(nearCardImageColor(scene.pixel({20, 168}), canvas)) << "canvas to the left";
    EXPECT_TRUE(nearCardImageColor(scene.pixel({580, 168}), canvas)) << "canvas to the right";
    EXPECT_TRUE(nearCardImageColor(scene.pixel({300 - 168.75 + 3, 168}), Qt::red))
        << "fitted to the full height: 337.5 wide";
    // (0.5, 0.5) is about 13.4 away from the corner's centre at (10, 10), beyond the radius of 10,
    // so the card's surface shows through. (10, 1) is already inside the curve.
    EXPECT_TRUE(nearCardImageColor(scene.pixel({0.5, 0.5}), surface)) << "the corner is rounded";
    EXPECT_TRUE(nearCardImageColor(scene.pixel({10, 1}), canvas));
    scene.scope.snapshotEachLook(QStringLiteral("square-picture"));
}

TEST(AnnouncementCardImageTest, AnImageThatDoesNotComeLeavesThePlaceholderAndReportsNothing) {
    rpc::StubHttpServer server;
    // The 404 answer carries a valid PNG, so a loader that looked at the bytes and ignored the
    // status would show a picture and fail the test.
    QImage png(4, 4, QImage::Format_ARGB32);
    png.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    server.respondTo("/missing.png", {.status = 404, .body = bytes.toStdString()});
    server.respondTo("/text.png", {.body = "no picture"});
    for (const char* path : {"/missing.png", "/text.png"}) {
        SCOPED_TRACE(path);
        // The server serves both rounds and its request list keeps growing, so each round counts
        // from where the last one ended.
        const std::size_t before = server.requests().size();
        // The environment's own loader: the network's.
        CardImageScene scene(QUrl(QString::fromStdString(server.origin() + path)), nullptr);
        // The request has to arrive before idling means anything; otherwise "not loaded" could
        // pass merely because nothing had been asked for yet.
        ASSERT_TRUE(runtime::runUntil([&] { return server.requests().size() == before + 1; }));
        runtime::runUntilIdle();
        scene.scope.window().renderFrame();
        EXPECT_FALSE(scene.part("-picture")->property("loaded").toBool());
        EXPECT_TRUE(scene.part("-placeholder")->isVisible());
        EXPECT_DOUBLE_EQ(scene.part()->height(), 337.5);
        EXPECT_TRUE(nearCardImageColor(scene.pixel({300, 168}), scene.theme("surface.canvas")));
    }
}

}  // namespace announcement_card_image_test
}  // namespace quorla::ui
