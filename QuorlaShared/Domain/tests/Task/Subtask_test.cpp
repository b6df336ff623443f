/*
 * Checks equality and the JSON form of Subtask and CreateSubtaskInput. The text is compared by its
 * bytes, the reading by canonical equivalence. The two types write an absent reading differently,
 * one as null and the other by leaving the key out, yet both read either form. Decoding wants the
 * other four keys but does not check the length of the text.
 */
#include "Domain/Task/Subtask.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

using testing::vary;

// The reading goes through toCanonicalText, which is why its composed and decomposed spellings
// compare equal below, while the text is wrapped as given.
Subtask subtaskWith(std::string text, std::optional<std::string> reading) {
    return Subtask{.completed = false,
                   .id = SubtaskId{"s-1"},
                   .orderKey = OrderKey{"O~x"},
                   .text = SubtaskText{std::move(text)},
                   .textReadingJa = toCanonicalText(std::move(reading))};
}

TEST(SubtaskTest, TextComparesBytesButReadingComparesCanonically) {
    // Both strings show the same letter: one is a single scalar, the other an "e" followed by a
    // combining accent.
    EXPECT_NE(SubtaskText{"\u00E9"}, SubtaskText{"e\u0301"});

    EXPECT_NE(subtaskWith("\u00E9", "r"), subtaskWith("e\u0301", "r"));
    EXPECT_EQ(subtaskWith("t", "\u00E9"), subtaskWith("t", "e\u0301"));
    EXPECT_NE(subtaskWith("t", "a"), subtaskWith("t", "b"));
    // An absent reading and an empty one are different values, so neither may stand in for the
    // other.
    EXPECT_NE(subtaskWith("t", std::nullopt), subtaskWith("t", ""));
    EXPECT_EQ(subtaskWith("t", std::nullopt), subtaskWith("t", std::nullopt));
}

TEST(SubtaskTest, SubtaskAlwaysWritesReadingAndInputOmitsAbsentOne) {
    const nlohmann::json subtask = subtaskWith("Buy milk", std::nullopt);
    const nlohmann::json input = CreateSubtaskInput{.completed = true,
                                                    .id = SubtaskId{"s-2"},
                                                    .orderKey = OrderKey{"a"},
                                                    .text = "Call",
                                                    .textReadingJa = std::nullopt};

    EXPECT_EQ(subtask, nlohmann::json::parse(R"({"completed":false,"id":"s-1","orderKey":"O~x",
                                                "text":"Buy milk","textReadingJa":null})"));
    EXPECT_EQ(input, nlohmann::json::parse(
                         R"({"completed":true,"id":"s-2","orderKey":"a","text":"Call"})"));
}

TEST(SubtaskTest, ReadsMissingOrNullReadingAsAbsent) {
    for (const char* text :
         {R"({"completed":false,"id":"s-1","orderKey":"O~x","text":"t"})",
          R"({"completed":false,"id":"s-1","orderKey":"O~x","text":"t","textReadingJa":null})"}) {
        SCOPED_TRACE(text);
        const auto json = nlohmann::json::parse(text);

        EXPECT_EQ(json.get<Subtask>(), subtaskWith("t", std::nullopt));
        EXPECT_FALSE(json.get<CreateSubtaskInput>().textReadingJa.has_value());
    }
    // The JSON of a Subtask is read back as a CreateSubtaskInput, so the two types must keep the
    // same key names. The empty text gets through because length is checked when a subtask is
    // created, not when it is decoded.
    const auto read = nlohmann::json(subtaskWith("", "よみ")).get<CreateSubtaskInput>();
    EXPECT_EQ(read.textReadingJa, "よみ");
    EXPECT_EQ(read.text, "");
}

TEST(SubtaskTest, EveryFieldCountsInEqualityAndCoding) {
    using Input = CreateSubtaskInput;

    // Each varied value has to differ from the one in the base object, or the change could not be
    // noticed.
    testing::expectEveryFieldCounts(
        subtaskWith("t", "r"),
        {vary("completed", &Subtask::completed, true), vary("id", &Subtask::id, SubtaskId{"s-2"}),
         vary("orderKey", &Subtask::orderKey, OrderKey{"P~x"}),
         vary("text", &Subtask::text, SubtaskText{"u"}),
         vary("textReadingJa", &Subtask::textReadingJa, CanonicalText{"s"})});
    testing::expectEveryFieldCounts(
        Input{.completed = false,
              .id = SubtaskId{"s-1"},
              .orderKey = OrderKey{"O~x"},
              .text = "t",
              .textReadingJa = "r"},
        {vary("completed", &Input::completed, true), vary("id", &Input::id, SubtaskId{"s-2"}),
         vary("orderKey", &Input::orderKey, OrderKey{"P~x"}), vary("text", &Input::text, "u"),
         vary("textReadingJa", &Input::textReadingJa, "s")});
}

TEST(SubtaskTest, ReadingRequiresTheOtherFourKeys) {
    const auto complete = nlohmann::json::parse(
        R"({"completed":false,"id":"s-1","orderKey":"O~x","text":"t","textReadingJa":"r"})");
    // The reading is left out of this list because a missing one is read as absent.
    for (const char* key : {"completed", "id", "orderKey", "text"}) {
        SCOPED_TRACE(key);
        // A fresh copy for each round keeps exactly one key missing at a time.
        auto json = complete;
        json.erase(key);

        EXPECT_THROW(json.get<Subtask>(), nlohmann::json::exception);
        EXPECT_THROW(json.get<CreateSubtaskInput>(), nlohmann::json::exception);
    }
}

}  // namespace
}  // namespace quorla::domain
