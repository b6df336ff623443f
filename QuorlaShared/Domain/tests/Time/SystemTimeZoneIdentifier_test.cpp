/*
 * Checks how the name of the system's zone is chosen from the TZ value, the localtime link and the
 * timezone file, in that order, with UTC when none gives a known name. The fixture passes a
 * temporary folder and a fake database to the code under test, so the machine's own settings play
 * no part. Cases first write their sources and then ask for the identifier.
 */
#include "Domain/Time/SystemTimeZoneIdentifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Domain/testing/FakeTimeZoneDatabase.h"

namespace quorla::domain {
namespace {

// A private configuration folder in which each case writes its own "localtime" and "timezone".
class SystemTimeZoneIdentifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // Two random numbers in the name keep test processes running at the same time out of each
        // other's folders.
        directory_ = std::filesystem::temp_directory_path() /
                     ("quorla-etc-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // Removes what an earlier case wrote.
    void clear() const {
        // Removing a symbolic link deletes the link and not its target, and removing a missing
        // file is no error, so this also works before anything was written.
        std::filesystem::remove(directory_ / "localtime");
        std::filesystem::remove(directory_ / "timezone");
    }
    void linkLocaltime(const std::string& target) const {
        // The target need not exist, since only the link's text matters. Creating the link throws
        // if localtime is already there, so clear() has to run between two links.
        std::filesystem::create_symlink(target, directory_ / "localtime");
    }
    void writeTimezone(const std::string& text) const {
        std::ofstream(directory_ / "timezone") << text;
    }
    void writeLocaltimeFile() const { std::ofstream(directory_ / "localtime") << "TZif"; }
    // Null stands for an unset TZ, which is distinct from an empty one.
    std::string identifier(std::optional<std::string> tz) const {
        return systemTimeZoneIdentifier(SystemTimeZoneSources{.tzVariable = std::move(tz),
                                                              .configurationDirectory = directory_},
                                        database_);
    }

private:
    std::filesystem::path directory_;
    // The first list holds canonical names, the second links. A name in neither list counts as
    // unknown.
    FakeTimeZoneDatabase database_{{"America/New_York", "Asia/Tokyo", "Europe/Berlin"}, {"UTC"}};
};

TEST_F(SystemTimeZoneIdentifierTest, TakesTheFirstKnownNameOfTzLinkAndFile) {
    linkLocaltime("/usr/share/zoneinfo/Asia/Tokyo");
    // The second line shows that just the first line of the file is read as a name.
    writeTimezone("Europe/Berlin\nignored\n");

    EXPECT_EQ(identifier("America/New_York"), "America/New_York");
    // A leading colon, which POSIX allows in TZ, is dropped before the lookup.
    EXPECT_EQ(identifier(":America/New_York"), "America/New_York");
    EXPECT_EQ(identifier(std::nullopt), "Asia/Tokyo");
    // An empty TZ is passed over like an unset one; it does not select UTC.
    EXPECT_EQ(identifier(""), "Asia/Tokyo");
    EXPECT_EQ(identifier("Mars/Olympus"), "Asia/Tokyo");
    EXPECT_EQ(identifier("/usr/share/zoneinfo/America/New_York"), "Asia/Tokyo")
        << "a path in TZ is no name of the database";
}

TEST_F(SystemTimeZoneIdentifierTest, FallsThroughUnknownNamesToUtc) {
    struct Case {
        const char* name;
        std::optional<std::string> link;
        std::optional<std::string> file;
        std::string expected;
    };
    // In the first row, cutting at the first zoneinfo/ would leave zoneinfo/Europe/Berlin, which
    // the database does not know. The second row also shows that a Windows line ending is stripped
    // from the file's name.
    const std::vector<Case> cases{
        {"the link after its last zoneinfo/", "../usr/share/zoneinfo/zoneinfo/Europe/Berlin",
         std::nullopt, "Europe/Berlin"},
        {"a link outside zoneinfo, then the file", "/etc/elsewhere/Asia/Tokyo", "Asia/Tokyo\r\n",
         "Asia/Tokyo"},
        {"an unknown link target, then the file", "/usr/share/zoneinfo/posixrules", "Europe/Berlin",
         "Europe/Berlin"},
        {"an unknown file", std::nullopt, "Mars/Olympus\n", "UTC"},
        {"nothing at all", std::nullopt, std::nullopt, "UTC"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one folder, so a leftover link or file would answer for a row that has
        // none.
        clear();
        if (row.link) {
            linkLocaltime(*row.link);
        }
        if (row.file) {
            writeTimezone(*row.file);
        }

        EXPECT_EQ(identifier(std::nullopt), row.expected);
    }
}

TEST_F(SystemTimeZoneIdentifierTest, ALocaltimeFileThatIsNoLinkNamesNothing) {
    // A regular file has no target to take a name from, and the timezone file holds an unknown
    // name, which leaves UTC.
    writeLocaltimeFile();
    writeTimezone("Mars/Olympus");

    EXPECT_EQ(identifier(std::nullopt), "UTC");
}

}  // namespace
}  // namespace quorla::domain
