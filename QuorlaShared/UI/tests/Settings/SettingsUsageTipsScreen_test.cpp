// The usage tips: the tips' table and raw values, and the screen offscreen over a temporary
// illustration folder.
#include "UI/Settings/SettingsUsageTipsModel.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Settings/UsageTip.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace settings_usage_tips_test {

using l10n::AppLocale;

// The seven tips are split with none shared: five for the iPhone, one for the iPad and one for the
// Mac. Adding a tip means changing the count here as well as one device's list.
TEST(UsageTipTest, RawValuesAreExactAndEachDeviceHasItsTips) {
    EXPECT_EQ(UsageTips::fromRawValue("widgets-mac"), UsageTip::widgetsMac);
    // Matching is exact, case included, and an unknown or empty string gives no tip instead of a
    // default one.
    EXPECT_EQ(UsageTips::fromRawValue("Widgets-mac"), std::nullopt);
    EXPECT_EQ(UsageTips::fromRawValue(""), std::nullopt);
    // An assertion, so that front() and back() below are not reached when the table has another
    // size.
    ASSERT_EQ(UsageTips::allCases.size(), 7U);
    EXPECT_EQ(UsageTips::allCases.front(), UsageTip::watchVoice);
    EXPECT_EQ(UsageTips::allCases.back(), UsageTip::widgetsMac);
    // A tip hashes as its raw value does, so its hash depends on the string and not on its
    // position in the enum.
    EXPECT_EQ(std::hash<UsageTip>{}(UsageTip::watchFace),
              std::hash<std::string_view>{}("watch-face"));
    // The title key is the same for a widget tip on different devices, while the body key ends in
    // the device.
    EXPECT_EQ(UsageTips::titleKey(UsageTip::widgetsIPad), "usageTips.widgetsTitle");
    EXPECT_EQ(UsageTips::bodyKey(UsageTip::widgetsIPad), "usageTips.widgetsBodyIPad");

    // Comparing whole vectors pins the order of the tips too, not only which ones belong to the
    // device.
    EXPECT_EQ(
        UsageTips::tips(UsageTipsDevice::iPhone),
        (std::vector<UsageTip>{UsageTip::watchVoice, UsageTip::watchInput, UsageTip::watchFace,
                               UsageTip::watchBrowse, UsageTip::widgetsIPhone}));
    EXPECT_EQ(UsageTips::tips(UsageTipsDevice::iPad), std::vector<UsageTip>{UsageTip::widgetsIPad});
    EXPECT_EQ(UsageTips::tips(UsageTipsDevice::mac), std::vector<UsageTip>{UsageTip::widgetsMac});

    EXPECT_EQ(UsageTips::illustrationFileName(UsageTip::widgetsMac, AppLocale::de),
              "usage-tips-widgets-mac-de.png");
    // enXA has no picture of its own and takes the English one, while ar below keeps its own tag.
    EXPECT_EQ(UsageTips::illustrationFileName(UsageTip::widgetsMac, AppLocale::enXA),
              "usage-tips-widgets-mac-en.png");
    EXPECT_EQ(UsageTips::illustrationFileName(UsageTip::widgetsMac, AppLocale::ar),
              "usage-tips-widgets-mac-ar.png");
}

