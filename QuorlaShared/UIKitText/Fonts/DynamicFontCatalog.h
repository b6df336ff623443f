// The downloadable font families, fixed at build time, and which of them each language offers.
#pragma once

#include <string_view>
#include <vector>

#include "UIKitText/Fonts/DynamicFontDefinition.h"

namespace quorla::uikit_text::DynamicFontCatalog {

// The build's font base address (`QUORLA_FONT_BASE_URL`), an https address ending in "/fonts/";
// every file's URL is it followed by the file name.
[[nodiscard]] std::string_view baseURL();

// Built once on first use, safe under concurrent first use, never changed.
[[nodiscard]] const std::vector<DynamicFontDefinition>& japanese();
[[nodiscard]] const std::vector<DynamicFontDefinition>& latin();
// `japanese()` followed by `latin()`.
[[nodiscard]] const std::vector<DynamicFontDefinition>& all();

// The families offered for an interface language code, compared exactly: "ja" the Japanese
// list, the eight Latin-alphabet codes the Latin list, "vi" four of the Latin families, any other
// code none.
[[nodiscard]] const std::vector<DynamicFontDefinition>& fonts(std::string_view languageCode);

// The first family of `all()` with that identifier, whatever the language; null when none.
[[nodiscard]] const DynamicFontDefinition* definition(std::string_view id);

}  // namespace quorla::uikit_text::DynamicFontCatalog
