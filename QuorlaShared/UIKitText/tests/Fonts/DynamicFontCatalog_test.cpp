/*
 * Pins down the font catalogue's data and its lookups: which families a language code offers, how
 * a family is found by identifier, and which file serves a weight. The last test walks the whole
 * catalogue and checks the rules that link identifiers, file names, addresses and weights, so a
 * new entry that breaks one of them fails here.
 */
#include "UIKitText/Fonts/DynamicFontCatalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quorla::uikit_text {
namespace {

// Reduces families to their identifiers in the given order, so the comparisons below check the
// order as well as the contents.
std::vector<std::string> familyIDs(const std::vector<DynamicFontDefinition>& families) {
    std::vector<std::string> ids;
    for (const auto& family : families) {
        ids.push_back(family.id);
    }
    return ids;
}

TEST(DynamicFontCatalogTest, EachLanguageOffersItsFamilies) {
    EXPECT_EQ(
        familyIDs(DynamicFontCatalog::fonts("ja")),
        (std::vector<std::string>{"GenJyuuGothic", "ZenKakuGothicNew", "ZenKurenaido",
                                  "ZenMaruGothic", "KiwiMaru", "KosugiMaru", "HachiMaruPop"}));
    const std::vector<std::string> latin = {"Fredoka",      "Quicksand", "Nunito", "PatrickHand",
                                            "SpaceGrotesk", "Outfit",    "Sora"};
    for (const char* code : {"en", "es", "it", "fr", "pt-BR", "de", "id", "tr"}) {
        EXPECT_EQ(familyIDs(DynamicFontCatalog::fonts(code)), latin) << code;
    }
    EXPECT_EQ(familyIDs(DynamicFontCatalog::fonts("vi")),
              (std::vector<std::string>{"Quicksand", "Nunito", "PatrickHand", "SpaceGrotesk"}));
    // Codes match exactly: "EN" is not folded to "en", "ja-JP" does not fall back to "ja", and
    // "pt" does not find "pt-BR". An unknown code gives an empty list, not a default.
    for (const char* code : {"ko", "", "EN", "pt", "zh-Hans", "en-XA", "ja-JP"}) {
        EXPECT_TRUE(DynamicFontCatalog::fonts(code).empty()) << code;
    }
    // Seven Japanese and seven Latin families; the Vietnamese ones are all among the Latin ones
    // and add nothing.
    EXPECT_EQ(DynamicFontCatalog::all().size(), 14U);
}

TEST(DynamicFontCatalogTest, DefinitionIgnoresTheLanguageButNotTheCase) {
    const DynamicFontDefinition* sora = DynamicFontCatalog::definition("Sora");
    ASSERT_NE(sora, nullptr);
    EXPECT_EQ(sora->displayName, "Sora");
    EXPECT_EQ(DynamicFontCatalog::definition("GenJyuuGothic")->displayName, "源柔ゴシック");
    EXPECT_EQ(DynamicFontCatalog::definition("sora"), nullptr);
    EXPECT_EQ(DynamicFontCatalog::definition(""), nullptr);
}

TEST(DynamicFontCatalogTest, FileForAWeightIsTheNearestAndTheLighterOnATie) {
    struct Row {
        const char* family;
        int weight;
        const char* fileName;
    };
    // The requests for 500 and 501 sit on either side of the change from Normal to Bold. A family
    // with one file, such as HachiMaruPop, gives it for a weight far from its own.
    const Row rows[] = {
        {"GenJyuuGothic", 700, "GenJyuuGothic-Bold.ttf"},
        {"GenJyuuGothic", 500, "GenJyuuGothic-Normal.ttf"},
        {"GenJyuuGothic", 501, "GenJyuuGothic-Bold.ttf"},
        {"HachiMaruPop", 100, "HachiMaruPop-Regular.ttf"},
        {"KiwiMaru", 600, "KiwiMaru-Medium.ttf"},
        {"KiwiMaru", 450, "KiwiMaru-Regular.ttf"},
        {"Sora", 900, "Sora-Variable.ttf"},
    };
    for (const Row& row : rows) {
        const auto file = DynamicFontCatalog::definition(row.family)->file(row.weight);
        ASSERT_TRUE(file) << row.family;
        EXPECT_EQ(file->fileName(), row.fileName) << row.family << " " << row.weight;
    }
    // A family without files answers with no file.
    EXPECT_FALSE((DynamicFontDefinition{"Empty", "Empty", {}}.file(400)));
}

TEST(DynamicFontCatalogTest, FilesAreNamedUniquelyByTheirAddressUnderTheBase) {
    const std::string base(DynamicFontCatalog::baseURL());
    EXPECT_TRUE(base.starts_with("https://")) << base;
    EXPECT_TRUE(base.ends_with("/fonts/")) << base;
    // Kept across all families, so a file name may occur once in the whole catalogue, while the
    // weights set further down starts anew for each family.
    std::set<std::string> fileNames;
    for (const auto& family : DynamicFontCatalog::all()) {
        ASSERT_FALSE(family.files.empty()) << family.id;
        // Identifiers and file names become paths under the font folder: one plain segment each.
        EXPECT_EQ(family.id.find_first_of("/\\."), std::string::npos) << family.id;
        std::set<int> weights;
        for (const auto& file : family.files) {
            const std::string fileName(file.fileName());
            EXPECT_EQ(file.url, base + fileName);
            EXPECT_TRUE(fileName.starts_with(family.id + "-")) << fileName;
            EXPECT_EQ(fileName.find('/'), std::string::npos) << fileName;
            EXPECT_TRUE(fileNames.insert(fileName).second) << fileName;
            EXPECT_TRUE(weights.insert(file.weight).second) << family.id;
            // The flag and the "-Variable" name must agree in both directions.
            EXPECT_EQ(file.isVariable, fileName == family.id + "-Variable.ttf") << fileName;
        }
    }
    EXPECT_EQ(fileNames.size(), 18U);
}

}  // namespace
}  // namespace quorla::uikit_text
