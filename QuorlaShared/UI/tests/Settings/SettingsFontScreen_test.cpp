// The font screen offscreen over the real display settings store and font runtime in a temporary
// folder, its downloads held until the test answers them, its notices real.
#include "UI/Settings/SettingsFontModel.h"

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <QQuickItem>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Notices/NoticeSlot.h"
#include "UI/QtQuickAttached.h"
#include "UI/Theme/ThemeTypography.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/PostedNotices.h"
#include "UIKitText/Fonts/DynamicFontCatalog.h"
#include "UIKitText/Fonts/DynamicFontError.h"
#include "UIKitText/Fonts/DynamicFontRuntime.h"
#include "UIKitText/QtConversion.h"
#include "UIKitText/testing/FontServer.h"
#include "UIKitText/testing/FontTestFolder.h"
#include "UIKitText/testing/HeldFontDownloader.h"

namespace quorla::ui {
namespace settings_font_screen_test {

using l10n::AppLocale;
using uikit_text::DynamicFontError;

// Shares the "settings-font-" stem with the rows, whose identifiers end in the font's ID; row()
// builds those.
const QString kFontProgress = QStringLiteral("settings-font-progress");
// The row for having no font selected: while it is chosen, the store's selectedFontID() is
// nullopt.
const QString kFontDefault = QStringLiteral("settings-font-default");
// One file each: one answered download selects them.
constexpr const char* kFontKurenaido = "ZenKurenaido";
constexpr const char* kFontKosugi = "KosugiMaru";

// The screen 520 × 700 in Japanese over the scope's store, connected to a runtime whose
// downloads wait for the test.
class SettingsFontScreenTest : public ::testing::Test {
protected:
    // The order matters: the store is connected to the fonts before the model is built over it,
    // and the model exists before the view binds to it.
    void SetUp() override {
        scope.setLook({"ja", AppLocale::ja, design_tokens::ThemeColorScheme::light});
        scope.store().connectFonts(fontRuntime);
        model = std::make_unique<SettingsFontModel>(&scope.store(), notices.get());
        show();
    }
    // Runs what is still queued while the runtime, the store and the window are all alive.
    void TearDown() override { runtime::runUntilIdle(); }
    // Separate from SetUp so that a test can leave the screen and show it again over the same
    // model.
    void show() {
        scope.showView(QStringLiteral("SettingsFontScreen"),
                       {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, 520, 700);
        ASSERT_NE(scope.view(), nullptr);
        scope.view()->setHeight(700);
        scope.window().renderFrame();
    }

    // Copies this machine's font in as an earlier download left the family.
    void install(const std::string& fontID) const {
        // Null for an ID the catalogue does not know, so a mistyped family stops here.
        const uikit_text::DynamicFontDefinition* font =
            uikit_text::DynamicFontCatalog::definition(fontID);
        ASSERT_NE(font, nullptr);
        const auto folder = fontRuntime->directory() / fontID;
        std::filesystem::create_directories(folder);
        for (const uikit_text::DynamicFontFile& file : font->files) {
            std::filesystem::copy_file(uikit_text::kDejaVuSansFile, folder / file.fileName());
        }
    }

    [[nodiscard]] QQuickItem* find(const QString& identifier) const {
        scope.window().renderFrame();
        return scope.window().findByIdentifier(identifier);
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        scope.window().renderFrame();
        return testing::shownCount(scope.window(), identifier);
    }
    // A row that is not there counts as not selected.
    [[nodiscard]] bool selected(const QString& identifier) const {
        QQuickItem* row = find(identifier);
        return row != nullptr && row->property("selected").toBool();
    }
    // The rows' identifiers in order.
    [[nodiscard]] std::vector<std::string> rowIdentifiers() const {
        // Read from the model and not from the screen, so the order is the one the model gives.
        std::vector<std::string> identifiers;
        for (const QVariant& row : model->rows()) {
            identifiers.push_back(
                row.toMap().value(QStringLiteral("identifier")).toString().toStdString());
        }
        return identifiers;
    }
    // One entry per row in model order. isEnabled() includes the state of the item's parents, so
    // locking a whole group shows here too, and a missing row counts as disabled.
    [[nodiscard]] std::vector<bool> rowsEnabled() const {
        std::vector<bool> enabled;
        for (const std::string& identifier : rowIdentifiers()) {
            QQuickItem* row = find(QString::fromStdString(identifier));
            enabled.push_back(row != nullptr && row->isEnabled());
        }
        return enabled;
    }
    void click(const QString& identifier) {
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), identifier);
        runtime::runUntilIdle();
    }
    [[nodiscard]] static QString row(const char* fontID) {
        return QStringLiteral("settings-font-") + QLatin1String(fontID);
    }

