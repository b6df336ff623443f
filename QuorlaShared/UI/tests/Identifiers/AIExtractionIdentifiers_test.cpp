/*
 * Pins the identifier texts of AI extraction, both the fixed constants and those built from an
 * index or a mode. The constants are checked through a catalogue of entries, for their form and
 * for duplicates; the builders are compared with literal results, so a changed prefix or separator
 * fails here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UI/Identifiers/AIExtractionIdentifiers.h"
#include "UI/testing/CatalogueChecks.h"
#include "UI/testing/IdentifierCatalogues.h"

namespace quorla::ui {
namespace {

namespace ids = AIExtractionIdentifiers;

TEST(AIExtractionIdentifiersTest, EveryConstantHoldsItsTextOnceInLowerCaseAndHyphens) {
    const auto entries = testing::aiExtractionCatalogueEntries();
    testing::expectCatalogueHoldsItsTexts(entries);

    std::set<std::string_view> texts;
    for (const testing::CatalogueEntry& entry : entries) {
        SCOPED_TRACE(std::string(entry.member));
        EXPECT_TRUE(entry.constant.starts_with("ai-extraction-"));
        // Digits are not allowed in a constant; they come only from a builder's argument.
        EXPECT_EQ(entry.constant.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"),
                  std::string_view::npos);
        // insert() reports false when another entry already holds the same text.
        EXPECT_TRUE(texts.insert(entry.constant).second) << "written once";
    }
    // The count is exact, so adding or removing a catalogue entry means changing this number too.
    EXPECT_EQ(entries.size(), 31U);
}

TEST(AIExtractionIdentifiersTest, BuildersAppendTheirArgumentAsItIs) {
    struct BuilderCase {
        std::string built;
        const char* expected;
    };
    // Arguments are neither checked nor escaped: -1 gives a double hyphen, an empty mode leaves
    // the trailing hyphen, and capitals, spaces and slashes stay. The largest signed 64-bit index
    // must come out whole, which a narrower integer type would break.
    const std::vector<BuilderCase> cases = {
        {ids::candidate(0), "ai-extraction-candidate-0"},
        {ids::candidate(12), "ai-extraction-candidate-12"},
        {ids::selection(3), "ai-extraction-selection-3"},
        {ids::candidateDue(10), "ai-extraction-candidate-due-10"},
        {ids::image(0), "ai-extraction-image-0"},
        {ids::imageRemove(1), "ai-extraction-image-remove-1"},
        {ids::imageRemove(-1), "ai-extraction-image-remove--1"},
        {ids::editorSubtask(2), "ai-extraction-editor-subtask-2"},
        {ids::editorSubtaskRow(2), "ai-extraction-editor-subtask-row-2"},
        {ids::editorSubtaskDelete(9223372036854775807),
         "ai-extraction-editor-subtask-delete-9223372036854775807"},
        {ids::mode("photo"), "ai-extraction-mode-photo"},
        {ids::mode("text"), "ai-extraction-mode-text"},
        {ids::mode("file"), "ai-extraction-mode-file"},
        {ids::mode("Some Mode/%"), "ai-extraction-mode-Some Mode/%"},
        {ids::mode(""), "ai-extraction-mode-"},
    };
    for (const BuilderCase& row : cases) {
        EXPECT_EQ(row.built, row.expected);
    }
}

}  // namespace
}  // namespace quorla::ui
