/*
 * Makes a downloaded font file usable by Qt and notes which Qt family and weight its PostScript
 * name stands for. A process-wide set of canonical paths makes repeated calls harmless.
 */
#include "UIKitText/Fonts/ApplicationFontRegistration.h"

#include <set>
#include <string>
#include <system_error>

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include "UIKitText/Fonts/DynamicFontError.h"
#include "UIKitText/RegisteredFontFaces.h"

namespace quorla::uikit_text {

void registerApplicationFont(const std::filesystem::path& file, const FontFileFace& face) {
    static std::set<std::filesystem::path> registeredFiles;
    std::error_code error;
    // Fails for a missing file; links and relative spellings of one file resolve to the same key.
    const std::filesystem::path canonical = std::filesystem::canonical(file, error);
    if (error) {
        throw DynamicFontError(DynamicFontError::Case::registrationFailed);
    }
    if (registeredFiles.contains(canonical)) {
        return;
    }
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(canonical.string()));
    if (id < 0) {
        throw DynamicFontError(DynamicFontError::Case::registrationFailed);
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        // Takes the font back out, so a failed call leaves nothing registered.
        QFontDatabase::removeApplicationFont(id);
        throw DynamicFontError(DynamicFontError::Case::registrationFailed);
    }
    RegisteredFontFaces::process().add(
        face.postScriptName,
        {.family = families.front().toStdString(), .weight = face.weightClass});
    // Recorded last, so a file that failed earlier can be tried again.
    registeredFiles.insert(canonical);
}

}  // namespace quorla::uikit_text