    // Held by the test and the runtime together: the runtime starts downloads on it, the test
    // answers them. It comes before the runtime, whose initializer uses it.
    std::shared_ptr<uikit_text::HeldFontDownloader> downloader =
        std::make_shared<uikit_text::HeldFontDownloader>();
    // Each test gets its own folder, so a family one test installs or downloads is not already
    // there for the next.
    std::shared_ptr<uikit_text::DynamicFontRuntime> fontRuntime =
        std::make_shared<uikit_text::DynamicFontRuntime>(uikit_text::freshFontTestFolder(),
                                                         downloader);
    // The next two members build on this one in turn: the fixture makes the notice store, and
    // `posted` watches that store's slot.
    testing::NoticeFixture fixture;
    std::unique_ptr<NoticeStore> notices = fixture.makeStore();
    testing::PostedNotices posted{*notices->slot()};
    // The model outlives the window, whose bindings read it to the end.
    std::unique_ptr<SettingsFontModel> model;
    testing::DisplayScopeWindow scope;
};

TEST_F(SettingsFontScreenTest, TheRowsAreTheDefaultAndTheShownLanguagesFamilies) {
    // The default and seven Japanese families. Other tests rely on this order and number: index 0
    // is the default, index 6 is KosugiMaru, and a full set of rows is 8.
    EXPECT_EQ(rowIdentifiers(), (std::vector<std::string>{
                                    "settings-font-default", "settings-font-GenJyuuGothic",
                                    "settings-font-ZenKakuGothicNew", "settings-font-ZenKurenaido",
                                    "settings-font-ZenMaruGothic", "settings-font-KiwiMaru",
                                    "settings-font-KosugiMaru", "settings-font-HachiMaruPop"}));
    for (const std::string& identifier : rowIdentifiers()) {
        EXPECT_EQ(shown(QString::fromStdString(identifier)), 1) << identifier;
    }
    EXPECT_TRUE(selected(kFontDefault));
    EXPECT_FALSE(selected(row(kFontKurenaido)));
    EXPECT_EQ(shown(kFontProgress), 0);
    EXPECT_EQ(shown(QStringLiteral("settings-font-screen")), 1);
    scope.window().snapshot(QStringLiteral("font-idle"));

    // Changes only the model's locale and counts its rows, the default included: Vietnamese has 4
    // families and the default, Korean has the default alone.
    const auto rowsIn = [this](AppLocale locale) {
        model->setLocale(locale);
        return rowIdentifiers().size();
    };
    EXPECT_EQ(rowsIn(AppLocale::vi), 5U);
    EXPECT_EQ(rowsIn(AppLocale::ko), 1U);
    EXPECT_EQ(rowsIn(AppLocale::en), 8U);
}

TEST_F(SettingsFontScreenTest, AnInstalledFamilyIsChosenAtOnceAndTheDefaultKeepsTheSystemFace) {
    install(kFontKosugi);
    scope.store().connectFonts(fontRuntime);
    // Taken before the choice, to compare with the same row after another family has been
    // selected.
    const QFont before = model->rows().at(0).toMap().value(QStringLiteral("font")).value<QFont>();

    click(row(kFontKosugi));

    // The files are already in the folder, so the choice goes through without asking the
    // downloader and without showing progress.
    EXPECT_EQ(downloader->calls(), 0);
    EXPECT_EQ(shown(kFontProgress), 0);
    EXPECT_TRUE(selected(row(kFontKosugi)));
    EXPECT_FALSE(selected(kFontDefault));
    EXPECT_EQ(scope.store().selectedFontID(), kFontKosugi);
    const QVariantList rows = model->rows();
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("font")).value<QFont>(), before)
        << "the default row stays in the system face";
    // This machine's font stands in for the family: its name is drawn in the registered face.
    const std::optional<uikit_text::FontFaceSelection> face = scope.store().fontFace(kFontKosugi);
    // The face must exist before the comparison: without one the expected font would just be built
    // without a family's face, and the check would say nothing about the registered one.
    ASSERT_TRUE(face.has_value());
    const ThemeTypography inFace{.dynamicTypeSize = DynamicTypeSize::large, .fontFace = face};
    // Row 6 is KosugiMaru. The expected font is worked out separately, as the body style at the
    // large type size in that face.
    EXPECT_EQ(rows.at(6).toMap().value(QStringLiteral("font")).value<QFont>(),
              uikit_text::toQFont(inFace.body()));

    // Going back to the default clears the stored ID instead of storing an ID for the default.
    click(kFontDefault);
    EXPECT_TRUE(selected(kFontDefault));
    EXPECT_EQ(scope.store().selectedFontID(), std::nullopt);
}

