// Registering one downloaded font file with Qt for this process.
#pragma once

#include <filesystem>

#include "UIKitText/Fonts/FontFileFace.h"

namespace quorla::uikit_text {

// Adds `file` as an application font and records `face` under its PostScript name in
// RegisteredFontFaces. A file already registered by this process (by its canonical path) counts
// as success, since Qt would add it twice. Throws DynamicFontError `registrationFailed` when Qt
// refuses it. Main thread only.
void registerApplicationFont(const std::filesystem::path& file, const FontFileFace& face);

}  // namespace quorla::uikit_text
