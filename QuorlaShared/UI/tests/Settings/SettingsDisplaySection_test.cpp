// The settings' "Customize" section: its model over the real display settings store, and the
// section offscreen, its rows pushing their routes and its picker choosing by real clicks.
#include "UI/Settings/SettingsDisplayModel.h"

#include <memory>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "AppLogic/Navigation/Route.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "UI/Navigation/RouteValue.h"
#include "UI/QtQuickAttached.h"
#include "UI/testing/DisplaySettingsFixture.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace settings_display_section_test {

using l10n::AppLocale;

const QString kFontRow = QStringLiteral("settings-font-open");
// Option identifiers are this text plus a hyphen and the option's value, as in
// "app-shell-settings-locale-system".
const QString kPicker = QStringLiteral("app-shell-settings-locale");

// The model alone, without a view. It keeps a raw pointer to the store, so the store is declared
// first and destroyed last.
class SettingsDisplayModelTest : public ::testing::Test, protected testing::DisplaySettingsFixture {
protected:
    std::unique_ptr<DisplaySettingsStore> store = makeStore();
    SettingsDisplayModel model{store.get()};
};

TEST_F(SettingsDisplayModelTest, OffersTheSystemThenEveryLocaleNamedInTheCurrentLanguage) {
    const QVariantList options = model.localeOptions();

    // One entry for the system language and 17 locales.
    ASSERT_EQ(options.size(), 18);
    const auto option = [&options](qsizetype index) { return options.at(index).toMap(); };
    EXPECT_EQ(option(0).value(QStringLiteral("value")), QStringLiteral("system"));
    EXPECT_EQ(option(0).value(QStringLiteral("text")), QStringLiteral("System language"));
    EXPECT_EQ(option(0).value(QStringLiteral("identifier")),
              QStringLiteral("app-shell-settings-locale-system"));
    // The names are not all in one language: beside the English "System language" and "Japanese",
    // German is listed as "Deutsch".
    EXPECT_EQ(option(1).value(QStringLiteral("text")), QStringLiteral("Japanese"));
    EXPECT_EQ(option(12).value(QStringLiteral("value")), QStringLiteral("de"));
    EXPECT_EQ(option(12).value(QStringLiteral("text")), QStringLiteral("Deutsch"));
    EXPECT_EQ(option(17).value(QStringLiteral("identifier")),
              QStringLiteral("app-shell-settings-locale-en-XA"));
    EXPECT_EQ(option(17).value(QStringLiteral("text")), QStringLiteral("Pseudo locale"));
    // Entry 0 is the system choice, so every locale sits one place later than in l10n::allCases:
    // option 12, "de", is allCases[11].
    for (qsizetype index = 1; index < options.size(); ++index) {
        EXPECT_EQ(option(index).value(QStringLiteral("value")).toString().toStdString(),
                  domain::toRawValue(l10n::allCases[static_cast<std::size_t>(index - 1)]));
    }
}

TEST_F(SettingsDisplayModelTest, AChoiceWritesTheLanguageAloneAndKeepsShowingWhatWasChosen) {
    // Starts from an app language so that choosing the system is a real change. The write this
    // causes is cleared on the next line and does not count below.
    store->setLocalePreference(DisplayLocalePreference::app(AppLocale::ja));
    settings->writes.clear();
    QSignalSpy selections(&model, &SettingsDisplayModel::localeSelectionChanged);

    // One choice is expected to make one write under the locale key, no other write and one
    // signal. The total is checked besides the key's own count, since a stray write under another
    // key would not show in the latter.
    model.selectLocale(QStringLiteral("system"));

    EXPECT_EQ(store->localePreference(), DisplayLocalePreference::system());
    EXPECT_EQ(settings->writesUnder(DisplaySettingsKeys::locale), 1U);
    EXPECT_EQ(settings->allWrites(), 1U) << "nothing but the language";
    EXPECT_EQ(selections.count(), 1);
    // The selection stays "system" and is not replaced by the language the system resolves to.
    EXPECT_EQ(model.localeSelection(), QStringLiteral("system"));
    EXPECT_EQ(model.localeSelectionName(), QStringLiteral("System language"));

    // Values match by exact text, so "EN" is not taken for English. Neither call may change the
    // preference or add a write, so the total is still 1.
    model.selectLocale(QStringLiteral("EN"));
    model.selectLocale(QString());
    EXPECT_EQ(store->localePreference(), DisplayLocalePreference::system());
    EXPECT_EQ(settings->allWrites(), 1U) << "a text that names no choice is ignored";
}