TEST_F(SettingsFontScreenTest, ADownloadLocksTheRowsShowsItsProgressAndThenSelects) {
    click(row(kFontKurenaido));
    // The runtime reaches the downloader a few turns later.
    ASSERT_TRUE(runtime::runUntil([this] { return downloader->held() == 1U; }));
    ASSERT_EQ(shown(kFontProgress), 1);
    QQuickItem* progress = find(kFontProgress);
    ASSERT_NE(progress, nullptr);
    // The progress belongs to the row that was clicked, not to the screen as a whole.
    EXPECT_TRUE(find(row(kFontKurenaido))->isAncestorOf(progress));
    // Nothing has been reported yet, so there is no fraction to draw and the indeterminate form
    // takes the bar's place.
    EXPECT_EQ(
        testing::shownCount(*progress, QStringLiteral("settings-font-progress-indeterminate")), 1);
    EXPECT_EQ(testing::shownCount(*progress, QStringLiteral("settings-font-progress-bar")), 0);
    // Every row is locked, the default and the downloading one included, so no second choice can
    // be made while the first is pending.
    EXPECT_EQ(rowsEnabled(), std::vector<bool>(8, false));
    EXPECT_TRUE(selected(kFontDefault)) << "the choice stays until the download ends";
    scope.window().snapshot(QStringLiteral("font-downloading"));

    // Leaving and coming back shows the download still running.
    scope.showView(QStringLiteral("Item"), {}, 520, 700);
    // Builds a new view over the old model. The progress can show again only because the running
    // download is kept outside the view; `progress` from above belonged to the replaced view and
    // must not be used any more.
    show();
    ASSERT_EQ(shown(kFontProgress), 1);

    // Progress reaches the store through the event loop.
    downloader->report(50, 100);
    // fraction() is an invalid QVariant until the first report arrives; 50 of 100 then gives 0.5
    // and the bar appears.
    ASSERT_TRUE(runtime::runUntil([this] { return model->fraction().isValid(); }));
    QQuickItem* bar = find(QStringLiteral("settings-font-progress-bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_DOUBLE_EQ(bar->property("value").toDouble(), 0.5);
    downloader->report(100, 100);
    // The same bar item moves on to 100 / 100 = 1.0; it is not replaced between reports.
    EXPECT_TRUE(runtime::runUntil([bar] { return bar->property("value").toDouble() == 1.0; }));

    // This family has a single file, so one answer completes it. The lock is released only after
    // that, and the selection is read once it is gone.
    downloader->complete(uikit_text::kDejaVuSansFile);
    ASSERT_TRUE(runtime::runUntil([this] { return !model->locked(); }));
    EXPECT_EQ(shown(kFontProgress), 0);
    EXPECT_TRUE(selected(row(kFontKurenaido)));
    EXPECT_EQ(rowsEnabled(), std::vector<bool>(8, true));
    // Success is shown by the selection alone; only a failure posts a notice.
    EXPECT_EQ(posted.count(), 0U);
}

TEST_F(SettingsFontScreenTest, AFailedDownloadKeepsTheChoiceAndPostsItsNotice) {
    struct Case {
        const char* name;
        DynamicFontError error;
        const char* message;
    };
    // Only being offline has a message of its own. A server status and an unusable file share the
    // general one.
    const std::vector<Case> cases{
        {"offline", DynamicFontError(DynamicFontError::Case::offline),
         "Connect to the internet to download this font."},
        {"not found", DynamicFontError::httpStatus(404),
         "Couldn’t download the font. Check your connection and try again."},
        {"invalid font", DynamicFontError(DynamicFontError::Case::invalidFont),
         "Couldn’t download the font. Check your connection and try again."},
    };
    scope.setLook({"en", AppLocale::en, design_tokens::ThemeColorScheme::light});
    // Selects a family other than the default first. If a failure fell back to the default, the
    // check at the end of each round would notice.
    install("Sora");
    scope.store().connectFonts(fontRuntime);
    click(QStringLiteral("settings-font-Sora"));
    ASSERT_TRUE(selected(QStringLiteral("settings-font-Sora")));
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Notices add up over the rounds, so each round waits for one more than it started with.
        const std::size_t before = posted.count();
        // The same family every time: a failed download leaves it uninstalled and the rows
        // unlocked, so the next click starts a new download.
        click(QStringLiteral("settings-font-PatrickHand"));
        ASSERT_TRUE(runtime::runUntil([this] { return downloader->held() == 1U; }));
        downloader->fail(each.error);
        ASSERT_TRUE(runtime::runUntil([&] { return posted.count() == before + 1; }));
        const AppNotice notice = posted.all().back();
        EXPECT_EQ(notice.message, each.message);
        EXPECT_EQ(notice.dismissLabel, "Close");
        EXPECT_EQ(notice.tone, NoticeTone::error);
        EXPECT_EQ(notice.accessibilityIdentifier, "app-shell-support-notice");
        // The slot displays one notice at a time, and the first stays current for the whole loop.
        // Its duration is therefore checked in the first round only.
        if (before == 0) {
            // The later ones wait behind it.
            const auto* displaying = std::get_if<NoticeDisplaying>(&notices->slot()->state());
            ASSERT_NE(displaying, nullptr);
            EXPECT_EQ(displaying->current.duration, 4000);
        }
        EXPECT_TRUE(selected(QStringLiteral("settings-font-Sora")));
        // A failure must release the lock as well, or the next round's click could not start
        // anything.
        EXPECT_FALSE(model->locked());
        EXPECT_EQ(shown(kFontProgress), 0);
    }
}

}  // namespace settings_font_screen_test
}  // namespace quorla::ui