class SettingsUsageTipsScreenTest : public ::testing::Test {
protected:
    // The look is set before this call, so the first frame already has the right language. The
    // assertion inside only leaves this helper; the test itself goes on after a failure.
    void show(int width) {
        scope.showView(QStringLiteral("SettingsUsageTipsScreen"),
                       {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, width, 900);
        ASSERT_NE(scope.view(), nullptr);
        scope.view()->setHeight(900);
        scope.window().renderFrame();
    }
    // A PNG of the desktop's tip in `tag`, or a file of that name that is no image.
    void writeIllustration(const char* tag, bool readable = true) const {
        const QString path = folder.filePath(
            QStringLiteral("usage-tips-widgets-mac-%1.png").arg(QLatin1String(tag)));
        // The readable picture is 160 x 90, which is 16:9 like the box. The other branch makes a
        // file that exists under the expected name but can't be decoded, which is a different case
        // from a missing file.
        if (readable) {
            QImage image(160, 90, QImage::Format_ARGB32);
            image.fill(QColor(40, 120, 200));
            ASSERT_TRUE(image.save(path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        }
    }
    // Renders first, so that a change made just before the call has reached the items and their
    // geometry.
    [[nodiscard]] QQuickItem* find(const QString& identifier) const {
        scope.window().renderFrame();
        return scope.window().findByIdentifier(identifier);
    }
    // The part must be on the screen, because its property is read without a null check.
    [[nodiscard]] QString text(const char* part) const {
        return find(QStringLiteral("usage-tip-widgets-mac-") + QLatin1String(part))
            ->property("text")
            .toString();
    }
    [[nodiscard]] QQuickItem* illustration() const {
        return find(QStringLiteral("usage-tip-widgets-mac-illustration"));
    }

    // The order of these members matters. The model takes the folder's path when it is built, and
    // the view holds a bare pointer to the model. Destruction runs backwards: the window goes
    // first, then the model, then the folder with its pictures.
    QTemporaryDir folder;
    std::unique_ptr<SettingsUsageTipsModel> model =
        std::make_unique<SettingsUsageTipsModel>(folder.path());
    testing::DisplayScopeWindow scope;
};

TEST_F(SettingsUsageTipsScreenTest, TheDesktopTipShowsItsTextsAroundTheIllustrationOfTheLanguage) {
    ASSERT_TRUE(folder.isValid());
    writeIllustration("de");
    writeIllustration("en");
    scope.setLook({"en", AppLocale::en, design_tokens::ThemeColorScheme::light});
    show(500);

    // No device was set, so this is what the model starts with: the single Mac tip.
    EXPECT_EQ(model->blocks().size(), 1);
    EXPECT_EQ(text("title"),
              QStringLiteral("Complete tasks with a widget without opening the app"));
    EXPECT_EQ(text("body"),
              QStringLiteral("Put a widget on your desktop, then click the circle to complete a "
                             "task. Open “Quorla Tasks” from your applications, or add it to the "
                             "programs that start when you log in."));
    QQuickItem* box = illustration();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->property("loaded").toBool());
    // In a window of 500 the box is 500 - 32 = 468 wide, and so 468 * 9 / 16 = 263.25 high.
    EXPECT_DOUBLE_EQ(box->height(), box->width() * 9 / 16);
    EXPECT_DOUBLE_EQ(box->width(), 500 - 2 * 16);
    // Scene coordinates make items with different parents comparable. The title must start above
    // the box, and the box's lower edge must lie above the body.
    const double titleBottom =
        find(QStringLiteral("usage-tip-widgets-mac-title"))->mapToScene(QPointF(0, 0)).y();
    EXPECT_LT(titleBottom, box->mapToScene(QPointF(0, 0)).y());
    EXPECT_LT(box->mapToScene(QPointF(0, box->height())).y(),
              find(QStringLiteral("usage-tip-widgets-mac-body"))->mapToScene(QPointF(0, 0)).y());
    scope.window().snapshot(QStringLiteral("usage-tips-illustrated"));

    // The language changes while the screen is up, so source, picture and title must all follow
    // without a new show(). The enXA round loads the English file written above.
    for (const auto& [locale, file] : std::vector<std::pair<AppLocale, const char*>>{
             {AppLocale::de, "usage-tips-widgets-mac-de.png"},
             {AppLocale::enXA, "usage-tips-widgets-mac-en.png"}}) {
        SCOPED_TRACE(file);
        scope.setLook({"x", locale, design_tokens::ThemeColorScheme::light});
        EXPECT_TRUE(illustration()->property("source").toString().endsWith(QLatin1String(file)));
        EXPECT_TRUE(illustration()->property("loaded").toBool());
        EXPECT_EQ(text("title").toStdString(), UsageTips::title(UsageTip::widgetsMac, locale));
    }
}

TEST_F(SettingsUsageTipsScreenTest, AMissingOrUnreadableIllustrationLeavesTheEmptyBox) {
    ASSERT_TRUE(folder.isValid());
    // Only a broken French file is written, so English below meets a missing file and French meets
    // an unreadable one.
    writeIllustration("fr", false);
    scope.setLook({"en", AppLocale::en, design_tokens::ThemeColorScheme::light});
    show(500);
    ASSERT_NE(illustration(), nullptr);
    EXPECT_FALSE(illustration()->property("loaded").toBool());
    // The box keeps its space without a picture, so the text around it has the same layout either
    // way.
    EXPECT_GT(illustration()->height(), 0);
    scope.snapshotEachLook(QStringLiteral("usage-tips-empty"));

    scope.setLook({"fr", AppLocale::fr, design_tokens::ThemeColorScheme::light});
    EXPECT_FALSE(illustration()->property("loaded").toBool()) << "a file that is no image";
    EXPECT_DOUBLE_EQ(illustration()->height(), illustration()->width() * 9 / 16);
}

TEST_F(SettingsUsageTipsScreenTest, OtherDevicesShowTheirTipsAndWideWindowsKeepTheReadableWidth) {
    scope.setLook({"en", AppLocale::en, design_tokens::ThemeColorScheme::light});
    // Set before the screen exists, so this covers the first build; the change to iPad further
    // down covers a live switch.
    model->setDevice(UsageTipsDevice::iPhone);
    show(1200);
    for (const char* tip :
         {"watch-voice", "watch-input", "watch-face", "watch-browse", "widgets-iphone"}) {
        EXPECT_EQ(
            testing::shownCount(scope.window(), QStringLiteral("usage-tip-") + QLatin1String(tip)),
            1)
            << tip;
    }
    EXPECT_EQ(find(QStringLiteral("usage-tip-widgets-iphone-title"))->property("text").toString(),
              QStringLiteral("Complete tasks with a widget without opening the app"));
    QQuickItem* screen = find(QStringLiteral("app-shell-usage-tips-screen"));
    ASSERT_NE(screen, nullptr);
    // The content stops growing at 680 and is centred: (1200 - 680) / 2 leaves 260 on the left.
    EXPECT_DOUBLE_EQ(screen->width(), 680);
    EXPECT_DOUBLE_EQ(screen->mapToScene(QPointF(0, 0)).x(), (1200 - 680) / 2.0);

    model->setDevice(UsageTipsDevice::iPad);
    // Lets the work queued by the device change finish before the tips on screen are counted.
    runtime::runUntilIdle();
    EXPECT_EQ(model->blocks().size(), 1);
    EXPECT_EQ(testing::shownCount(scope.window(), QStringLiteral("usage-tip-widgets-ipad")), 1);

    // Window and view are both resized, as the view was given its own width in show(). At 500,
    // below the limit of 680, the screen fills the whole width.
    scope.window().window().resize(500, 900);
    scope.view()->setWidth(500);
    runtime::runUntilIdle();
    EXPECT_DOUBLE_EQ(find(QStringLiteral("app-shell-usage-tips-screen"))->width(), 500);
}

}  // namespace settings_usage_tips_test
}  // namespace quorla::ui
