/*
 * Checks that PreferencesAnnouncementCache keeps each feed's response as one byte value under its
 * own key, and that values it cannot decode read as nothing. Each test uses an ini file in a
 * temporary folder and opens it again through a second PreferencesFile, so the checks see what was
 * stored rather than what one object remembers.
 */
#include "Files/PreferencesAnnouncementCache.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QByteArray>
#include <QTemporaryDir>
#include <QVariant>

#include "SharedPreferences/PreferencesFile.h"

namespace quorla::files {
namespace {

using shared_preferences::PreferencesFile;

const std::string kFeedKey =
    "announcements.v1.https://assets.example.com/announcements/v1/apple/ja.json";

class PreferencesAnnouncementCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    [[nodiscard]] std::filesystem::path file() const {
        return std::filesystem::path(folder_.path().toStdString()) / "Quorla.ini";
    }

private:
    QTemporaryDir folder_;
};

TEST_F(PreferencesAnnouncementCacheTest, KeepsOneDataValuePerFeedAcrossFiles) {
    const AnnouncementCachedResponse response{
        .body = R"({"announcements":[]})",
        .etag = "\"v1\"",
        .lastFetchedAt = std::chrono::system_clock::time_point(std::chrono::seconds(1714979289))};
    const auto otherKey =
        "announcements.v1.https://assets.example.com/announcements/v1/apple/en.json";
    // Both objects are temporaries that are gone at the end of this statement, so whatever
    // `reopened` finds has come through the file.
    PreferencesAnnouncementCache(std::make_shared<PreferencesFile>(file()))
        .write(response, kFeedKey);

    const auto reopened = std::make_shared<PreferencesFile>(file());
    PreferencesAnnouncementCache cache(reopened);

    EXPECT_EQ(cache.read(kFeedKey), response);
    EXPECT_EQ(cache.read(otherKey), std::nullopt);
    const auto data = reopened->data(kFeedKey);
    ASSERT_TRUE(data);
    // Pins the stored form: exactly the encoded response, with nothing wrapped around it.
    EXPECT_EQ(data->toStdString(), encodeAnnouncementCachedResponse(response));
}

TEST_F(PreferencesAnnouncementCacheTest, AValueThatDoesNotReadIsNothingAndStaysAsItIs) {
    const auto defaults = std::make_shared<PreferencesFile>(file());
    PreferencesAnnouncementCache cache(defaults);
    const std::string brokenKey = kFeedKey + ".broken";
    // Two kinds of unreadable value: a string where bytes are expected, and bytes holding JSON
    // with a body but no date.
    defaults->set(QVariant(QString("not bytes")), kFeedKey);
    defaults->set(QVariant(QByteArray(R"({"body":"e30="})")), brokenKey);

    EXPECT_EQ(cache.read(kFeedKey), std::nullopt);
    EXPECT_EQ(cache.read(brokenKey), std::nullopt);
    // A failed read must not delete or rewrite the value, which a fresh PreferencesFile confirms.
    EXPECT_EQ(PreferencesFile(file()).string(kFeedKey), "not bytes");
    EXPECT_EQ(PreferencesFile(file()).data(brokenKey), QByteArray(R"({"body":"e30="})"));
}

}  // namespace
}  // namespace quorla::files
