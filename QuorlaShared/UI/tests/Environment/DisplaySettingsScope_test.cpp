/*
 * Shows small QML items under a display settings scope and checks what they receive from the
 * settings store, the system's languages and the desktop's colour scheme: locale, layout
 * direction, theme and font. Tests change one of these sources and read the child's Env or the
 * scope's signals. Store and colour scheme changes arrive at once, but a new language list is read
 * only on an event such as a locale change. The order of setup matters, because the first font
 * reset runs while the window is being made.
 */
#include "UI/Environment/DisplaySettingsScope.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "UI/Environment/Translation.h"
#include "UI/QtQuickAttached.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UIKitText/DynamicFont.h"
#include "UIKitText/Fonts/DynamicFontRuntime.h"
#include "UIKitText/testing/FontServer.h"
#include "UIKitText/testing/FontTestFolder.h"
#include "UIKitText/testing/HeldFontDownloader.h"

namespace quorla::ui {
namespace {

using design_tokens::ThemeColorScheme;
using design_tokens::ThemeMode;
using l10n::AppLocale;

// The objectName is what the tests look the item up by.
const QString kChild = QStringLiteral("Item { objectName: \"child\" }");

// Passing true creates the attached DynamicFont if the item has none yet, so an item whose QML
// never mentions it can be asked for its face too.
uikit_text::FontFaceValue faceOf(QQuickItem* item) {
    return qobject_cast<uikit_text::DynamicFont*>(
               qmlAttachedPropertiesObject<uikit_text::DynamicFont>(item, true))
        ->face();
}

class DisplaySettingsScopeTest : public ::testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so work still queued in the event
    // loop finishes while the window, store and font runtime exist.
    ~DisplaySettingsScopeTest() override { runtime::runUntilIdle(); }

    // The Japanese family "KiwiMaru" downloaded and registered, and chosen under "ja".
    void chooseJapaneseFont() {
        // Puts the family on disk under the names the runtime expects, using copies of the DejaVu
        // test fonts, so nothing has to be downloaded.
        const auto folder = fontRuntime->directory() / "KiwiMaru";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(uikit_text::kDejaVuSansFile, folder / "KiwiMaru-Regular.ttf");
        std::filesystem::copy_file(uikit_text::kDejaVuSansBoldFile, folder / "KiwiMaru-Medium.ttf");
        // The order counts: the store needs the font runtime and the Japanese locale before it can
        // select a Japanese family. Selection is asynchronous, so the event loop is driven until
        // it has finished.
        scope.store().connectFonts(fontRuntime);
        scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::ja));
        runtime::runToCompletion(scope.store().selectFont("KiwiMaru"));
        // A failed ASSERT leaves only this helper and the calling test runs on, which is why tests
        // check the selected font again.
        ASSERT_EQ(scope.store().selectedFontID(), "KiwiMaru");
    }

    testing::DisplayScopeWindow scope;
    std::shared_ptr<uikit_text::DynamicFontRuntime> fontRuntime =
        std::make_shared<uikit_text::DynamicFontRuntime>(
            uikit_text::freshFontTestFolder(), std::make_shared<uikit_text::HeldFontDownloader>());
};

TEST_F(DisplaySettingsScopeTest, TheEffectiveLocaleGivesLocalePlatformLocaleAndDirection) {
    struct Row {
        DisplayLocalePreference preference;
        std::vector<std::string> languages;
        AppLocale locale;
        QString platformLocale;
        bool mirrored;
    };
    // "fr-CA" falls back to its language "fr", and an empty or unknown list falls back to English.
    // An app preference wins over the system's languages, as the Arabic row with a French system
    // shows. Of these locales only Arabic mirrors the layout.
    const std::vector<Row> rows = {
        {DisplayLocalePreference::system(), {"fr-CA", "en-US"}, AppLocale::fr, "fr", false},
        {DisplayLocalePreference::system(), {}, AppLocale::en, "en", false},
        {DisplayLocalePreference::system(), {"xx-YY"}, AppLocale::en, "en", false},
        {DisplayLocalePreference::system(), {"ar-EG"}, AppLocale::ar, "ar", true},
        {DisplayLocalePreference::app(AppLocale::ar), {"fr-CA"}, AppLocale::ar, "ar", true},
        {DisplayLocalePreference::app(AppLocale::enXA), {}, AppLocale::enXA, "en-XA", false},
        {DisplayLocalePreference::app(AppLocale::zhHans), {}, AppLocale::zhHans, "zh-Hans", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.platformLocale.toStdString());
        // Each row has a window of its own, with languages and preference set before show(), so
        // that the values come from the first evaluation and not from a later update.
        testing::DisplayScopeWindow shown;
        shown.languages.languages = row.languages;
        shown.store().setLocalePreference(row.preference);
        shown.show(kChild);
        const Env* child = shown.envOf(QStringLiteral("child"));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->appLocale(), row.locale);
        EXPECT_EQ(child->platformLocaleName(), row.platformLocale);
        EXPECT_EQ(isLayoutMirrored(shown.item(QStringLiteral("child"))), row.mirrored);
    }
}

