/*
 * Checks the persistence that keeps display settings in the application's own file and, once
 * connected, mirrors them into the file of an app group that extensions read. The tests write
 * through the persistence and then look into both files directly. Connecting copies the current
 * values, later writes go to both files, and makeExtensionPersistence takes a separate snapshot of
 * the group. Throughout, an accent must be bytes and the other display settings text.
 */
#include "UI/DisplaySettings/SharedDisplaySettingsPersistence.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "SharedPreferences/PreferencesFile.h"
#include "UI/DisplaySettings/AccentPreferenceCoding.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"

namespace quorla::ui {
namespace {

namespace fs = std::filesystem;
namespace keys = DisplaySettingsKeys;
using shared_preferences::AppGroupPreferencesStore;
using shared_preferences::PreferencesFile;

// The size is passed along, so zero bytes inside the data do not cut it short. QByteArray copies
// the bytes, and the result may outlive the vector.
QByteArray qBytesOf(const std::vector<std::byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// The application's own file and the group's file, both real INI files in a temporary folder.
class SharedDisplaySettingsPersistenceTest : public ::testing::Test {
protected:
    [[nodiscard]] fs::path root() const { return fs::path(folder_.path().toStdString()); }

    [[nodiscard]] std::unique_ptr<AppGroupPreferencesStore> openGroup(
        const std::string& group = "group.quorla.test") const {
        const runtime::BundleInfo bundle{
            .values = {{std::string(runtime::kAppGroupInfoKey), group}}};
        return std::make_unique<AppGroupPreferencesStore>(bundle, root() / "containers");
    }

    // The order of the members matters: the folder must exist before root() is used to open the
    // two files, and the persistence needs the finished application file. Destruction runs the
    // other way round, so the folder is removed last.
    QTemporaryDir folder_;
    PreferencesFile standard{root() / "application.ini"};
    std::unique_ptr<AppGroupPreferencesStore> group = openGroup();
    SharedDisplaySettingsPersistence persistence{standard};
    const std::vector<std::byte> inkBytes = encodeAccentPreference(AccentPreference::ink());
};

TEST_F(SharedDisplaySettingsPersistenceTest, ConnectedDisplayWritesReachBothFiles) {
    persistence.connect(*group);

    persistence.set(inkBytes, keys::accent);
    persistence.set(std::string("noto-serif"), keys::font);
    persistence.set(std::string("dark"), keys::themeMode);

    EXPECT_EQ(standard.data(keys::accent), qBytesOf(inkBytes));
    EXPECT_EQ(group->data(keys::accent), qBytesOf(inkBytes));
    EXPECT_EQ(persistence.data(keys::accent), inkBytes);
    EXPECT_EQ(group->string(keys::font), "noto-serif");
    EXPECT_EQ(group->string(keys::themeMode), "dark");

    // An empty optional removes the key, and the removal has to reach the group as well, or
    // extensions would go on showing the old font.
    persistence.set(std::nullopt, keys::font);
    EXPECT_EQ(standard.string(keys::font), std::nullopt);
    EXPECT_EQ(group->string(keys::font), std::nullopt);
    EXPECT_EQ(persistence.string(keys::font), std::nullopt);
}

// Only the display keys are mirrored. Another key is still stored, but in the application's file
// alone, even while connected.
TEST_F(SharedDisplaySettingsPersistenceTest, OtherKeysStayInTheApplicationsFile) {
    persistence.connect(*group);

    persistence.set(std::string("9"), "quorla.display.density");

    EXPECT_EQ(standard.string("quorla.display.density"), "9");
    EXPECT_EQ(group->string("quorla.display.density"), std::nullopt);
}

// The application's file wins when connecting. Its rose replaces the group's sage, and the group's
// locale goes because the application has none. Until then, writes leave the group untouched.
TEST_F(SharedDisplaySettingsPersistenceTest,
       ConnectingCopiesWhatWasWrittenBeforeAndDropsStaleKeys) {
    group->set(QString("ja"), keys::locale);
    group->set(QString("sage"), keys::surfacePalette);
    persistence.set(std::string("rose"), keys::surfacePalette);
    persistence.set(inkBytes, keys::accent);
    EXPECT_EQ(group->string(keys::surfacePalette), "sage");

    persistence.connect(*group);

    EXPECT_EQ(group->string(keys::surfacePalette), "rose");
    EXPECT_EQ(group->data(keys::accent), qBytesOf(inkBytes));
    EXPECT_EQ(group->string(keys::locale), std::nullopt);
}

// Each key has one accepted kind. The application's file holds text for the accent and bytes for
// the theme, so connecting removes both keys from the group, even the well-formed "dark" that was
// there.
TEST_F(SharedDisplaySettingsPersistenceTest, AValueOfTheWrongKindCountsAsAbsent) {
    group->set(QString("x"), keys::accent);
    group->set(QString("dark"), keys::themeMode);
    persistence.set(std::string(R"({"ink":{}})"), keys::accent);
    persistence.set(inkBytes, keys::themeMode);

    persistence.connect(*group);
    EXPECT_EQ(group->string(keys::accent), std::nullopt);
    EXPECT_EQ(group->data(keys::accent), std::nullopt);
    EXPECT_EQ(group->string(keys::themeMode), std::nullopt);
    EXPECT_EQ(group->data(keys::themeMode), std::nullopt);

    // Also when written while connected: the group's key goes.
    persistence.set(inkBytes, keys::accent);
    // The bytes written just before give the group an accent to lose. The application's file still
    // keeps the text as it was given.
    persistence.set(std::string("x"), keys::accent);
    EXPECT_EQ(group->data(keys::accent), std::nullopt);
    EXPECT_EQ(standard.string(keys::accent), "x");
}

// What an extension reads changed: the connection is told after such a write only, never for the
// copy when connecting, an equal value, a key the group does not hold or a value of the wrong
// kind where none was.
TEST_F(SharedDisplaySettingsPersistenceTest, AChangeOfWhatTheExtensionsReadIsTold) {
    persistence.set(std::string("light"), keys::themeMode);
    int told = 0;
    persistence.connect(*group, [&told] { ++told; });
    EXPECT_EQ(told, 0) << "the copy when connecting";

    struct Step {
        const char* name;
        std::optional<DisplaySettingsValue> value;
        std::string_view key;
        int told;
    };
    // The steps build on one another, so their order matters. The theme starts as light, which
    // makes dark a change; removing the font counts once, as the second time there is none. A
    // theme of the wrong kind takes dark away from the group and is told, and repeating it finds
    // nothing left to remove.
    const Step steps[] = {
        {"another theme", std::string("dark"), keys::themeMode, 1},
        {"the same theme", std::string("dark"), keys::themeMode, 0},
        {"an accent", inkBytes, keys::accent, 1},
        {"the same accent", inkBytes, keys::accent, 0},
        {"a key the group does not hold", std::string("9"), "quorla.display.density", 0},
        {"a font", std::string("noto-serif"), keys::font, 1},
        {"no font", std::nullopt, keys::font, 1},
        {"still no font", std::nullopt, keys::font, 0},
        {"a theme of the wrong kind", inkBytes, keys::themeMode, 1},
        {"again of the wrong kind", inkBytes, keys::themeMode, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Reset for each step, so that the expected number is what this one write causes and not a
        // running total.
        told = 0;

        persistence.set(step.value, step.key);

        EXPECT_EQ(told, step.told);
    }
}

// There is one connection at a time: after the second connect, writes no longer reach the first
// group. The other group name gives a store with values of its own in the same folder.
TEST_F(SharedDisplaySettingsPersistenceTest, ASecondConnectionReplacesTheFirst) {
    const auto other = openGroup("group.quorla.other");
    persistence.connect(*group);
    persistence.connect(*other);

    persistence.set(std::string("warm"), keys::surfacePalette);

    EXPECT_EQ(other->string(keys::surfacePalette), "warm");
    EXPECT_EQ(group->string(keys::surfacePalette), std::nullopt);
}

// Five display keys are taken over and the sixth, which is no display setting, is left out. A
// value answers only in its own kind: the accent has no text and the theme has no bytes.
TEST_F(SharedDisplaySettingsPersistenceTest, ASnapshotHoldsTheGroupsValuesInTheirKinds) {
    group->set(QString("dark"), keys::themeMode);
    group->set(QString("sage"), keys::surfacePalette);
    group->set(QString("pt-BR"), keys::locale);
    group->set(qBytesOf(inkBytes), keys::accent);
    group->set(QString("noto-serif"), keys::font);
    group->set(QString("kept out"), "quorla.share.mode");

    const auto snapshot = SharedDisplaySettingsPersistence::makeExtensionPersistence(*group);

    EXPECT_EQ(snapshot.string(keys::themeMode), "dark");
    EXPECT_EQ(snapshot.string(keys::surfacePalette), "sage");
    EXPECT_EQ(snapshot.string(keys::locale), "pt-BR");
    EXPECT_EQ(snapshot.string(keys::font), "noto-serif");
    EXPECT_EQ(snapshot.data(keys::accent), inkBytes);
    EXPECT_EQ(snapshot.string(keys::accent), std::nullopt);
    EXPECT_EQ(snapshot.data(keys::themeMode), std::nullopt);
    EXPECT_EQ(snapshot.values.size(), 5U);
}

// Both values sit under display keys but in the wrong kind, so they are skipped rather than
// converted.
TEST_F(SharedDisplaySettingsPersistenceTest, ASnapshotLeavesOutValuesOfTheWrongKind) {
    group->set(QString(R"({"ink":{}})"), keys::accent);
    group->set(qBytesOf(inkBytes), keys::font);

    const auto snapshot = SharedDisplaySettingsPersistence::makeExtensionPersistence(*group);

    EXPECT_TRUE(snapshot.values.empty());
}

// A snapshot is a copy in memory. Its noto-sans reaches neither file, and a snapshot taken
// afterwards still reads noto-serif from the group.
TEST_F(SharedDisplaySettingsPersistenceTest, ASnapshotsOwnWritesAreSeenByItAlone) {
    persistence.connect(*group);
    persistence.set(std::string("noto-serif"), keys::font);
    auto snapshot = SharedDisplaySettingsPersistence::makeExtensionPersistence(*group);

    snapshot.set(std::string("noto-sans"), keys::font);
    snapshot.set(std::nullopt, keys::themeMode);

    EXPECT_EQ(snapshot.string(keys::font), "noto-sans");
    EXPECT_EQ(group->string(keys::font), "noto-serif");
    EXPECT_EQ(standard.string(keys::font), "noto-serif");
    EXPECT_EQ(SharedDisplaySettingsPersistence::makeExtensionPersistence(*group).string(keys::font),
              "noto-serif");
}

// The settings take two routes to the extension: the theme is assigned before connecting and
// arrives with the copy, while the accent and the language are assigned afterwards and arrive as
// mirrored writes.
TEST_F(SharedDisplaySettingsPersistenceTest, AnExtensionsStoreShowsTheApplicationsChoices) {
    auto shared = std::make_shared<SharedDisplaySettingsPersistence>(standard);
    const auto application =
        std::make_unique<DisplaySettingsStore>(shared, [] { return std::vector<std::string>{}; });
    application->setThemeMode(design_tokens::ThemeMode::dark);
    shared->connect(*group);
    application->setAccentPreference(AccentPreference::preset("teal"));
    application->setLocalePreference(DisplayLocalePreference::app(l10n::AppLocale::ko));

    // Built last, because the snapshot holds what the group has at that moment. The language
    // source is empty, so Korean can only come from the stored choice.
    const auto extension = std::make_unique<DisplaySettingsStore>(
        std::make_shared<SharedDisplaySettingsSnapshot>(
            SharedDisplaySettingsPersistence::makeExtensionPersistence(*group)),
        [] { return std::vector<std::string>{}; });

    EXPECT_EQ(standard.data(keys::accent), group->data(keys::accent));
    EXPECT_EQ(extension->themeMode(), design_tokens::ThemeMode::dark);
    EXPECT_EQ(extension->accentPreference(), AccentPreference::preset("teal"));
    EXPECT_EQ(extension->localePreference(), DisplayLocalePreference::app(l10n::AppLocale::ko));
}

}  // namespace
}  // namespace quorla::ui
