/*
 * Exercises the group store on real files under a temporary folder. The first tests cover which
 * bundles and roots are refused and with which error, and where the file lands. The later ones
 * write through one store and read through another on the same group, checking that changes are
 * seen and how each stored type converts. Stores opened with the same group name within a test
 * share one file.
 */
#include "SharedPreferences/AppGroupPreferencesStore.h"

#include <fstream>

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace quorla::shared_preferences {
namespace {

namespace fs = std::filesystem;

// Takes the general value type rather than a string, so that a test can also store a number under
// the group key.
runtime::BundleInfo groupBundle(runtime::BundleInfo::Value value) {
    return {.values = {{std::string(runtime::kAppGroupInfoKey), std::move(value)}}};
}

// Each test gets a fresh fixture and so its own temporary folder, which keeps files from leaking
// between tests.
class AppGroupPreferencesStoreTest : public ::testing::Test {
protected:
    [[nodiscard]] fs::path root() const { return fs::path(folder_.path().toStdString()); }

    // Returns a newly built store directly, since the type can be neither copied nor moved.
    // Calling it twice gives two independent objects on the same file.
    [[nodiscard]] AppGroupPreferencesStore open(const std::string& group = "group.test") const {
        return AppGroupPreferencesStore(groupBundle(group), root());
    }

    // Turns the constructor's outcome into a value that can be compared: absent when the store
    // opened, otherwise the error thrown.
    [[nodiscard]] std::optional<AppGroupPreferencesStoreError> openingError(
        const runtime::BundleInfo& bundle, const fs::path& containersRoot) const {
        try {
            AppGroupPreferencesStore store(bundle, containersRoot);
            return std::nullopt;
        } catch (AppGroupPreferencesStoreError error) {
            return error;
        }
    }

    QTemporaryDir folder_;
};

TEST_F(AppGroupPreferencesStoreTest, RefusesABundleThatNamesNoGroup) {
    // Covers a key that is absent, one of the wrong type, one that is blank and one still holding
    // a build placeholder. All have to give the same error.
    const std::vector<std::pair<std::string, runtime::BundleInfo>> bundles = {
        {"missing", runtime::BundleInfo{}},
        {"number", groupBundle(std::int64_t{7})},
        {"only spaces", groupBundle(std::string("   "))},
        {"unexpanded build setting", groupBundle(std::string("$(GROUP)"))},
    };
    for (const auto& [name, bundle] : bundles) {
        SCOPED_TRACE(name);
        EXPECT_EQ(openingError(bundle, root()), AppGroupPreferencesStoreError::appGroupUnavailable);
    }
}

TEST_F(AppGroupPreferencesStoreTest, RefusesAGroupThatPlacesNoReadableFile) {
    // The name is accepted as an identifier but cannot be placed as a folder, hence the second
    // error and not appGroupUnavailable.
    EXPECT_EQ(openingError(groupBundle(std::string("group/x")), root()),
              AppGroupPreferencesStoreError::preferencesUnavailable);

    const fs::path notAFolder = root() / "file";
    // The temporary stream closes at the end of this statement, so a regular file already stands
    // where the containers' root should be. No folder can be created beneath it.
    std::ofstream(notAFolder) << "x";
    EXPECT_EQ(openingError(groupBundle(std::string("group.x")), notAFolder),
              AppGroupPreferencesStoreError::preferencesUnavailable);
}

TEST_F(AppGroupPreferencesStoreTest, OpensTheFileNamedByTheGroupAsStored) {
    auto store = open(" group.x ");

    // Opening creates the folders but not the file, so a write is needed before its path can be
    // checked.
    store.set(QVariant(QStringLiteral("value")), "key");

    // The outer spaces have to survive in both the folder name and the file name.
    EXPECT_TRUE(fs::exists(root() / " group.x " / "Library" / "Preferences" / " group.x .ini"));
}

TEST_F(AppGroupPreferencesStoreTest, MissingKeysReadAsAbsentOrZero) {
    const auto store = open();

    EXPECT_EQ(store.string("missing"), std::nullopt);
    EXPECT_EQ(store.data("missing"), std::nullopt);
    EXPECT_EQ(store.integer("missing"), 0);
    EXPECT_EQ(store.doubleValue("missing"), 0.0);
}

TEST_F(AppGroupPreferencesStoreTest, AnotherStoreOnTheGroupSeesEveryWrite) {
    // Both stores are open before the first write, so the reader can only find the values by
    // syncing again when it reads.
    auto writer = open();
    const auto reader = open();
    EXPECT_EQ(reader.string("quorla.share.installation-id"), std::nullopt);

    writer.set(QVariant(QStringLiteral("install-1")), "quorla.share.installation-id");
    // The explicit length keeps the leading zero byte, at which a plain C string would end. The
    // bytes also include one that is not valid UTF-8.
    writer.set(QVariant(QByteArray("\x00\x01\xff", 3)), "quorla.display.font");
    writer.set(QVariant(qlonglong{42}), "reviewBanner.completionCount");
    writer.set(QVariant(1.5e12), "reviewBanner.suppressedUntilMilliseconds");

    EXPECT_EQ(reader.string("quorla.share.installation-id"), "install-1");
    EXPECT_EQ(reader.data("quorla.display.font"), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(reader.integer("reviewBanner.completionCount"), 42);
    EXPECT_EQ(reader.doubleValue("reviewBanner.suppressedUntilMilliseconds"), 1.5e12);

    // The reader has already read these keys once, so a value it had kept from then would show up
    // here.
    writer.set(QVariant(QStringLiteral("install-2")), "quorla.share.installation-id");
    writer.set(std::nullopt, "reviewBanner.completionCount");

    EXPECT_EQ(reader.string("quorla.share.installation-id"), "install-2");
    EXPECT_EQ(reader.integer("reviewBanner.completionCount"), 0);
}

TEST_F(AppGroupPreferencesStoreTest, ReadsNumbersFromWhatTheFileHolds) {
    // One stored value with the results expected from both numeric getters.
    struct Case {
        std::string name;
        QVariant stored;
        std::int64_t integer;
        double real;
    };
    // The large integer is 2^53 + 1, which a double cannot hold: the integer getter has to keep it
    // exact while the real one rounds to 9007199254740992. The value -3.75 gives -3, not -4,
    // because the fraction is cut off. 1e19 lies above 2^63, about 9.22e18, so only the real
    // getter can return it. Bytes give 0 even when they spell digits.
    const std::vector<Case> cases = {
        {.name = "integer", .stored = QVariant(qlonglong{-9}), .integer = -9, .real = -9},
        {.name = "large integer",
         .stored = QVariant(qlonglong{9007199254740993}),
         .integer = 9007199254740993,
         .real = 9007199254740992.0},
        {.name = "real", .stored = QVariant(3.75), .integer = 3, .real = 3.75},
        {.name = "negative real", .stored = QVariant(-3.75), .integer = -3, .real = -3.75},
        {.name = "true", .stored = QVariant(true), .integer = 1, .real = 1},
        {.name = "false", .stored = QVariant(false), .integer = 0, .real = 0},
        {.name = "numeric text",
         .stored = QVariant(QStringLiteral("12")),
         .integer = 12,
         .real = 12},
        {.name = "other text", .stored = QVariant(QStringLiteral("12a")), .integer = 0, .real = 0},
        {.name = "beyond 64 bits", .stored = QVariant(1e19), .integer = 0, .real = 1e19},
        {.name = "bytes", .stored = QVariant(QByteArray("12")), .integer = 0, .real = 0},
    };
    auto writer = open();
    const auto reader = open();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);

        // The rows share one key, so each write also replaces a value that may be of another type.
        writer.set(row.stored, "value");

        EXPECT_EQ(reader.integer("value"), row.integer);
        EXPECT_EQ(reader.doubleValue("value"), row.real);
    }
}

TEST_F(AppGroupPreferencesStoreTest, TextAndBytesReadOnlyAsThemselves) {
    auto store = open();

    store.set(QVariant(QByteArray("bytes")), "bytes");
    // In an INI file a leading "@" marks an encoded value and a bare comma separates list items,
    // so this text comes back whole only if both are escaped on writing.
    store.set(QVariant(QStringLiteral("@text, with a comma")), "text");

    EXPECT_EQ(store.string("bytes"), std::nullopt);
    EXPECT_EQ(store.data("text"), std::nullopt);
    // Read through newly opened stores, so the result does not depend on the object that wrote the
    // values.
    EXPECT_EQ(open().string("text"), "@text, with a comma");
    EXPECT_EQ(open().data("bytes"), QByteArray("bytes"));
}

}  // namespace
}  // namespace quorla::shared_preferences
