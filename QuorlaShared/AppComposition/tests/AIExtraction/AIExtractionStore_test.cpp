/*
 * Checks the store's rules outside a running extraction: how many images each mode takes, when
 * extracting and adding are allowed, and which changes are signalled. The harness stands in for
 * the surroundings: tests change its allowances, lists and clock directly, then ask the same store
 * again to show that it reads them on each use. Draft tests begin in the candidates phase with
 * drafts 1 and 3 of five selected, and edit the list through a copy that is written back whole.
 */
#include "AppComposition/AIExtraction/AIExtractionStore.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/testing/AIExtractionStoreHarness.h"

namespace quorla::app_composition {
namespace {

using app_logic::AIExtractionDraft;
using app_logic::AIExtractionFailure;
using app_logic::AIExtractionImage;
using app_logic::AIExtractionMode;
using Phase = AIExtractionStore::Phase;

// The index in each name lets a test tell which of the offered images were kept, and the prefix
// tells separate batches apart.
std::vector<std::string> buffers(std::size_t count, const std::string& prefix = "jpeg-") {
    std::vector<std::string> result;
    for (std::size_t index = 0; index < count; ++index) {
        result.push_back(prefix + std::to_string(index));
    }
    return result;
}

std::vector<std::int64_t> imageIDs(const std::vector<AIExtractionImage>& images) {
    std::vector<std::int64_t> ids;
    for (const auto& image : images) {
        ids.push_back(image.id);
    }
    return ids;
}

// Repeating a multi-byte character yields texts whose byte count and scalar count differ, which is
// how the limit tests tell the two apart.
std::string repeated(const std::string& text, std::size_t count) {
    std::string result;
    for (std::size_t index = 0; index < count; ++index) {
        result += text;
    }
    return result;
}

class AIExtractionStoreTest : public ::testing::Test {
protected:
    testing::AIExtractionStoreHarness harness_;
};

// Three images are already held, leaving room for seven. Of twelve offered, the first seven are
// kept and five left out, and the result true says that something was left out.
TEST_F(AIExtractionStoreTest, AppendedImagesFillTheModesRoomAndSayWhatWasLeftOut) {
    struct Case {
        const char* name;
        std::size_t offered;
        std::vector<std::int64_t> ids;
        bool leftOut;
    };
    const std::vector<Case> cases = {
        {"more than the room", 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
        {"exactly the room", 7, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {"less than the room", 2, {0, 1, 2, 3, 4}, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto store = harness_.makeStore();
        // The three old images take IDs 0 to 2, so the new ones start at ID 3 and position 3.
        ASSERT_FALSE(store->appendImages(buffers(3, "old-")));
        QSignalSpy photos(store.get(), &AIExtractionStore::photoImagesChanged);

        EXPECT_EQ(store->appendImages(buffers(testCase.offered)), testCase.leftOut);

        EXPECT_EQ(imageIDs(store->photoImages()), testCase.ids);
        EXPECT_EQ(store->photoImages().at(3).jpeg, "jpeg-0");
        // Three old images and zero-based names make the last index the total less 4: ten held
        // ends with jpeg-6, five held with jpeg-1.
        EXPECT_EQ(store->photoImages().back().jpeg,
                  "jpeg-" + std::to_string(testCase.ids.size() - 4));
        // One signal for the whole batch, not one per image.
        EXPECT_EQ(photos.count(), 1);
        EXPECT_TRUE(store->fileImages().empty());
    }
}

// The change signal follows the call, not the content: it fires although the list stays the same,
// and the result true reports the image that found no room.
TEST_F(AIExtractionStoreTest, AFullListTakesNothingYetCountsAsChanged) {
    const auto store = harness_.makeStore();
    ASSERT_FALSE(store->appendImages(buffers(10)));
    EXPECT_EQ(store->imageSelectionLimit(), 0U);
    QSignalSpy photos(store.get(), &AIExtractionStore::photoImagesChanged);

    EXPECT_TRUE(store->appendImages(buffers(1, "late-")));

    EXPECT_EQ(store->photoImages().size(), 10U);
    EXPECT_EQ(photos.count(), 1);
}

// Ten photos do not use up the room for files. Both lists draw IDs from one counter, so the first
// file gets 10, and an ID names one image across both lists.
TEST_F(AIExtractionStoreTest, PhotoAndFileImagesHaveTheirOwnRoomAndShareTheNumbering) {
    const auto store = harness_.makeStore();
    ASSERT_FALSE(store->appendImages(buffers(10)));

    EXPECT_EQ(store->imageSelectionLimit(AIExtractionMode::file), 10U);
    EXPECT_FALSE(store->appendImages(buffers(10, "page-"), AIExtractionMode::file));

    EXPECT_EQ(store->fileImages().size(), 10U);
    EXPECT_EQ(store->fileImages().front().id, 10);
    store->setMode(AIExtractionMode::file);
    EXPECT_EQ(store->images(), store->fileImages());
    store->setMode(AIExtractionMode::text);
    // The text mode has no image list of its own, so it shows none and has no room, although
    // twenty images are held.
    EXPECT_TRUE(store->images().empty());
    EXPECT_EQ(store->imageSelectionLimit(), 0U);
}

// The room is the smaller of ten and the remaining allowance, less the images held, and never
// below zero. With 2 held, 12 remaining gives 10 - 2 = 8 and 5 gives 3, while 1 would give -1 and
// is raised to 0.
TEST_F(AIExtractionStoreTest, TheRoomIsBoundByEachModesRemainingAllowanceReadAtEachUse) {
    struct Case {
        const char* name;
        std::int64_t remaining;
        std::size_t room;
    };
    // With 2 photos held.
    const std::vector<Case> cases = {
        {"more than ten left", 12, 8}, {"five left", 5, 3}, {"as many as held", 2, 0},
        {"fewer than held", 1, 0},     {"none left", 0, 0}, {"a negative count", -3, 0},
    };
    const auto store = harness_.makeStore();
    ASSERT_FALSE(store->appendImages(buffers(2)));
    harness_.remaining[AIExtractionMode::file] = 4;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        harness_.remaining[AIExtractionMode::photo] = testCase.remaining;

        // The allowance itself is passed on unchanged, even when negative. Only the room is kept
        // at zero or above.
        EXPECT_EQ(store->remaining(), testCase.remaining);
        EXPECT_EQ(store->imageSelectionLimit(), testCase.room);
        // No files are held, so their whole allowance of 4 is room, whatever happens to the
        // photos.
        EXPECT_EQ(store->imageSelectionLimit(AIExtractionMode::file), 4U);
    }

    harness_.remaining[AIExtractionMode::photo] = 5;
    // Two held out of an allowance of 5 leaves room for three, so one of the four is left out and
    // the list ends at five.
    EXPECT_TRUE(store->appendImages(buffers(4, "more-")));
    EXPECT_EQ(store->photoImages().size(), 5U);
    store->setMode(AIExtractionMode::text);
    harness_.remaining[AIExtractionMode::text] = 3;
    EXPECT_EQ(store->remaining(), 3);
    EXPECT_EQ(store->remaining(AIExtractionMode::photo), 5);
}

// The reset is the first UTC month start strictly after the current time. One second before
// February it is 1 February; at exactly that instant it has moved on to 1 March.
TEST_F(AIExtractionStoreTest, TheMonthlyResetFollowsTheClock) {
    const auto store = harness_.makeStore();
    // 2025-01-31T23:59:59Z, then a second later.
    harness_.clock->setNowMilliseconds(1738367999000);
    EXPECT_EQ(store->monthlyResetAt(), 1738368000000.0);

    harness_.clock->setNowMilliseconds(1738368000000);
    EXPECT_EQ(store->monthlyResetAt(), 1740787200000.0) << "2025-03-01T00:00:00Z";
}

// After the image with ID 2 is removed, the next one gets 3. Deriving the number from the list
// would give 2 again, and anything still holding the old ID would then point at a different image.
TEST_F(AIExtractionStoreTest, RemovedImageNumbersAreNotUsedAgain) {
    const auto store = harness_.makeStore();
    ASSERT_FALSE(store->appendImages(buffers(3)));
    store->removeImage(2);

    ASSERT_FALSE(store->appendImages(buffers(1, "new-")));

    EXPECT_EQ(imageIDs(store->photoImages()), (std::vector<std::int64_t>{0, 1, 3}));
}

// A refusal returns false although nothing was taken, so false does not mean that the images were
// stored. Unlike a full list, a refusal also sends no change signal.
TEST_F(AIExtractionStoreTest, ImagesAreRefusedInTheTextModeAndOutsideTheInputPhase) {
    const auto textStore = harness_.makeStore(AIExtractionMode::text);
    QSignalSpy photos(textStore.get(), &AIExtractionStore::photoImagesChanged);
    EXPECT_FALSE(textStore->appendImages(buffers(12)));
    // The refusal also applies when the text mode is passed explicitly.
    EXPECT_FALSE(textStore->appendImages(buffers(1), AIExtractionMode::text));
    EXPECT_TRUE(textStore->photoImages().empty());
    EXPECT_EQ(photos.count(), 0);

    const auto store = harness_.makeStore();
    harness_.showDrafts(*store, 1);
    ASSERT_EQ(store->phase(), Phase::candidates);
    QSignalSpy later(store.get(), &AIExtractionStore::photoImagesChanged);
    EXPECT_FALSE(store->appendImages(buffers(12)));
    EXPECT_TRUE(store->photoImages().empty());
    EXPECT_EQ(later.count(), 0);
}

// Which list is searched depends on the mode, not on where the ID is found. ID 2 belongs to a
// file, so in the text mode it matches nothing and the file stays.
TEST_F(AIExtractionStoreTest, RemovingInTheTextModeTakesFromThePhotosAndAlwaysCountsAsChanged) {
    const auto store = harness_.makeStore();
    ASSERT_FALSE(store->appendImages(buffers(2)));
    ASSERT_FALSE(store->appendImages(buffers(2, "page-"), AIExtractionMode::file));
    store->setMode(AIExtractionMode::text);
    QSignalSpy photos(store.get(), &AIExtractionStore::photoImagesChanged);
    QSignalSpy files(store.get(), &AIExtractionStore::fileImagesChanged);

    store->removeImage(0);
    store->removeImage(2);
    store->removeImage(99);

    EXPECT_EQ(imageIDs(store->photoImages()), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(imageIDs(store->fileImages()), (std::vector<std::int64_t>{2, 3}));
    // Three calls give three signals, though only the first removed anything.
    EXPECT_EQ(photos.count(), 3);
    EXPECT_EQ(files.count(), 0);
}

// The limit is 8000 Unicode scalars, counted over the text as typed, while the blank check ignores
// surrounding white space.
TEST_F(AIExtractionStoreTest, TextCanBeExtractedWhenNotBlankAndWithinTheLimit) {
    struct Case {
        const char* name;
        std::string text;
        bool expected;
    };
    // Two cases decide how the text is counted. 8000 two-byte characters are 16000 bytes yet pass,
    // so bytes are not counted. 7999 letters plus two line breaks make 8001 and fail, though
    // trimming would leave 7999.
    const std::vector<Case> cases = {
        {"empty", "", false},
        {"white space and line breaks only", " \t\n\u2028\u0085 ", false},
        {"a word", "  milk ", true},
        {"8000 scalars of two bytes", repeated("\u00E9", 8000), true},
        {"8001 scalars", repeated("a", 8001), false},
        {"counted before trimming", repeated("a", 7999) + "\n\n", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto store = harness_.makeStore(AIExtractionMode::text);
        store->setText(testCase.text);
        EXPECT_EQ(store->canExtractText(), testCase.expected);
    }
}

// Both checks hold at once before the drafts are shown: canExtractText looks at the text and the
// phase, not at the mode, which is photo here.
TEST_F(AIExtractionStoreTest, ExtractionNeedsTheInputPhase) {
    const auto store = harness_.makeStore();
    store->setText("milk");
    ASSERT_FALSE(store->appendImages(buffers(1)));
    EXPECT_TRUE(store->canExtractText());
    EXPECT_TRUE(store->canExtractImages());

    harness_.showDrafts(*store, 1);

    EXPECT_FALSE(store->canExtractText());
    EXPECT_FALSE(store->canExtractImages());
}

// Writing the value already held reaches neither the callback nor the signal. Without that, a
// screen binding that writes its value back would trigger needless saves or loops.
TEST_F(AIExtractionStoreTest, ChangeCallbacksRunOnlyForARealChange) {
    const auto store = harness_.makeStore(AIExtractionMode::photo, false);
    QSignalSpy modes(store.get(), &AIExtractionStore::modeChanged);
    QSignalSpy adds(store.get(), &AIExtractionStore::addsWithoutConfirmationChanged);

    store->setMode(AIExtractionMode::photo);
    store->setAddsWithoutConfirmation(false);
    EXPECT_TRUE(harness_.modeChanges.empty());
    EXPECT_TRUE(harness_.addsChanges.empty());

    // Each new value is written twice, and only the first write may count.
    store->setMode(AIExtractionMode::file);
    store->setAddsWithoutConfirmation(true);
    store->setMode(AIExtractionMode::file);
    store->setAddsWithoutConfirmation(true);

    EXPECT_EQ(harness_.modeChanges, std::vector<AIExtractionMode>{AIExtractionMode::file});
    EXPECT_EQ(harness_.addsChanges, std::vector<bool>{true});
    EXPECT_EQ(modes.count(), 1);
    EXPECT_EQ(adds.count(), 1);
}

// The screen sets the mode as a string property. The second write, "File", leaves the mode as it
// was and runs no callback.
TEST_F(AIExtractionStoreTest, TheScreenWritesTheModeByItsRawValue) {
    const auto store = harness_.makeStore();

    EXPECT_TRUE(store->setProperty("mode", QStringLiteral("file")));
    // setProperty returns true when the property exists and the value's type fits, so its result
    // does not say whether the mode changed.
    EXPECT_TRUE(store->setProperty("mode", QStringLiteral("File")));

    EXPECT_EQ(store->mode(), AIExtractionMode::file);
    EXPECT_EQ(store->property("mode").toString(), QStringLiteral("file"));
    EXPECT_EQ(harness_.modeChanges, std::vector<AIExtractionMode>{AIExtractionMode::file});
}

// The failure value is the same both times, so failureChanged fires once. The revision goes from 0
// to 2, which lets a screen notice that the same failure happened again.
TEST_F(AIExtractionStoreTest, EqualFailuresRaiseTheRevisionEachTime) {
    const auto store = harness_.makeStore();
    QSignalSpy failures(store.get(), &AIExtractionStore::failureChanged);
    QSignalSpy revisions(store.get(), &AIExtractionStore::failureRevisionChanged);

    store->report(AIExtractionFailure(AIExtractionFailure::Rejected{"Too blurry"}));
    store->report(AIExtractionFailure(AIExtractionFailure::Rejected{"Too blurry"}));

    EXPECT_EQ(store->failure(), AIExtractionFailure(AIExtractionFailure::Rejected{"Too blurry"}));
    EXPECT_EQ(store->failureRevision(), 2);
    EXPECT_EQ(failures.count(), 1);
    EXPECT_EQ(revisions.count(), 2);
    EXPECT_EQ(store->property("failureCase").toString(), QStringLiteral("rejected"));
    EXPECT_EQ(store->property("failureMessage").toString(), QStringLiteral("Too blurry"));
}

// Five drafts "Task 0" to "Task 4" with 1 and 3 selected, the others not, in the candidates phase.
class AIExtractionStoreDraftsTest : public AIExtractionStoreTest {
protected:
    void SetUp() override {
        harness_.showDrafts(*store_, 5);
        ASSERT_EQ(store_->phase(), Phase::candidates);
        // Of the IDs 0 to 4, the odd ones are 1 and 3. Even drafts are explicitly deselected,
        // whatever state showDrafts left them in.
        editDrafts([](AIExtractionDraft& draft) { draft.selected = draft.id % 2 == 1; });
    }

    // Applies the edit to a copy of each draft and stores the list once, so a test sees one
    // replacement of the list rather than a series of partial ones.
    void editDrafts(const std::function<void(AIExtractionDraft&)>& edit) {
        auto drafts = store_->candidates();
        for (auto& draft : drafts) {
            edit(draft);
        }
        store_->setCandidates(std::move(drafts));
    }

    // Built from the base class's harness_, which already exists at this point and outlives this
    // pointer.
    std::shared_ptr<AIExtractionStore> store_ = harness_.makeStore();
};

// One invalid selected draft blocks adding as a whole, even though draft 1 is valid. The limits
// are 200 scalars for a title, 10000 for a memo and 100 subtasks, each tested at the limit and one
// past it.
TEST_F(AIExtractionStoreDraftsTest, AddingNeedsTheDestinationAndValidSelectedDrafts) {
    struct Case {
        const char* name;
        std::function<void(AIExtractionDraft&)> fault;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"no fault", [](AIExtractionDraft&) {}, true},
        {"a blank title", [](AIExtractionDraft& draft) { draft.title = " \n\u3000"; }, false},
        {"200 title scalars",
         [](AIExtractionDraft& draft) { draft.title = repeated("\u00E9", 200); }, true},
        {"201 title scalars",
         [](AIExtractionDraft& draft) { draft.title = repeated("\u00E9", 201); }, false},
        {"a 10000-scalar memo", [](AIExtractionDraft& draft) { draft.memo = repeated("m", 10000); },
         true},
        {"a 10001-scalar memo", [](AIExtractionDraft& draft) { draft.memo = repeated("m", 10001); },
         false},
        {"100 subtasks", [](AIExtractionDraft& draft) { draft.subtasks.assign(100, "step"); },
         true},
        {"101 subtasks", [](AIExtractionDraft& draft) { draft.subtasks.assign(101, "step"); },
         false},
        {"a subtask of U+FEFF only",
         [](AIExtractionDraft& draft) {
             // One blank subtask is enough, despite the valid one beside it. U+FEFF is not white
             // space by Unicode's own property, yet the store treats it as blank.
             draft.subtasks = {"step", "\uFEFF"};
         },
         false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        editDrafts([&](AIExtractionDraft& draft) {
            // Rebuilds each draft as a valid one, keeping just its ID and selection, so a fault
            // from the previous case or from the first half of this one cannot linger.
            draft = app_logic::AIExtractionDraft{
                .id = draft.id, .title = "Task", .selected = draft.selected};
            if (draft.id == 3) {
                testCase.fault(draft);
            }
        });
        EXPECT_EQ(store_->canAdd(), testCase.expected);

        // The same fault in an unselected draft does not matter.
        editDrafts([&](AIExtractionDraft& draft) {
            draft = app_logic::AIExtractionDraft{
                .id = draft.id, .title = "Task", .selected = draft.selected};
            if (draft.id == 2) {
                testCase.fault(draft);
            }
        });
        EXPECT_TRUE(store_->canAdd());
    }
}

// The destination must be among the lists at the time of asking. The store is not told when a list
// disappears, yet the next canAdd already says no.
TEST_F(AIExtractionStoreDraftsTest, AddingNeedsASelectionAndTheDestinationAmongTheLists) {
    EXPECT_EQ(store_->selectedCount(), 2U);
    ASSERT_TRUE(store_->canAdd());

    store_->setDestinationID(domain::ListId{"gone"});
    EXPECT_FALSE(store_->canAdd());
    store_->setDestinationID(domain::ListId{"work"});
    EXPECT_TRUE(store_->canAdd());
    // Removes work, the destination just chosen.
    harness_.lists.pop_back();
    EXPECT_FALSE(store_->canAdd());

    // Inbox is still present, so the refusal that follows can only come from the missing
    // selection.
    store_->setDestinationID(domain::ListId{"inbox"});
    editDrafts([](AIExtractionDraft& draft) { draft.selected = false; });
    EXPECT_EQ(store_->selectedCount(), 0U);
    EXPECT_FALSE(store_->canAdd());
}

TEST_F(AIExtractionStoreDraftsTest, AssigneeTasksAreTheSelectedDraftsByDecimalID) {
    editDrafts([](AIExtractionDraft& draft) {
        // Turns IDs 1 and 3 into 2 and 5 and moves the others to 10, 12 and 14, clear of both. IDs
        // now differ from positions, so a task numbered by position would be caught.
        draft.id = draft.id == 1 ? 2 : draft.id == 3 ? 5 : draft.id + 10;
        if (draft.id == 5) {
            draft.assigneeUserIds = {domain::UserId{"u1"}};
        }
    });

    // Tasks come in the order of the drafts, with the ID written as a decimal string. A draft
    // without assignees gives an empty list.
    const auto tasks = store_->assigneeTasks();

    ASSERT_EQ(tasks.size(), 2U);
    EXPECT_EQ(tasks[0], (app_logic::BatchAssigneeSelectionTask{
                            .id = "2", .title = "Task 1", .assigneeUserIds = {}}));
    EXPECT_EQ(tasks[1],
              (app_logic::BatchAssigneeSelectionTask{
                  .id = "5", .title = "Task 3", .assigneeUserIds = {domain::UserId{"u1"}}}));
}

TEST_F(AIExtractionStoreDraftsTest, AssigneesGoToTheFirstDraftWithTheTaskID) {
    // Two drafts share the id 3; the unselected draft 4 takes results too.
    editDrafts([](AIExtractionDraft& draft) { draft.id = draft.id == 1 ? 3 : draft.id; });
    QSignalSpy candidates(store_.get(), &AIExtractionStore::candidatesChanged);

    // A result that matches no draft changes nothing and sends no signal.
    store_->applyAssignees({{.taskID = "missing", .assigneeUserIds = {domain::UserId{"u9"}}}});
    EXPECT_EQ(candidates.count(), 0);

    // IDs are compared as text: "04" is not the decimal form of 4, so u2 is dropped and the draft
    // takes u3 and u4 from the entry for "4".
    store_->applyAssignees({
        {.taskID = "3", .assigneeUserIds = {domain::UserId{"u1"}}},
        {.taskID = "04", .assigneeUserIds = {domain::UserId{"u2"}}},
        {.taskID = "4", .assigneeUserIds = {domain::UserId{"u3"}, domain::UserId{"u4"}}},
    });

    const auto& drafts = store_->candidates();
    EXPECT_EQ(drafts[1].assigneeUserIds, std::vector<domain::UserId>{domain::UserId{"u1"}});
    // The second draft with ID 3 gets nothing, because the search stops at the first match.
    EXPECT_TRUE(drafts[3].assigneeUserIds.empty());
    EXPECT_EQ(drafts[4].assigneeUserIds,
              (std::vector<domain::UserId>{domain::UserId{"u3"}, domain::UserId{"u4"}}));
    // Two drafts changed, but the results are applied as one batch with one signal.
    EXPECT_EQ(candidates.count(), 1);
}

}  // namespace
}  // namespace quorla::app_composition