TEST_F(DisplaySettingsScopeTest, TheModeForcesTheSchemeAndSystemFollowsTheDesktop) {
    // Desktop and mode disagree on purpose; were both light, the test could not tell which of them
    // decided.
    scope.colorSchemes.setColorScheme(ThemeColorScheme::dark);
    scope.store().setThemeMode(ThemeMode::light);
    // A text beside the child, so that its snapshot shows the scheme.
    scope.show(kChild + QStringLiteral("\nText { text: \"Scheme\"; color: Env.theme.text.primary"
                                       "; font: Env.defaultFont }"));
    const Env* child = scope.envOf(QStringLiteral("child"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->themeColorScheme(), ThemeColorScheme::light);
    EXPECT_EQ(child->preferredColorScheme(), ThemeColorScheme::light);
    EXPECT_EQ(child->theme().theme().scheme, ThemeColorScheme::light);
    EXPECT_EQ(child->themeMode(), ThemeMode::light);

    // With the mode back on system nothing is forced, so the preferred scheme is empty and the
    // desktop's dark shows through.
    scope.store().setThemeMode(ThemeMode::system);
    EXPECT_EQ(child->themeColorScheme(), ThemeColorScheme::dark);
    EXPECT_EQ(child->preferredColorScheme(), std::nullopt);
    scope.window().snapshot(QStringLiteral("dark"));

    // The desktop goes from dark to unknown to light. Unknown already shows as light, so only the
    // first step is a change and the count is 1.
    QSignalSpy schemes(child, &Env::themeColorSchemeChanged);
    scope.colorSchemes.setColorScheme(std::nullopt);
    EXPECT_EQ(child->themeColorScheme(), ThemeColorScheme::light) << "unknown themes as light";
    scope.colorSchemes.setColorScheme(ThemeColorScheme::light);
    EXPECT_EQ(schemes.count(), 1) << "light again is no change";

    // The desktop is light by now, so the dark result can only come from the mode.
    scope.store().setThemeMode(ThemeMode::dark);
    EXPECT_EQ(child->themeColorScheme(), ThemeColorScheme::dark);
    EXPECT_EQ(child->preferredColorScheme(), ThemeColorScheme::dark);
    EXPECT_EQ(child->tint(), child->theme().color(QStringLiteral("text.accent")));
}

TEST_F(DisplaySettingsScopeTest, TheFontResetRunsWhenFirstShownAndOncePerLocaleChange) {
    scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::fr));
    scope.show(kChild);
    QSignalSpy resets(scope.scope(), &DisplaySettingsScope::fontResetForLocale);
    // The first reset ran while the window was made; later ones are counted from here.
    EXPECT_EQ(scope.scope()->effectiveLocale(), AppLocale::fr);

    // Neither a theme change nor setting the same locale again may trigger a reset, since a reset
    // can drop the user's font.
    scope.store().setThemeMode(ThemeMode::dark);
    scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::fr));
    EXPECT_EQ(resets.count(), 0);

    scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::de));
    // The assertion guards at(0) below. The signal's argument is the locale that was switched to.
    ASSERT_EQ(resets.count(), 1);
    EXPECT_EQ(resets.at(0).at(0).value<AppLocale>(), AppLocale::de);
}

TEST_F(DisplaySettingsScopeTest, TheFirstResetComesWithTheWindowAndDropsAFontTheLocaleLacks) {
    chooseJapaneseFont();
    // The system list is Japanese before the preference moves to system, so the effective locale
    // stays Japanese and the font survives the switch.
    scope.languages.languages = {"ja-JP"};
    scope.store().setLocalePreference(DisplayLocalePreference::system());
    ASSERT_EQ(scope.store().selectedFontID(), "KiwiMaru");
    // The system's languages change while no window shows the store.
    scope.languages.languages = {"ko-KR"};
    // Changing the list tells nobody, so the font stays selected until something evaluates the
    // locale again.
    ASSERT_EQ(scope.store().selectedFontID(), "KiwiMaru");

    scope.show(kChild);

    EXPECT_EQ(scope.envOf(QStringLiteral("child"))->appLocale(), AppLocale::ko);
    // The reset that comes with the window finds Korean, for which this font is not offered, and
    // clears it both in the store and in the saved settings.
    EXPECT_EQ(scope.store().selectedFontID(), std::nullopt);
    EXPECT_EQ(scope.settings->string(DisplaySettingsKeys::font), std::nullopt);
}

