/*
 * Checks key escaping and write reporting against a real INI file in a temporary folder. Keys that
 * QSettings would merge have to stay apart when written, read and removed, and keys without
 * special characters have to match what QSettings stores by itself. The last test compares
 * synchronize on a usable path with one that can never be created.
 */
#include "SharedPreferences/PreferencesFile.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

namespace quorla::shared_preferences {
namespace {

class PreferencesFileKeyTest : public ::testing::Test {
protected:
    QTemporaryDir folder_;
    // Has to be declared after folder_, because members are initialized in order and this path is
    // built from it.
    std::filesystem::path file_ =
        std::filesystem::path(folder_.path().toStdString()) / "Quorla.ini";
};

// Each pair would land on one entry if QSettings saw the key as written.
TEST_F(PreferencesFileKeyTest, KeysWithSeparatorsStaySeparateAcrossFiles) {
    // The pairs cover repeated, trailing and leading slashes, a backslash against a slash, and a
    // key that already looks escaped. In that last case "a/b" is stored as "a%2Fb" and "a%2Fb" as
    // "a%252Fb".
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"w/x", "w//x"},
        {"u", "u/"},
        {"a/b", "a\\b"},
        {"a/b", "a%2Fb"},
        {"/lead", "lead"},
        {"quorla.composer.today.list.team/1", "quorla.composer.today.list.team//1"},
    };
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first + " | " + second);
        {
            // The inner scope destroys the writer before the reader opens the file.
            PreferencesFile writer(file_);
            writer.set(QVariant(QString::fromStdString("first of " + first)), first);
            // Written second, so that if both keys led to one entry, the first would read back
            // this text.
            writer.set(QVariant(QString::fromStdString("second of " + second)), second);
        }

        const PreferencesFile reader(file_);
        EXPECT_EQ(reader.string(first), "first of " + first);
        EXPECT_EQ(reader.string(second), "second of " + second);
    }
}

TEST_F(PreferencesFileKeyTest, RemovingAnEscapedKeyLeavesItsNeighbour) {
    PreferencesFile writer(file_);
    writer.set(QVariant(QStringLiteral("one")), "w/x");
    writer.set(QVariant(QStringLiteral("two")), "w//x");

    // Unescaped, both spellings would name the same entry and this removal would take "w//x" with
    // it.
    writer.set(std::nullopt, "w/x");

    const PreferencesFile reader(file_);
    EXPECT_EQ(reader.string("w/x"), std::nullopt);
    EXPECT_EQ(reader.string("w//x"), "two");
}

// A file written before keys were escaped: its keys hold none of the escaped characters.
TEST_F(PreferencesFileKeyTest, PlainKeysReadAsStoredBefore) {
    {
        // Uses QSettings directly to bypass the escaping; its destructor at the end of the scope
        // writes the values out.
        QSettings earlier(QString::fromStdString(file_.string()), QSettings::IniFormat);
        earlier.setValue(QStringLiteral("quorla.share.mode"), QStringLiteral("ai"));
        earlier.setValue(QStringLiteral("reviewBanner.completionCount"), 4);
    }

    const PreferencesFile reader(file_);
    EXPECT_EQ(reader.string("quorla.share.mode"), "ai");
    EXPECT_EQ(reader.integer("reviewBanner.completionCount"), 4);
}

TEST_F(PreferencesFileKeyTest, SynchronizeSaysWhetherTheFileWasWritten) {
    PreferencesFile writable(file_);
    writable.set(QVariant(QByteArray("bytes")), "key");
    EXPECT_TRUE(writable.synchronize());
    // A second object reads the value back, so success is not judged by the return value alone.
    EXPECT_EQ(PreferencesFile(file_).data("key"), QByteArray("bytes"));

    // A folder that cannot exist: its place is taken by a file.
    const auto blocker = std::filesystem::path(folder_.path().toStdString()) / "blocker";
    { PreferencesFile(blocker).set(QVariant(1), "taken"); }
    // Asserted rather than expected, because the rest proves nothing unless a regular file
    // occupies this place.
    ASSERT_TRUE(std::filesystem::is_regular_file(blocker));
    PreferencesFile unwritable(blocker / "Quorla.ini");
    // This write fails without any sign to the caller; only the synchronize call after it reports
    // the failure.
    unwritable.set(QVariant(QByteArray("bytes")), "key");
    EXPECT_FALSE(unwritable.synchronize());
}

}  // namespace
}  // namespace quorla::shared_preferences
