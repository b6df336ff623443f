// What the extraction screen remembers between openings, in the application's preferences.
#pragma once

#include "AppLogic/AIExtraction/AIExtractionMode.h"

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::app_composition {

// The last mode, stored as its raw value under "ai-extraction-last-mode".
namespace AIExtractionModePreferences {

// "text" and "file" exactly; anything else stored, or nothing, is photo.
[[nodiscard]] app_logic::AIExtractionMode read(const shared_preferences::PreferencesFile& file);
void save(app_logic::AIExtractionMode mode, shared_preferences::PreferencesFile& file);

}  // namespace AIExtractionModePreferences

// Whether extracted tasks are added without review, under "ai-extraction-add-without-confirmation".
namespace AIExtractionDirectPreferences {

// False when nothing is stored.
[[nodiscard]] bool read(const shared_preferences::PreferencesFile& file);
void save(bool addsWithoutConfirmation, shared_preferences::PreferencesFile& file);

}  // namespace AIExtractionDirectPreferences

}  // namespace quorla::app_composition
