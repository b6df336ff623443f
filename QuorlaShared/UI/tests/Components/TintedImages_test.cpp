/*
 * Asks two image providers for tinted pictures by id and checks sizes, single pixels and refusals.
 * An id is an asset name followed by a query with the colour as eight hex digits, and for the dot
 * provider also a scale. Both answer an id they cannot read with a null image instead of some
 * fallback picture. The providers are called directly, so no QML engine takes part.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include "UI/Components/TintedImageProvider.h"
#include "UI/Components/UIAssets.h"
#include "UI/Components/UnreadDotImageProvider.h"

namespace quorla::ui {
namespace {

// Premultiplied pixels read back as plain colours.
QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).toRgb();
}

TEST(TintedImageProviderTest, DrawsTheTemplatesShapeInTheOneColourAndNothingElse) {
    TintedImageProvider provider;
    QSize size;
    const QImage image =
        provider.requestImage(QStringLiteral("plus?color=B64610FF"), &size, QSize(48, 48));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(size, QSize(48, 48));
    // The plus's centre is drawn, a corner is clear.
    EXPECT_EQ(pixel(image, 24, 24), QColor(0xB6, 0x46, 0x10));
    // Only the alpha is compared, because the colour of a fully clear pixel carries no meaning.
    EXPECT_EQ(pixel(image, 2, 2).alpha(), 0);
    // An illustration keeps its aspect ratio inside the requested size.
    const QImage paper = TintedImageProvider::render(QStringLiteral("OnboardingCloudPaper"),
                                                     QColor(0xF7, 0xF7, 0xF5), QSize(120, 120));
    // The 4:3 picture fills the 120 width and gets 120 * 3 / 4 = 90 as its height; (60, 45) is the
    // centre of that result.
    EXPECT_EQ(paper.size(), QSize(120, 90));
    EXPECT_EQ(pixel(paper, 60, 45), QColor(0xF7, 0xF7, 0xF5));
}

TEST(TintedImageProviderTest, RefusesNamesThatAreNoAssetAndColoursThatDoNotRead) {
    TintedImageProvider provider;
    // In turn: a path that climbs out, an unknown name, no colour, a colour name, too few digits,
    // and a resource path in place of a name.
    for (const char* id : {"../plus?color=000000FF", "nothing?color=000000FF", "plus",
                           "plus?color=red", "plus?color=12345", ":/x?color=000000FF"}) {
        SCOPED_TRACE(id);
        // Starts non-empty, so the check below proves that the provider overwrote it on failure.
        QSize size(1, 1);
        EXPECT_TRUE(provider.requestImage(QString::fromLatin1(id), &size, QSize(8, 8)).isNull());
        EXPECT_TRUE(size.isEmpty());
    }
    EXPECT_TRUE(uiAssetPath(QStringLiteral("wifi.slash")).has_value());
    EXPECT_FALSE(uiAssetPath(QStringLiteral("wifi..slash")).has_value());
    // Alpha comes last: red 1, green 2, blue 3, alpha 4 become 01020304, unlike Qt's own #AARRGGBB
    // order. The parser below has to read the same order.
    EXPECT_EQ(TintedImageProvider::source(QStringLiteral("xmark"), QColor(1, 2, 3, 4)).toString(),
              QStringLiteral("image://tinted/xmark?color=01020304"));
    EXPECT_EQ(TintedImageProvider::parseColor(QStringLiteral("01020304")), QColor(1, 2, 3, 4));
}

TEST(UnreadDotImageProviderTest, PaintsTheSymbolAtTheDisplayScaleWithTheDotAtItsTopTrailingCorner) {
    UnreadDotImageProvider provider;
    QSize size;
    const QImage image =
        provider.requestImage(QStringLiteral("megaphone?color=B64610FF&scale=2"), &size, QSize());
    ASSERT_FALSE(image.isNull());
    // The symbol is 22 points square, so scale 2 gives 44 pixels. The dot's 8 points become 16
    // pixels, x 28 to 43 and y 0 to 15, which puts (36, 8) in its middle.
    EXPECT_EQ(size, QSize(44, 44));
    EXPECT_EQ(image.devicePixelRatio(), 2);
    // Inside the dot (8 points square at the top-trailing corner).
    EXPECT_EQ(pixel(image, 44 - 8, 8), QColor(0xB6, 0x46, 0x10));
    EXPECT_EQ(UnreadDotImageProvider::render(QStringLiteral("megaphone"), Qt::black, 1).size(),
              QSize(22, 22));
}

TEST(UnreadDotImageProviderTest, AnUnknownSymbolOrScaleGivesNoImage) {
    EXPECT_TRUE(UnreadDotImageProvider::render(QStringLiteral("nothing"), Qt::black, 2).isNull());
    EXPECT_TRUE(UnreadDotImageProvider::render(QStringLiteral("megaphone"), Qt::black, 0).isNull());
    UnreadDotImageProvider provider;
    // A missing scale is refused just as a zero one is, and the size pointer may be null.
    EXPECT_TRUE(provider.requestImage(QStringLiteral("megaphone?color=000000FF"), nullptr, QSize())
                    .isNull());
}

}  // namespace
}  // namespace quorla::ui
