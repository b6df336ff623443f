/*
 * Holds the fixed table of downloadable families and answers two questions: which families a
 * language offers, and which family an identifier means. The Japanese and Latin lists are the
 * source; the joined and Vietnamese lists are copies drawn from them. Each list is a
 * function-local static, so one list can be built from another on first use without depending on
 * initialisation order, and references into them stay valid while the program runs.
 */
#include "UIKitText/Fonts/DynamicFontCatalog.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>

namespace quorla::uikit_text::DynamicFontCatalog {
namespace {

// Joins base address and name with nothing between them, so the base must already end in "/".
DynamicFontFile catalogFile(int weight, bool isVariable, std::string_view fileName) {
    return {.weight = weight,
            .isVariable = isVariable,
            .url = std::string(baseURL()) + std::string(fileName)};
}

// For families served by a single variable file, listed at weight 400: "Sora" gives
// "Sora-Variable.ttf".
DynamicFontDefinition variableLatinFamily(std::string id, std::string displayName) {
    // Built before `id` is moved into the result, which would leave it unspecified.
    const std::string fileName = id + "-Variable.ttf";
    return {.id = std::move(id),
            .displayName = std::move(displayName),
            .files = {catalogFile(400, true, fileName)}};
}

// The weights are what DynamicFontDefinition::file() measures against, so they steer which file is
// chosen: GenJyuuGothic's 400 and 600 are equally far from 500, which gives the 400 file. A family
// with one file gives that file for any weight, as Hachi Maru Pop does with its 300.
std::vector<DynamicFontDefinition> makeJapanese() {
    return {
        {"GenJyuuGothic",
         "源柔ゴシック",
         {catalogFile(400, false, "GenJyuuGothic-Normal.ttf"),
          catalogFile(600, false, "GenJyuuGothic-Bold.ttf")}},
        {"ZenKakuGothicNew",
         "Zen Kaku Gothic New",
         {catalogFile(400, false, "ZenKakuGothicNew-Regular.ttf"),
          catalogFile(700, false, "ZenKakuGothicNew-Bold.ttf")}},
        {"ZenKurenaido", "Zen Kurenaido", {catalogFile(400, false, "ZenKurenaido-Regular.ttf")}},
        {"ZenMaruGothic",
         "Zen Maru Gothic",
         {catalogFile(400, false, "ZenMaruGothic-Regular.ttf"),
          catalogFile(700, false, "ZenMaruGothic-Bold.ttf")}},
        {"KiwiMaru",
         "Kiwi Maru",
         {catalogFile(400, false, "KiwiMaru-Regular.ttf"),
          catalogFile(500, false, "KiwiMaru-Medium.ttf")}},
        {"KosugiMaru", "Kosugi Maru", {catalogFile(400, false, "KosugiMaru-Regular.ttf")}},
        {"HachiMaruPop", "Hachi Maru Pop", {catalogFile(300, false, "HachiMaruPop-Regular.ttf")}},
    };
}

// The identifiers here are also matched by `vietnamese()`; renaming one in this list alone would
// silently drop it there.
std::vector<DynamicFontDefinition> makeLatin() {
    return {
        variableLatinFamily("Fredoka", "Fredoka"),
        variableLatinFamily("Quicksand", "Quicksand"),
        variableLatinFamily("Nunito", "Nunito"),
        {"PatrickHand", "Patrick Hand", {catalogFile(400, false, "PatrickHand-Regular.ttf")}},
        variableLatinFamily("SpaceGrotesk", "Space Grotesk"),
        variableLatinFamily("Outfit", "Outfit"),
        variableLatinFamily("Sora", "Sora"),
    };
}

const std::vector<DynamicFontDefinition>& vietnamese() {
    static const std::vector<DynamicFontDefinition> families = [] {
        constexpr std::array<std::string_view, 4> offered = {"Quicksand", "Nunito", "PatrickHand",
                                                             "SpaceGrotesk"};
        std::vector<DynamicFontDefinition> filtered;
        // Walks `latin()` rather than `offered`, so the result keeps the Latin list's order and
        // definitions. An identifier in `offered` that matches no family is skipped without an
        // error.
        std::ranges::copy_if(latin(), std::back_inserter(filtered),
                             [&offered](const DynamicFontDefinition& family) {
                                 return std::ranges::find(offered, family.id) != offered.end();
                             });
        return filtered;
    }();
    return families;
}

// Gives `fonts()` an empty list to refer to, since it returns a reference.
const std::vector<DynamicFontDefinition>& none() {
    static const std::vector<DynamicFontDefinition> families;
    return families;
}

}  // namespace

std::string_view baseURL() {
    return QUORLA_FONT_BASE_URL;
}

const std::vector<DynamicFontDefinition>& japanese() {
    static const std::vector<DynamicFontDefinition> families = makeJapanese();
    return families;
}

const std::vector<DynamicFontDefinition>& latin() {
    static const std::vector<DynamicFontDefinition> families = makeLatin();
    return families;
}

const std::vector<DynamicFontDefinition>& all() {
    static const std::vector<DynamicFontDefinition> families = [] {
        // Copies the Japanese list first; `definition()` searches in this order, so an identifier
        // present in both lists would resolve to the Japanese family.
        std::vector<DynamicFontDefinition> joined = japanese();
        joined.insert(joined.end(), latin().begin(), latin().end());
        return joined;
    }();
    return families;
}

// No case folding and no fallback from region to language: "pt-BR" gets the Latin list, but "pt"
// and "JA" get none.
const std::vector<DynamicFontDefinition>& fonts(std::string_view languageCode) {
    constexpr std::array<std::string_view, 8> latinCodes = {"en",    "es", "it", "fr",
                                                            "pt-BR", "de", "id", "tr"};
    if (languageCode == "ja") {
        return japanese();
    }
    if (std::ranges::find(latinCodes, languageCode) != latinCodes.end()) {
        return latin();
    }
    if (languageCode == "vi") {
        return vietnamese();
    }
    return none();
}

// The pointer refers into the static list, so it stays valid and the caller must not delete it.
const DynamicFontDefinition* definition(std::string_view id) {
    const auto& families = all();
    const auto found = std::ranges::find(families, id, &DynamicFontDefinition::id);
    return found == families.end() ? nullptr : &*found;
}

}  // namespace quorla::uikit_text::DynamicFontCatalog
