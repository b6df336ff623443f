/*
 * Loads two illustrations side by side, one with a skin layer and one without, and checks the
 * layers in three ways: which named items exist, which tinted image the paper asks for, and which
 * colour reaches the window.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QUrl>

#include "UI/Components/TintedImageProvider.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using testing::countIdentified;

TEST(PaperInkIllustrationTest, StacksTheTintedLayersAndOnlySharingHasASkin) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral(
                   "Row { PaperInkIllustration { objectName: \"sharing\"; width: 240; height: 180; "
                   "assetPrefix: \"OnboardingSharing\"; fillStyle: \"accent\" } "
                   "PaperInkIllustration { objectName: \"cloud\"; width: 240; height: 180; "
                   "assetPrefix: \"OnboardingCloud\"; fillStyle: \"tone\" } }"),
               {}, 480, 180);
    QQuickItem* content = scope.window().window().contentItem();
    // Layers are named after the illustration's object name plus a suffix, so two illustrations in
    // one scene stay apart.
    for (const char* layer : {"sharing-paper", "sharing-skin", "sharing-ink", "sharing-fill",
                              "cloud-paper", "cloud-ink", "cloud-fill"}) {
        EXPECT_EQ(countIdentified(content, QString::fromLatin1(layer)), 1) << layer;
    }
    EXPECT_EQ(countIdentified(content, QStringLiteral("cloud-skin")), 0);
    QQuickItem* paper = scope.item(QStringLiteral("cloud-paper"));
    // The image name is the asset prefix followed by "Paper", and the tint is the light paper
    // colour.
    EXPECT_EQ(paper->property("source").toUrl(),
              TintedImageProvider::source(QStringLiteral("OnboardingCloudPaper"),
                                          QColor(0xF7, 0xF7, 0xF5)));
    EXPECT_EQ(paper->property("status").toInt(), 1) << "ready";
    // The paper shows between the artwork's ink strokes.
    const QImage shown = scope.window().window().grabWindow();
    // The first illustration is 240 wide, so x = 270 lies 30 pixels inside the second, at half its
    // height of 180.
    EXPECT_EQ(shown.pixelColor(240 + 30, 90).rgb(), QColor(0xF7, 0xF7, 0xF5).rgb());
    scope.snapshotEachLook(QStringLiteral("layers"));
}

}  // namespace
}  // namespace quorla::ui
