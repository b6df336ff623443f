/*
 * Checks how an extracted candidate becomes an editable draft, and what counts as equal among
 * drafts, inputs, images and lists. Candidates go through draftFromCandidate and the result is
 * compared as a whole, so those tests depend on the draft's equality, which a separate test checks
 * field by field. The last test fixes the raw strings and the order of the extraction modes.
 */
#include "AppLogic/AIExtraction/AIExtractionDraft.h"

#include <gtest/gtest.h>

#include "AppLogic/AIExtraction/AIExtractionImage.h"
#include "AppLogic/AIExtraction/AIExtractionList.h"
#include "AppLogic/AIExtraction/AIExtractionMode.h"
#include "Domain/Time/Instant.h"
#include "RPCContract/AI/AIExtractionInput.h"

namespace quorla::app_logic {
namespace {

// The instant is 2024-01-02T00:00:00Z, which is 09:00 on the same day in Tokyo.
domain::Due tokyoDue() {
    return domain::ScheduledDue{domain::Instant{1704153600, 0}, domain::IanaTimeZone{"Asia/Tokyo"}};
}

TEST(AIExtractionDraftTest, DraftOfACandidateCopiesItAndIsSelectedWithoutAssignees) {
    const rpc_contract::AIExtractedCandidate candidate{
        .title = "Pay rent",
        .memo = std::nullopt,
        .dueText = std::nullopt,
        .due = tokyoDue(),
        .subtasks = {"open bank app", "transfer"},
    };

    // The second argument becomes the draft's id.
    const AIExtractionDraft draft = draftFromCandidate(candidate, 2);

    // A missing memo turns into an empty string, while a missing due text stays absent. The draft
    // starts selected, and its assignees start empty because a candidate names none here.
    EXPECT_EQ(draft, (AIExtractionDraft{.id = 2,
                                        .title = "Pay rent",
                                        .memo = "",
                                        .dueText = std::nullopt,
                                        .due = tokyoDue(),
                                        .selected = true,
                                        .assigneeUserIds = {},
                                        .subtasks = {"open bank app", "transfer"}}));
}

TEST(AIExtractionDraftTest, DraftKeepsAPresentMemoAndDueText) {
    const rpc_contract::AIExtractedCandidate candidate{
        .title = "t", .memo = "note", .dueText = "", .due = {}, .subtasks = {}};

    // An empty due text must stay present: turning "" into no value would lose the difference
    // between the two.
    const AIExtractionDraft draft = draftFromCandidate(candidate, 0);

    EXPECT_EQ(draft.memo, "note");
    EXPECT_EQ(draft.dueText, std::optional<std::string>(""));
}

TEST(AIExtractionDraftTest, EqualityCountsEveryField) {
    const AIExtractionDraft base{.id = 1,
                                 .title = "t",
                                 .memo = "m",
                                 .dueText = "tomorrow",
                                 .due = tokyoDue(),
                                 .selected = true,
                                 .assigneeUserIds = {domain::UserId{"a"}, domain::UserId{"b"}},
                                 .subtasks = {"s"}};
    // Each entry alters one field of the draft it is given. A field added to the draft needs an
    // entry here, or equality could ignore it unnoticed.
    const std::vector<void (*)(AIExtractionDraft&)> changes = {
        [](AIExtractionDraft& d) { d.id = 2; },
        [](AIExtractionDraft& d) { d.title = "u"; },
        [](AIExtractionDraft& d) { d.memo = ""; },
        [](AIExtractionDraft& d) { d.dueText.reset(); },
        [](AIExtractionDraft& d) { d.due = domain::NoDue{}; },
        [](AIExtractionDraft& d) { d.selected = false; },
        [](AIExtractionDraft& d) {
            // The same two assignees in reverse order, so the list is compared as a sequence and
            // not as a set.
            d.assigneeUserIds = {domain::UserId{"b"}, domain::UserId{"a"}};
        },
        [](AIExtractionDraft& d) { d.subtasks.clear(); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // A fresh copy each round keeps the changes from adding up, so a failure points to the one
        // field whose index is printed.
        AIExtractionDraft changed = base;
        changes[i](changed);

        EXPECT_NE(changed, base) << "change " << i;
    }
}

TEST(AIExtractionDraftTest, InputsImagesAndListsCompareByEveryPart) {
    using rpc_contract::AIExtractionImages;
    using rpc_contract::AIExtractionImageSource;
    const rpc_contract::AIExtractionInput photos =
        AIExtractionImages{{"a", "b"}, AIExtractionImageSource::photo};

    EXPECT_EQ(photos, rpc_contract::AIExtractionInput(
                          AIExtractionImages{{"a", "b"}, AIExtractionImageSource::photo}));
    EXPECT_NE(photos, rpc_contract::AIExtractionInput(
                          AIExtractionImages{{"a", "b"}, AIExtractionImageSource::file}));
    EXPECT_NE(photos, rpc_contract::AIExtractionInput(
                          AIExtractionImages{{"b", "a"}, AIExtractionImageSource::photo}));
    // Both inputs are empty, yet an empty text and an empty set of images differ because the kind
    // of input counts as well.
    EXPECT_NE(rpc_contract::AIExtractionInput(rpc_contract::AIExtractionText{""}),
              rpc_contract::AIExtractionInput(AIExtractionImages{}));
    EXPECT_NE((AIExtractionImage{0, "a"}), (AIExtractionImage{0, "b"}));
    EXPECT_NE((AIExtractionImage{0, "a"}), (AIExtractionImage{1, "a"}));
    // The list id is the same on both sides, so the name alone has to make them unequal.
    EXPECT_NE((AIExtractionList{domain::ListId{"l"}, "A"}),
              (AIExtractionList{domain::ListId{"l"}, "B"}));
}

TEST(AIExtractionModeTest, RawValuesAreExactAndOrdered) {
    // The order is part of the check: photo, text, file.
    EXPECT_EQ(kAllAIExtractionModes, (std::array{AIExtractionMode::photo, AIExtractionMode::text,
                                                 AIExtractionMode::file}));
    EXPECT_EQ(domain::toRawValue(AIExtractionMode::text), "text");
    EXPECT_EQ(domain::fromRawValue<AIExtractionMode>("file"), AIExtractionMode::file);
    // Matching is case-sensitive, and an unknown or empty string gives no value instead of a
    // default mode.
    EXPECT_EQ(domain::fromRawValue<AIExtractionMode>("Photo"), std::nullopt);
    EXPECT_EQ(domain::fromRawValue<AIExtractionMode>(""), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