TEST_F(SettingsDisplayModelTest, TheFontRowFollowsTheShownLanguagesCatalogue) {
    struct Case {
        AppLocale locale;
        bool shown;
    };
    // Chinese, Korean, Arabic, Hindi, Thai and the pseudo-locale hide the row; Vietnamese, English
    // and Japanese show it. The hidden ones come first, so the last three rows also prove that the
    // row returns.
    const std::vector<Case> cases{
        {AppLocale::zhHans, false}, {AppLocale::ko, false}, {AppLocale::ar, false},
        {AppLocale::hi, false},     {AppLocale::th, false}, {AppLocale::zhHant, false},
        {AppLocale::enXA, false},   {AppLocale::vi, true},  {AppLocale::en, true},
        {AppLocale::ja, true},
    };
    // The stored choice does not count, only the language shown.
    store->setLocalePreference(DisplayLocalePreference::app(AppLocale::ko));
    // Korean stays the stored choice for the whole loop and is itself a language without the row.
    // If the model looked at the stored choice, the last three rows would fail.
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(domain::toRawValue(row.locale)));
        model.setLocale(row.locale);
        EXPECT_EQ(model.fontRowShown(), row.shown);
    }
}

// The section alone in a form, 520 × 900 (the whole language list fits), over the scope's store;
// the navigator's part is the screen's, so the pushed routes are collected from its signal.
class SettingsDisplaySectionTest : public ::testing::Test {
protected:
    // The model must exist before show(), because the QML text binds the section to root.model.
    // The section gets an objectName so that it can be fetched afterwards.
    void SetUp() override {
        model = std::make_unique<SettingsDisplayModel>(&scope.store());
        scope.show(QStringLiteral("UIGroupedForm { anchors.fill: parent; SettingsDisplaySection { "
                                  "objectName: \"section\"; model: root.model } }"),
                   {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, 520, 900);
        QQuickItem* section = scope.item(QStringLiteral("section"));
        ASSERT_NE(section, nullptr);
        // The section is known here only as a QQuickItem, so there is no member pointer to its
        // `push` signal and the spy connects by the signal's text. It is created after the null
        // check because it needs a live sender.
        pushes = std::make_unique<QSignalSpy>(section, SIGNAL(push(QVariant)));
    }
    // Drops the spy while the section it listens to still exists.
    void TearDown() override { pushes.reset(); }
    // The route of the last push.
    [[nodiscard]] app_logic::Route lastPushed() const {
        // back() is the latest emission and front() its first argument, a QVariant holding a
        // RouteValue that is unwrapped to the route. There must have been at least one push, which
        // the test asserts before calling this.
        return pushes->back().front().value<RouteValue>().route();
    }

    [[nodiscard]] int shown(const QString& identifier) const {
        scope.window().renderFrame();
        return testing::shownCount(scope.window(), identifier);
    }
    // Rendering first gives the click the item's current position; running until idle lets the
    // handlers finish, so a push is already in the spy when this returns.
    void click(const QString& identifier) {
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), identifier);
        runtime::runUntilIdle();
    }
    // Opens the picker's list and waits until the option `identifier` shows.
    QQuickItem* openOption(const QString& identifier) {
        click(kPicker);
        QObject* popup = scope.item(kPicker)->property("popup").value<QObject*>();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a pointer. After a timeout the result is null and the caller has
        // to check it.
        EXPECT_TRUE(runtime::runUntil([popup] { return popup->property("opened").toBool(); }));
        QQuickItem* found = nullptr;
        EXPECT_TRUE(runtime::runUntil([&] {
            scope.window().renderFrame();
            // An open popup's content hangs under the window's overlay, not under the picker.
            // Searching only the overlay finds the entry in the open list and cannot pick up an
            // item of the section itself.
            for (QQuickItem* child : scope.window().window().contentItem()->childItems()) {
                // Compared by class name, because the overlay's type is not part of Qt's public
                // C++ headers.
                if (QLatin1String(child->metaObject()->className()) == "QQuickOverlay") {
                    found = visibleNamed(child, identifier);
                }
            }
            return found != nullptr;
        }));
        return found;
    }
    // Searches depth first and returns the first visible match, or null. `under` itself is not
    // tested, only what lies below it.
    static QQuickItem* visibleNamed(QQuickItem* under, const QString& identifier) {
        for (QQuickItem* child : under->childItems()) {
            // Skips the whole branch: nothing below a hidden item can be seen.
            if (!child->isVisible()) {
                continue;
            }
            if (child->objectName() == identifier) {
                return child;
            }
            if (QQuickItem* found = visibleNamed(child, identifier)) {
                return found;
            }
        }
        return nullptr;
    }

    // The model outlives the window, whose bindings read it to the end.
    std::unique_ptr<SettingsDisplayModel> model;
    // Members are destroyed from the last to the first: the spy, then the window, then the model.
    testing::DisplayScopeWindow scope;
    std::unique_ptr<QSignalSpy> pushes;
};

