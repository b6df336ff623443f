// A due phrase typed into the running app's composer: suggested on a chip, taken out of the title
// when applied, given back when taken back, and the due of the task it creates.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Quorla/EndToEnd/EndToEndSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

const std::string kInput = "app-shell-task-list-create-title";
const std::string kChip = "app-shell-task-list-quick-due-chip";

// Seconds since 1970 of tomorrow at `hour`:00 in UTC, the day counted from now.
long long tomorrowAt(int hour) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return (now / 86400 + 1) * 86400 + hour * 3600LL;
}

// Whether the composer's input holds exactly `text`.
bool composerHolds(const ProbedProgram& program, const std::string& text) {
    const std::optional<ProbedItem> input = program.item(kInput);
    return input && input->text == text;
}

// Whether the chip shows the suggestion as it was `offered` (`same`), or the phrase applied.
bool chipSays(const ProbedProgram& program, const std::string& offered, bool same) {
    const std::optional<ProbedItem> chip = program.item(kChip);
    return chip && chip->visible && (chip->text == offered) == same;
}

TEST(DuePhraseTest, ATypedPhraseIsSuggestedAppliedTakenBackAndGivesTheNewTaskItsDue) {
    struct Case {
        const char* language;
        const char* typed;
        const char* title;
        int hour;
        // What the chip tells a screen reader it is, in the run's language.
        const char* suggestion;
        // Whether the run's region asks for analytics consent.
        bool asksConsent;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "Call the plumber tomorrow 5pm", "Call the plumber", 17,
         "Due date suggestion", false},
        {"de_DE.UTF-8", "Zahnarzt morgen um 15 Uhr", "Zahnarzt", 15, "Vorschlag für die Fälligkeit",
         true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.language);
        QuorlaProcess run({.throughRunScript = true,
                           .withoutNetwork = true,
                           .language = QString::fromLatin1(row.language),
                           .environment = {{"TZ", "UTC"}}});
        ProbedProgram& program = run.program();
        startPastConsentPrompt(program, row.asksConsent);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());

        ASSERT_TRUE(clickOnceReady(program, kInput)) << screenOf(program);
        ASSERT_TRUE(program.type(row.typed, kEndToEndStartTimeout));
        ASSERT_TRUE(program.waitForItem(kChip)) << screenOf(program);
        EXPECT_NE(program.item(kChip)->text.find(row.suggestion), std::string::npos)
            << program.item(kChip)->text;

        // Applied: the phrase leaves the title; taken back: the text is as typed; applied again.
        // Each click waits until the chip, too, says what the last one did: it is what the next
        // click acts on.
        const std::string offered = program.item(kChip)->text;
        ASSERT_TRUE(clickOnceReady(program, kChip));
        ASSERT_TRUE(program.waitUntil([&](const auto&) {
            return composerHolds(program, row.title) && chipSays(program, offered, false);
        })) << program.item(kInput)->text;
        ASSERT_TRUE(clickOnceReady(program, kChip));
        ASSERT_TRUE(program.waitUntil([&](const auto&) {
            return composerHolds(program, row.typed) && chipSays(program, offered, true);
        })) << program.item(kInput)->text;
        ASSERT_TRUE(clickOnceReady(program, kChip));
        ASSERT_TRUE(program.waitUntil([&](const auto&) {
            return composerHolds(program, row.title);
        })) << program.item(kInput)->text;

        const long long before = tomorrowAt(row.hour);
        ASSERT_TRUE(program.press("Return"));
        ASSERT_TRUE(program.waitUntil([&](const std::vector<ProbedItem>& items) {
            return showsRows(items, {row.title});
        })) << joined(rowTexts(program.items()));
        std::optional<long long> due;
        ASSERT_TRUE(program.waitUntil([&](const auto&) {
            due = countIn(run.dataHome(), std::string("SELECT due_at_seconds FROM tasks WHERE "
                                                      "title = '") +
                                              row.title + "'");
            return due.has_value();
        }));
        // Typed just before midnight, tomorrow may have moved on by a day since.
        EXPECT_TRUE(*due == before || *due == tomorrowAt(row.hour)) << *due << " " << before;
        EXPECT_EQ(program.terminate(), std::optional<int>(0))
            << program.errorOutput().toStdString();
    }
}

}  // namespace
}  // namespace quorla::app::testing
