/*
 * Checks how the last extraction mode and the direct setting are saved to and read from a
 * preferences file. Cases either put raw text under the mode's key or go through save, then read
 * the value back from the same file object.
 */
#include "AppComposition/TaskList/AIExtractionPreferences.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace {

using app_logic::AIExtractionMode;

class AIExtractionPreferencesTest : public ::testing::Test {
protected:
    // Declared before file_, whose path comes from it, and so destroyed after it.
    QTemporaryDir folder_;
    shared_preferences::PreferencesFile file_{folder_.filePath("Quorla.ini").toStdString()};
};

TEST_F(AIExtractionPreferencesTest, NothingStoredReadsAsPhotoAndReview) {
    EXPECT_EQ(AIExtractionModePreferences::read(file_), AIExtractionMode::photo);
    EXPECT_FALSE(AIExtractionDirectPreferences::read(file_));
}

TEST_F(AIExtractionPreferencesTest, TheStoredModeIsMatchedExactly) {
    const std::vector<std::pair<std::string, AIExtractionMode>> cases = {
        {"text", AIExtractionMode::text},   {"file", AIExtractionMode::file},
        {"photo", AIExtractionMode::photo}, {"TEXT", AIExtractionMode::photo},
        {"text ", AIExtractionMode::photo}, {"", AIExtractionMode::photo},
    };
    for (const auto& [stored, mode] : cases) {
        SCOPED_TRACE(stored);
        // The key is spelled out here, so changing it in the code, which would lose the modes
        // users have stored, fails this test.
        file_.set(QVariant(QString::fromStdString(stored)), "ai-extraction-last-mode");
        EXPECT_EQ(AIExtractionModePreferences::read(file_), mode);
    }
}

TEST_F(AIExtractionPreferencesTest, WhatIsSavedReadsBack) {
    for (const auto mode :
         {AIExtractionMode::text, AIExtractionMode::file, AIExtractionMode::photo}) {
        AIExtractionModePreferences::save(mode, file_);
        EXPECT_EQ(AIExtractionModePreferences::read(file_), mode);
    }
    // Photo is also what an empty file reads as, so the raw text is checked to show that it was
    // really written.
    EXPECT_EQ(file_.string("ai-extraction-last-mode"), std::optional<std::string>("photo"));

    AIExtractionDirectPreferences::save(true, file_);
    EXPECT_TRUE(AIExtractionDirectPreferences::read(file_));
    // False is also the default; saving it after true shows that it replaces the stored value.
    AIExtractionDirectPreferences::save(false, file_);
    EXPECT_FALSE(AIExtractionDirectPreferences::read(file_));
}

}  // namespace
}  // namespace quorla::app_composition
