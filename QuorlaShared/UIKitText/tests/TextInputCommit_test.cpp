/*
 * Checks how committed text is normalized, cut to a maximum length and given a selection that fits
 * the result. The limit counts user-perceived characters while selections count UTF-16 units, so
 * the expected offsets often differ from the limit.
 */
#include "UIKitText/TextInputCommit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quorla::uikit_text {
namespace {

// Leaves the text as it is, so the rows test cutting and clamping alone.
std::string identity(const std::string& text) {
    return text;
}

struct CommitRow {
    const char* name;
    std::string text;
    TextSelection selection;
    std::optional<int> maxLength;
    CommittedText expected;
};

TEST(TextInputCommitTest, CutsToUserPerceivedCharactersAndClampsTheSelectionInUtf16) {
    const std::string flag = "\U0001F1EF\U0001F1F5";
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const std::string accented = "e\u0301";
    // A selection is a start and a length. The flag takes 4 UTF-16 units, the accented letter 2
    // and the family 8 (three pairs and two joiners). So flag, accent and "x" are 7 units, and
    // cutting to two characters leaves 6. In "abcd" the selection {2, 2} ends at 4; cut to "abc"
    // it keeps length 1.
    const std::vector<CommitRow> rows = {
        {"no limit keeps everything", "abcdefgh", {8, 0}, std::nullopt, {"abcdefgh", {8, 0}}},
        {"three of four", "abcd", {4, 0}, 3, {"abc", {3, 0}}},
        {"zero empties", "abcd", {2, 1}, 0, {"", {0, 0}}},
        {"negative empties", "abcd", {4, 0}, -5, {"", {0, 0}}},
        {"caret inside stays", "abcd", {1, 0}, 3, {"abc", {1, 0}}},
        {"selection is cut at the end", "abcd", {2, 2}, 3, {"abc", {2, 1}}},
        {"flag and combining mark are one each",
         flag + accented + "x",
         {7, 0},
         2,
         {flag + accented, {6, 0}}},
        {"a family joined by ZWJ is one", family + "ab", {10, 0}, 2, {family + "a", {9, 0}}},
        {"a caret past a surrogate pair is clamped", flag, {9, 3}, 1, {flag, {4, 0}}},
        {"negative selection counts as zero", "ab", {-3, -1}, std::nullopt, {"ab", {0, 0}}},
    };
    for (const CommitRow& row : rows) {
        SCOPED_TRACE(row.name);

        const CommittedText committed =
            TextInputCommit::commit(row.text, row.selection, row.maxLength, identity);

        EXPECT_EQ(committed.text, row.expected.text);
        EXPECT_EQ(committed.selection, row.expected.selection);
    }
}

TEST(TextInputCommitTest, NormalizesBeforeCutting) {
    const auto spacesForBreaks = [](const std::string& text) {
        std::string normalized = text;
        for (char& character : normalized) {
            if (character == '\n') {
                character = ' ';
            }
        }
        return normalized;
    };

    // The replacement is one for one, so offsets hold: "xa\nby" becomes "xa by", four characters
    // of it remain, and the caret at 3 still fits.
    const CommittedText committed = TextInputCommit::commit("xa\nby", {3, 0}, 4, spacesForBreaks);

    EXPECT_EQ(committed.text, "xa b");
    EXPECT_EQ(committed.selection, (TextSelection{3, 0}));
}

}  // namespace
}  // namespace quorla::uikit_text
