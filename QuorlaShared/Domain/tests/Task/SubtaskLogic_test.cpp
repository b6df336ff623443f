#include "Domain/Task/SubtaskLogic.h"
#include "Domain/testing/DomainTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace quorla::domain {
namespace {

using testing::repeated;

CreateSubtaskInput inputWithText(std::string text) {
    return CreateSubtaskInput{.completed = true,
                              .id = SubtaskId{"s-1"},
                              .orderKey = OrderKey{"O~x"},
                              .text = std::move(text),
                              .textReadingJa = "よみ"};
}

TEST(SubtaskLogicTest, BuildsSubtaskFromInputUnchanged) {
    const auto subtask = SubtaskLogic::createSubtask(inputWithText(" keep spaces "));

    ASSERT_TRUE(subtask.has_value());
    EXPECT_EQ(*subtask, (Subtask{.completed = true,
                                 .id = SubtaskId{"s-1"},
                                 .orderKey = OrderKey{"O~x"},
                                 .text = SubtaskText{" keep spaces "},
                                 .textReadingJa = CanonicalText{"よみ"}}));
}

TEST(SubtaskLogicTest, LimitsNewTextInScalars) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "SUBTASK_TEXT_REQUIRED"},
        {"single space", " ", nullptr},
        {"300 ASCII", std::string(300, 'a'), nullptr},
        {"301 ASCII", std::string(301, 'a'), "SUBTASK_TEXT_TOO_LONG"},
        {"300 emoji of two UTF-16 units", repeated("\U0001F44D", 300), nullptr},
        {"150 decomposed letters are 300 scalars", repeated("e\u0301", 150), nullptr},
        {"151 decomposed letters are 302 scalars", repeated("e\u0301", 151),
         "SUBTASK_TEXT_TOO_LONG"},
        {"151 flags are 302 scalars", repeated("\U0001F1EF\U0001F1F5", 151),
         "SUBTASK_TEXT_TOO_LONG"},
        {"control characters count", std::string(299, 'a') + "\n\t", "SUBTASK_TEXT_TOO_LONG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto subtask = SubtaskLogic::createSubtask(inputWithText(c.text));
        if (c.error == nullptr) {
            ASSERT_TRUE(subtask.has_value());
            EXPECT_EQ(subtask->text.value, c.text);
        } else {
            EXPECT_EQ(subtask, std::unexpected(DomainError{c.error}));
        }
    }
}

TEST(SubtaskLogicTest, StoredTextSkipsLengthChecks) {
    for (const std::string& text : {std::string(), std::string(1000, 'a')}) {
        SCOPED_TRACE(text.size());
        const auto subtask = SubtaskLogic::createSubtaskFromStored(inputWithText(text));

        ASSERT_TRUE(subtask.has_value());
        EXPECT_EQ(subtask->text.value, text);
    }
}

// The reading's text exactly as built.
std::optional<std::string> readingOf(const std::expected<Subtask, DomainError>& subtask) {
    if (!subtask->textReadingJa) {
        return std::nullopt;
    }
    return subtask->textReadingJa->value;
}

TEST(SubtaskLogicTest, NeverChecksTheReading) {
    for (const std::optional<std::string>& reading :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>(std::string(5000, 'r'))}) {
        auto input = inputWithText("text");
        input.textReadingJa = reading;

        EXPECT_EQ(readingOf(SubtaskLogic::createSubtask(input)), reading);
        EXPECT_EQ(readingOf(SubtaskLogic::createSubtaskFromStored(input)), reading);
    }
}

}  // namespace
}  // namespace quorla::domain