TEST_F(SettingsDisplaySectionTest, ItsRowsPushTheirRoutesAndTheFontRowShowsWhereFontsExist) {
    scope.setLook({"en", AppLocale::en, design_tokens::ThemeColorScheme::light});
    ASSERT_EQ(shown(QStringLiteral("app-shell-settings-section-display")), 1);
    EXPECT_EQ(scope.item(QStringLiteral("app-shell-settings-section-display"))
                  ->property("text")
                  .toString(),
              QStringLiteral("Customize"));
    struct Case {
        const char* identifier;
        app_logic::Route route;
    };
    // English is a language with the font row, so all four rows can be clicked in one pass.
    const std::vector<Case> cases{
        {"app-shell-open-settings-theme", app_logic::SettingsThemeRoute{}},
        {"settings-font-open", app_logic::SettingsFontRoute{}},
        {"app-shell-open-settings-task-row-display", app_logic::SettingsTaskRowDisplayRoute{}},
        {"app-shell-open-settings-advanced", app_logic::SettingsAdvancedRoute{}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.identifier);
        click(QString::fromLatin1(row.identifier));
        ASSERT_FALSE(pushes->isEmpty());
        EXPECT_EQ(lastPushed(), row.route);
    }
    // The loop compares only the latest push. Four clicks with four pushes in total show that no
    // row pushed twice.
    EXPECT_EQ(pushes->size(), 4);
    scope.window().snapshot(QStringLiteral("section-en"));

    // The languages without fonts. The other rows are counted as well, so the font row's 0 cannot
    // come from a section that failed to show at all.
    for (const AppLocale locale : {AppLocale::zhHans, AppLocale::ko, AppLocale::ar, AppLocale::hi,
                                   AppLocale::th, AppLocale::zhHant, AppLocale::enXA}) {
        SCOPED_TRACE(std::string(domain::toRawValue(locale)));
        scope.setLook({"x", locale, design_tokens::ThemeColorScheme::light});
        EXPECT_EQ(shown(kFontRow), 0);
        EXPECT_EQ(shown(QStringLiteral("app-shell-open-settings-theme")), 1);
        EXPECT_EQ(shown(QStringLiteral("app-shell-open-settings-task-row-display")), 1);
        EXPECT_EQ(shown(QStringLiteral("app-shell-open-settings-advanced")), 1);
        EXPECT_EQ(shown(kPicker), 1);
        if (locale == AppLocale::zhHans) {
            scope.window().snapshot(QStringLiteral("section-zh-Hans"));
        }
    }
    // After a run of languages without the row, one with fonts brings it back, so hiding it is not
    // final.
    scope.setLook({"vi", AppLocale::vi, design_tokens::ThemeColorScheme::light});
    EXPECT_EQ(shown(kFontRow), 1);
}

TEST_F(SettingsDisplaySectionTest, ThePickerChoosesTheSystemLanguageAndKeepsShowingIt) {
    scope.setLook({"en", AppLocale::en, design_tokens::ThemeColorScheme::light});
    QQuickItem* picker = scope.item(kPicker);
    ASSERT_NE(picker, nullptr);
    // The same 18 entries the model offers: the system and 17 locales.
    EXPECT_EQ(picker->property("count").toInt(), 18);
    EXPECT_EQ(picker->property("currentText").toString(), QStringLiteral("English"));
    // Cleared after the look is set, so that only the choice made in the list is counted.
    scope.settings->writes.clear();

    QQuickItem* option = openOption(QStringLiteral("app-shell-settings-locale-system"));
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->property("text").toString(), QStringLiteral("System language"));
    testing::clickItem(scope.window().window(), *option);
    runtime::runUntilIdle();

    EXPECT_EQ(scope.store().localePreference(), DisplayLocalePreference::system());
    EXPECT_EQ(scope.settings->writesUnder(DisplaySettingsKeys::locale), 1U);
    // The closed picker names the choice and not the language it leads to.
    EXPECT_EQ(picker->property("currentText").toString(), QStringLiteral("System language"));
    // The accessible data lives in an attached object without a public C++ type, so it is fetched
    // by type name and read through properties. Its description has to follow the choice just as
    // the visible text does.
    QObject* accessible = qtQuickAttachedObject(picker, "QQuickAccessibleAttached*");
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->property("description").toString(), QStringLiteral("System language"));
    // Taken with the system choice still selected, so the pictures show the picker in that state.
    scope.snapshotEachLook(QStringLiteral("section"), {}, testing::kSnapshotLooksWithGerman);
}

}  // namespace settings_display_section_test
}  // namespace quorla::ui
