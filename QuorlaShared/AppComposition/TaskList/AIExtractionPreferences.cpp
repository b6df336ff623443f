/*
 * Translates two extraction choices to and from preference values: the mode as text and the direct
 * adding as a truth value. Each pair of read and save shares one key constant.
 */
#include "AppComposition/TaskList/AIExtractionPreferences.h"

#include <string>

#include <QString>
#include <QVariant>

#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace {

// Values already stored are found by these exact keys, so changing one makes the saved choice read
// as its default.
constexpr const char* kAIExtractionLastModeKey = "ai-extraction-last-mode";
constexpr const char* kAIExtractionAddWithoutConfirmationKey =
    "ai-extraction-add-without-confirmation";

}  // namespace

app_logic::AIExtractionMode AIExtractionModePreferences::read(
    const shared_preferences::PreferencesFile& file) {
    const auto stored = file.string(kAIExtractionLastModeKey);
    if (stored == "text") {
        return app_logic::AIExtractionMode::text;
    }
    if (stored == "file") {
        return app_logic::AIExtractionMode::file;
    }
    return app_logic::AIExtractionMode::photo;
}

void AIExtractionModePreferences::save(app_logic::AIExtractionMode mode,
                                       shared_preferences::PreferencesFile& file) {
    // The raw values must match the strings compared in read; a mode whose raw value is not known
    // there comes back as photo.
    file.set(QVariant(QString::fromStdString(std::string(domain::toRawValue(mode)))),
             kAIExtractionLastModeKey);
}

bool AIExtractionDirectPreferences::read(const shared_preferences::PreferencesFile& file) {
    // Saved as a boolean but read as an integer, so each non-zero number counts as true.
    return file.integer(kAIExtractionAddWithoutConfirmationKey) != 0;
}

void AIExtractionDirectPreferences::save(bool addsWithoutConfirmation,
                                         shared_preferences::PreferencesFile& file) {
    file.set(QVariant(addsWithoutConfirmation), kAIExtractionAddWithoutConfirmationKey);
}

}  // namespace quorla::app_composition