TEST_F(DisplaySettingsScopeTest, ASystemLanguageChangeDropsAFontTheNewLanguageLacks) {
    chooseJapaneseFont();
    scope.languages.languages = {"ja-JP"};
    scope.store().setLocalePreference(DisplayLocalePreference::system());
    scope.show(kChild);
    QSignalSpy resets(scope.scope(), &DisplaySettingsScope::fontResetForLocale);
    ASSERT_EQ(scope.store().selectedFontID(), "KiwiMaru");

    // The new list is not noticed by itself; the LocaleChange event makes the scope read it again.
    // sendEvent() delivers before it returns, so the results can be checked right after.
    scope.languages.languages = {"ko-KR"};
    QEvent localeChange(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &localeChange);

    EXPECT_EQ(scope.envOf(QStringLiteral("child"))->appLocale(), AppLocale::ko);
    EXPECT_EQ(scope.store().selectedFontID(), std::nullopt);
    EXPECT_EQ(resets.count(), 1);
}

TEST_F(DisplaySettingsScopeTest, SwitchingJapaneseToEnglishChangesEverythingInOneEvaluation) {
    chooseJapaneseFont();
    scope.show(kChild);
    Env* child = scope.envOf(QStringLiteral("child"));
    QQuickItem* childItem = scope.item(QStringLiteral("child"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->appLocale(), AppLocale::ja);
    EXPECT_FALSE(faceOf(childItem).isSystemFont());
    EXPECT_TRUE(child->theme().theme().typography.fontFace.has_value());
    QSignalSpy resets(scope.scope(), &DisplaySettingsScope::fontResetForLocale);
    std::vector<std::string> seen;
    // Context object for the connection. It is declared after `seen` and so destroyed before it,
    // which cuts the connection while the captured locals still exist.
    const QObject receiver;
    // Records the font at the very moment the locale change is announced. "en face" would mean
    // that items saw English together with the Japanese font.
    QObject::connect(child, &Env::appLocaleChanged, &receiver, [&] {
        seen.push_back(child->platformLocaleName().toStdString() + " " +
                       (faceOf(childItem).isSystemFont() ? "system" : "face"));
    });

    scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::en));

    // A single entry shows that the locale was announced once, with the font already back to the
    // system's.
    EXPECT_EQ(seen, std::vector<std::string>{"en system"});
    EXPECT_EQ(child->appLocale(), AppLocale::en);
    EXPECT_EQ(child->theme().theme().typography.fontFace, std::nullopt);
    ASSERT_EQ(resets.count(), 1);
    EXPECT_EQ(resets.at(0).at(0).value<AppLocale>(), AppLocale::en);
    EXPECT_EQ(scope.store().selectedFontID(), std::nullopt);
}

TEST_F(DisplaySettingsScopeTest, LanguagesAreReadAgainOnALocaleChangeAndWhenTheAppBecomesActive) {
    scope.languages.languages = {"de-DE"};
    scope.show(kChild);
    const Env* child = scope.envOf(QStringLiteral("child"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->appLocale(), AppLocale::de);

    scope.languages.languages = {"it-IT"};
    // The signal is emitted by hand, as the test cannot move the app to the background. Going
    // inactive must not read the languages; becoming active must.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(child->appLocale(), AppLocale::de) << "nothing while in the background";
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(child->appLocale(), AppLocale::it);

    // The other path: no change of application state this time, only the event.
    scope.languages.languages = {"es-ES"};
    QEvent localeChange(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &localeChange);
    EXPECT_EQ(child->appLocale(), AppLocale::es);
}

TEST_F(DisplaySettingsScopeTest, LocalisedTextFollowsTheLocaleOfItsScope) {
    // App and system locale differ, so a label that followed the system's languages would show
    // French.
    scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::ja));
    scope.languages.languages = {"fr-FR"};
    QVariantMap properties;
    // The property holds a function of the locale and not a finished string, which lets the label
    // ask for its text again when the locale changes below.
    properties.insert(QStringLiteral("downloading"),
                      QVariant::fromValue(Translation([](AppLocale locale) {
                          return l10n::AppShell::Settings::Font::downloading(locale);
                      })));
    scope.show(QStringLiteral("L10nText { objectName: \"label\"; translation: root.downloading }"),
               properties);
    QQuickItem* label = scope.item(QStringLiteral("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString().toStdString(),
              l10n::AppShell::Settings::Font::downloading(AppLocale::ja));
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("ダウンロード中…"));
    // Plain text, so markup characters in a translation are shown as written and not interpreted.
    EXPECT_EQ(label->property("textFormat").toInt(), Qt::PlainText);
    scope.window().snapshot(QStringLiteral("ja"));

    scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::en));
    EXPECT_EQ(label->property("text").toString().toStdString(),
              l10n::AppShell::Settings::Font::downloading(AppLocale::en));
    EXPECT_EQ(label->property("font").value<QFont>(),
              scope.envOf(QStringLiteral("label"))->defaultFont());
    scope.window().snapshot(QStringLiteral("en"));
}

TEST_F(DisplaySettingsScopeTest, WithoutAStoreNothingIsWritten) {
    scope.show(kChild);
    // The store itself lives on and accepts Arabic, but the scope has let go of it, so the child
    // keeps showing English.
    scope.scope()->setStore(nullptr);
    scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::ar));
    EXPECT_EQ(scope.envOf(QStringLiteral("child"))->appLocale(), AppLocale::en);
}

}  // namespace
}  // namespace quorla::ui
