/*
 * Checks the pure rules for extraction: the text limit, subtask and image validation, the building
 * of initial subtasks, and the monthly reset with its display. Most tests walk a table of named
 * cases placed on both sides of a limit. Building subtasks also takes an id generator, and
 * counting its draws shows how far the work got before it succeeded or failed.
 */
#include "AppLogic/AIExtraction/AIExtractionLogic.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic {
namespace {

std::vector<std::string> oneLetterLines(std::size_t count) {
    return std::vector<std::string>(count, "a");
}

// Hands out "id1", "id2", ... and counts the draws.
struct CountingIds {
    int draws = 0;

    // The returned function holds a pointer to this object, so the object must outlive it and stay
    // in place. The increment comes first, so the first id is "id1".
    std::function<std::string()> generator() {
        return [this] { return "id" + std::to_string(++draws); };
    }
};

TEST(AIExtractionLogicTest, LimitedTextCutsAtTheEightThousandthScalar) {
    const std::string letters7999(7999, 'a');

    EXPECT_EQ(AIExtractionLogic::limitedText(std::string(8001, 'a')), std::string(8000, 'a'));
    EXPECT_EQ(AIExtractionLogic::limitedText(std::string(8000, 'a')), std::string(8000, 'a'));
    // The cut counts scalars, so it falls between the e and its combining accent.
    EXPECT_EQ(AIExtractionLogic::limitedText(letters7999 + "e\u0301"), letters7999 + "e");
    // Multi-byte scalars count once each.
    const std::string text = std::string(7999, 'a') + "\u3042\u3044";
    // The input has 8001 scalars in 8005 bytes, and the cut leaves 8000 scalars. A limit on bytes
    // would stop earlier.
    EXPECT_EQ(domain::scalarCount(AIExtractionLogic::limitedText(text)), 8000U);
}

TEST(AIExtractionLogicTest, ValidSubtasksChecksCountTrimmedTextAndUntrimmedLength) {
    struct SubtaskCase {
        const char* name;
        std::vector<std::string> lines;
        bool valid;
    };
    // Two measures are at work: a line must have something left after trimming, but its length is
    // taken before trimming. A space, 299 letters and a space make 301 scalars and fail, though
    // only 299 would remain.
    const SubtaskCase cases[] = {
        {"no lines", {}, true},
        {"100 one-letter lines", oneLetterLines(100), true},
        {"101 one-letter lines", oneLetterLines(101), false},
        {"three spaces", {"a", "   "}, false},
        {"only U+FEFF, which is trimmed", {"\uFEFF"}, false},
        {"only U+0085, which is not trimmed", {"\u0085"}, true},
        {"300 letters", {std::string(300, 'a')}, true},
        {"301 letters", {std::string(301, 'a')}, false},
        {"300 letters counted before trimming", {" " + std::string(299, 'a') + " "}, false},
        {"300 three-byte scalars",
         {[] {
             // Built at run time because the scalar takes three bytes: 300 of them fill 900 bytes
             // and must still pass.
             std::string line;
             for (int i = 0; i < 300; ++i) {
                 line += "\u3042";
             }
             return line;
         }()},
         true},
    };
    for (const SubtaskCase& each : cases) {
        SCOPED_TRACE(each.name);

        EXPECT_EQ(AIExtractionLogic::validSubtasks(each.lines), each.valid);
    }
}

TEST(AIExtractionLogicTest, SubtaskTextTrimsTheSharedSetOnly) {
    // U+FEFF, the space and U+3000 are removed at the ends, while the space between the words
    // stays.
    EXPECT_EQ(AIExtractionLogic::subtaskText("\uFEFF two words \u3000"), "two words");
    EXPECT_EQ(AIExtractionLogic::subtaskText("\u0085a\u0085"), "\u0085a\u0085");
}

TEST(AIExtractionLogicTest, InitialSubtasksKeysEachLineAfterThePreviousOne) {
    CountingIds ids;

    // The leading space is deliberate: the stored text below is still " a", so this step does not
    // trim.
    const auto subtasks = AIExtractionLogic::initialSubtasks({" a", "b"}, ids.generator());

    // A fatal check, since the lines below dereference the result.
    ASSERT_TRUE(subtasks.has_value()) << subtasks.error().code;
    EXPECT_EQ(ids.draws, 2);
    ASSERT_EQ(subtasks->size(), 2U);
    EXPECT_EQ((*subtasks)[0].id.value, "id1");
    EXPECT_EQ((*subtasks)[1].id.value, "id2");
    EXPECT_EQ((*subtasks)[0].text.value, " a");
    EXPECT_FALSE((*subtasks)[0].completed);
    EXPECT_FALSE((*subtasks)[0].textReadingJa.has_value());
    // The order key ends in "~" and the subtask's own id, which ties the key to that subtask.
    EXPECT_TRUE((*subtasks)[0].orderKey.value.ends_with("~id1"));
    // Keys are ordered by UTF-16 code units, which can differ from the byte order of std::string's
    // own comparison.
    EXPECT_TRUE(domain::utf16CodeUnitsPrecede((*subtasks)[0].orderKey.value,
                                              (*subtasks)[1].orderKey.value));
}

TEST(AIExtractionLogicTest, InitialSubtasksOfOneHundredLinesAscend) {
    CountingIds ids;

    const auto subtasks = AIExtractionLogic::initialSubtasks(oneLetterLines(100), ids.generator());

    ASSERT_TRUE(subtasks.has_value()) << subtasks.error().code;
    ASSERT_EQ(subtasks->size(), 100U);
    // Comparing the 99 neighbouring pairs is enough, because an ascending order carries over from
    // pair to pair.
    for (std::size_t i = 1; i < subtasks->size(); ++i) {
        EXPECT_TRUE(domain::utf16CodeUnitsPrecede((*subtasks)[i - 1].orderKey.value,
                                                  (*subtasks)[i].orderKey.value))
            << i;
    }
}

TEST(AIExtractionLogicTest, InitialSubtasksFailWholeWithoutPartialResult) {
    struct FailureCase {
        const char* name;
        std::vector<std::string> lines;
        std::string id;
        const char* code;
        int draws;
    };
    // The draw counts fix the order of the checks. The number of lines is checked first, so 101
    // lines draw nothing. After that an id is drawn before its line is checked, so an empty second
    // line fails after two draws.
    const FailureCase cases[] = {
        {"101 lines, before any draw", oneLetterLines(101), "x", "SUBTASK_LIMIT_EXCEEDED", 0},
        {"an empty second line", {"a", ""}, "x", "SUBTASK_TEXT_REQUIRED", 2},
        {"a line of 301 letters", {std::string(301, 'a')}, "x", "SUBTASK_TEXT_TOO_LONG", 1},
        {"an id unusable as a key suffix", {"a"}, "bad id", "INVALID_ORDER_KEY_SUFFIX", 1},
    };
    for (const FailureCase& each : cases) {
        SCOPED_TRACE(each.name);
        int draws = 0;

        // Returns the same id every time, which lets a case supply one that cannot serve as a key
        // suffix.
        const auto subtasks = AIExtractionLogic::initialSubtasks(each.lines, [&] {
            ++draws;
            return each.id;
        });

        // One bad line fails the whole call, and the valid line before it is not handed back.
        ASSERT_FALSE(subtasks.has_value());
        EXPECT_EQ(subtasks.error().code, each.code);
        EXPECT_EQ(draws, each.draws);
    }
}

TEST(AIExtractionLogicTest, ValidImagesChecksCountSizesAndTotal) {
    // The largest size allowed for one image, 4 MiB; five of them reach the largest total,
    // 20971520 bytes.
    const std::string maxImage(4194304, 'j');
    struct ImagesCase {
        const char* name;
        std::vector<std::string> images;
        bool valid;
    };
    const ImagesCase cases[] = {
        {"none", {}, false},
        {"ten of one byte", std::vector<std::string>(10, "j"), true},
        {"eleven of one byte", std::vector<std::string>(11, "j"), false},
        {"an empty one among valid ones", {"j", "", "j"}, false},
        {"one of 4194304 bytes", {maxImage}, true},
        {"one of 4194305 bytes", {maxImage + "j"}, false},
        {"five of 4194304 bytes", std::vector<std::string>(5, maxImage), true},
        {"five of 4194304 bytes and one more byte",
         [&] {
             // Six images are within the count of ten and each is within its own size, so only the
             // total, one byte over, can refuse them.
             std::vector<std::string> images(5, maxImage);
             images.emplace_back("j");
             return images;
         }(),
         false},
    };
    for (const ImagesCase& each : cases) {
        SCOPED_TRACE(each.name);

        EXPECT_EQ(AIExtractionLogic::validImages(each.images), each.valid);
    }
}

// The allowance renews at midnight UTC at the start of the next month.
TEST(AIExtractionLogicTest, TheNextResetIsTheNextMonthsFirstMidnightInUTC) {
    struct ResetCase {
        const char* name;
        double now;
        double reset;
    };
    const std::vector<ResetCase> cases = {
        // 2024-01-15T12:00Z to 2024-02-01T00:00Z.
        {"mid-month", 1705320000000.0, 1706745600000.0},
        // Exactly 2024-02-01T00:00Z is February's: the reset is March's.
        {"the first midnight itself", 1706745600000.0, 1709251200000.0},
        // 2024-03-01T01:00Z, not the midnight just passed.
        {"one hour into a month", 1709254800000.0, 1711929600000.0},
        // 2024-12-31T23:59:59.999Z to 2025-01-01T00:00Z.
        {"the year's last moment", 1735689599999.0, 1735689600000.0},
        // 1969-12-31T12:00Z to 1970-01-01T00:00Z.
        {"before 1970", -43200000.0, 0.0},
    };
    for (const ResetCase& each : cases) {
        SCOPED_TRACE(each.name);
        // The values are whole milliseconds that a double holds exactly, so comparing without a
        // tolerance works.
        EXPECT_EQ(AIExtractionLogic::nextResetMilliseconds(each.now), each.reset);
    }
}

TEST(AIExtractionLogicTest, ResetDateShowsMonthDayAndTimeInTheLocaleAndZone) {
    // 2025-02-01T00:00:00Z.
    constexpr double reset = 1738368000000.0;

    // One instant falls on different days: 09:00 on February 1 in Tokyo, 19:00 on January 31 in
    // New York. In the English forms a narrow no-break space, U+202F, stands before AM and PM, and
    // an ordinary space would not match.
    EXPECT_EQ(AIExtractionLogic::resetDate(reset, "en", "Asia/Tokyo"), "Feb 1, 9:00\u202fAM");
    EXPECT_EQ(AIExtractionLogic::resetDate(reset, "en-XA", "America/New_York"),
              "Jan 31, 7:00\u202fPM");
    EXPECT_EQ(AIExtractionLogic::resetDate(reset, "ja", "Asia/Tokyo"), "2月1日 9:00");
    EXPECT_EQ(AIExtractionLogic::resetDate(reset, "de", "UTC"), "1. Feb., 00:00");
}

}  // namespace
}  // namespace quorla::app_logic
