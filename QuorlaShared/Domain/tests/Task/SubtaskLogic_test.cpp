/*
 * Checks the two ways a subtask is built from input: createSubtask holds the text to between 1 and
 * 300 Unicode scalars, while createSubtaskFromStored takes a text of either length it would
 * refuse. The text comes out as it went in, without trimming, and the Japanese reading is not
 * judged on either path.
 */
#include "Domain/Task/SubtaskLogic.h"

#include <gtest/gtest.h>

#include <string>

namespace quorla::domain {
namespace {

CreateSubtaskInput inputWithText(std::string text) {
    return CreateSubtaskInput{true, SubtaskId{"s-1"}, OrderKey{"O~x"}, std::move(text), "よみ"};
}

std::string repeatedSubtaskText(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(SubtaskLogicTest, BuildsSubtaskFromInputUnchanged) {
    const auto subtask = SubtaskLogic::createSubtask(inputWithText(" keep spaces "));

    ASSERT_TRUE(subtask.has_value());
    EXPECT_EQ(*subtask, (Subtask{true, SubtaskId{"s-1"}, OrderKey{"O~x"},
                                 SubtaskText{" keep spaces "}, "よみ"}));
}

TEST(SubtaskLogicTest, LimitsNewTextInScalars) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    // A null error means the text is accepted. Counting scalars differs from the other ways to
    // measure: 300 thumbs-up emoji are 600 UTF-16 units and 1200 bytes but pass, while 151 flags
    // look like 151 characters and fail. The last row has 299 letters plus a newline and a tab,
    // which makes 301.
    const Case cases[] = {
        {"empty", "", "SUBTASK_TEXT_REQUIRED"},
        {"single space", " ", nullptr},
        {"300 ASCII", std::string(300, 'a'), nullptr},
        {"301 ASCII", std::string(301, 'a'), "SUBTASK_TEXT_TOO_LONG"},
        {"300 emoji of two UTF-16 units", repeatedSubtaskText("\U0001F44D", 300), nullptr},
        {"150 decomposed letters are 300 scalars", repeatedSubtaskText("e\u0301", 150), nullptr},
        {"151 decomposed letters are 302 scalars", repeatedSubtaskText("e\u0301", 151),
         "SUBTASK_TEXT_TOO_LONG"},
        {"151 flags are 302 scalars", repeatedSubtaskText("\U0001F1EF\U0001F1F5", 151),
         "SUBTASK_TEXT_TOO_LONG"},
        {"control characters count", std::string(299, 'a') + "\n\t", "SUBTASK_TEXT_TOO_LONG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto subtask = SubtaskLogic::createSubtask(inputWithText(c.text));
        if (c.error == nullptr) {
            ASSERT_TRUE(subtask.has_value());
            // Comparing the raw value shows that decomposed letters are not composed on the way
            // in.
            EXPECT_EQ(subtask->text.value, c.text);
        } else {
            EXPECT_EQ(subtask, std::unexpected(DomainError{c.error}));
        }
    }
}

TEST(SubtaskLogicTest, StoredTextSkipsLengthChecks) {
    // Lengths 0 and 1000 are ones createSubtask refuses, as too short and too long.
    for (const std::string& text : {std::string(), std::string(1000, 'a')}) {
        SCOPED_TRACE(text.size());
        const auto subtask = SubtaskLogic::createSubtaskFromStored(inputWithText(text));

        ASSERT_TRUE(subtask.has_value());
        EXPECT_EQ(subtask->text.value, text);
    }
}

TEST(SubtaskLogicTest, NeverChecksTheReading) {
    for (const std::optional<std::string>& reading :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>(std::string(5000, 'r'))}) {
        auto input = inputWithText("text");
        input.textReadingJa = reading;

        EXPECT_EQ(SubtaskLogic::createSubtask(input)->textReadingJa, reading);
        EXPECT_EQ(SubtaskLogic::createSubtaskFromStored(input)->textReadingJa, reading);
    }
}

}  // namespace
}  // namespace quorla::domain
