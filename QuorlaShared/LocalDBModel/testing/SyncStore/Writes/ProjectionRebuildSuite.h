// How a sync store rebuilds the projection from its stored documents, as a suite over a store
// factory: a test file includes it once and instantiates it with its store.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncRepository.h"
#include "LocalDBModel/SyncStore/Writes/ProjectionRebuildPage.h"
#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "LocalDBModel/testing/SyncStore/SyncDocumentBuilders.h"
#include "LocalDBModel/testing/SyncStore/SyncStoreSuite.h"
#include "LocalDBModel/testing/SyncStore/WriterFirstDriver.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::local_db::testing::projection_rebuild {

// Seeds a store with raw task documents, runs the repository's rebuild over them and compares the
// rows, reports and transaction counts that result. The builders fill a SyncStoreState,
// store_->setState puts it in place, a rebuild call walks the documents page by page in path
// order, and store_->state() gives the outcome back. The tests share store_, repository_ and
// driver_ through SyncStoreSuite, so a state must be set before the rebuild and read after it. Two
// tests first rebuild from documents alone and take that outcome as the one to reach again from
// altered rows.
inline domain::Task numberedTask(const std::string& id) {
    domain::Task task = domain::testing::minimalTask();
    task.id = domain::TaskId{id};
    return task;
}

// `count` stored task documents whose ids sort as their numbers.
inline SyncStoreState storedTasks(int count) {
    SyncStoreState state;
    for (int index = 0; index < count; ++index) {
        // Zeros pad the number to three digits, so 7 gives "t007" and 42 gives "t042"; unpadded,
        // "t10" would sort before "t9". The count may be at most 1000: for index 1000 the unsigned
        // 3 - 4 wraps to a huge length and the string constructor throws.
        const std::string id =
            "t" + std::string(3 - std::to_string(index).size(), '0') + std::to_string(index);
        const LocalRawDocumentRecord record =
            rawDocumentRecord(testing::taskRawDocument(numberedTask(id), 1));
        // The key repeats the record's own path, and the tests look documents up by it. emplace
        // keeps the earlier record if a path comes twice, which distinct numbers rule out.
        state.rawDocuments.emplace(record.documentPath.value, record);
    }
    return state;
}

// Adds nothing to its base, but gives these tests a suite name of their own, which the including
// file names when it instantiates them.
class ProjectionRebuildSuite : public SyncStoreSuite {};

TEST_P(ProjectionRebuildSuite, RebuildsInPagesOfAHundredCountingUnreadableRows) {
    // 248 readable documents and two damaged ones make 250 rows, that is pages of 100, 100 and 50.
    SyncStoreState state = storedTasks(248);
    // In byte order both paths fall between t099 and t100. The first page is therefore t000 to
    // t099, the second opens with the two damaged rows and runs to t197, and the third holds t198
    // to t247. A rebuild that went on from the last readable path alone, or counted readable rows
    // only, would get its page borders wrong here.
    const std::vector<std::string> damaged{"workspaces/w-1/tasks/t0995",
                                           "workspaces/w-1/tasks/t0996"};
    state.unreadableRawDocuments.insert(damaged.begin(), damaged.end());
    store_->setState(state);

    const auto result = repository_.rebuildProjections(&testing::rebuildConversionOf);

    // The count covers the rows walked over, not the tasks written: 248 + 2.
    EXPECT_EQ(result, (LocalProjectionRebuildResult{.processedDocumentCount = 250}));
    // One commit for each page, so a long rebuild does not hold a single transaction throughout.
    EXPECT_EQ(driver_->committedTransactionCount(), 3);
    const SyncStoreState after = store_->state();
    EXPECT_EQ(after.tasks.size(), 248U);
    // A damaged row is reported but leaves no sync failure behind, and the row itself stays stored
    // as it was.
    EXPECT_TRUE(after.syncFailures.empty());
    EXPECT_EQ(after.unreadableRawDocuments, state.unreadableRawDocuments);
    std::vector<std::string> reported;
    for (const LocalUnreadableRow& row : store_->unreadableRows()) {
        EXPECT_EQ(row.table, "firestore_raw_documents");
        reported.push_back(row.key);
    }
    // The order matters in this comparison: the reports come in path order, once for each damaged
    // row.
    EXPECT_EQ(reported, (std::vector<std::string>{"document_path '" + damaged[0] + "'",
                                                  "document_path '" + damaged[1] + "'"}));
}

// A page's documents share their reads of the ledgers and the outbox in its transaction, which a
// store may skip once it finds them empty: rows there for the page's later documents must still
// be taken, and each document's rows go to that document alone.
TEST_P(ProjectionRebuildSuite, EveryDocumentOfAPageTakesItsOwnLedgerRowsAndPendingChanges) {
    SyncStoreState state;
    std::vector<domain::Task> tasks;
    for (const char* id : {"t-a", "t-b", "t-c", "t-d"}) {
        // The copies differ in the task id alone, so their subtasks carry the same ids in each
        // task. Child rows must be told apart by task and own id together.
        domain::Task task = domain::testing::fullTask();
        task.id = domain::TaskId{id};
        const LocalRawDocumentRecord record = rawDocumentRecord(testing::taskRawDocument(task, 1));
        state.rawDocuments.emplace(record.documentPath.value, record);
        tasks.push_back(std::move(task));
    }
    // The rows go to the third and fourth documents, while t-a and t-b have none. A store that
    // took the first empty answer as valid for the whole page would miss them.
    const std::string deletedPath = testing::taskDocumentPathOf(tasks[2]);
    const std::string movedPath = testing::taskDocumentPathOf(tasks[3]);
    // The raw document of t-c is still stored as active, yet the confirmed deletion outweighs it:
    // the rebuild must make neither a task row nor subtask rows for it.
    state.confirmedDeletions[deletedPath] =
        LocalConfirmedDeletionRecord{.documentPath = deletedPath,
                                     .entityKind = LocalSyncEntityKind::task,
                                     .workspaceId = "w-1",
                                     .mutationSequence = 0};
    // The confirmed placement replaces the list and order key found in the document of t-d, but
    // not its other fields.
    state.confirmedPlacements[movedPath] = {.documentPath = movedPath,
                                            .entityKind = LocalSyncEntityKind::task,
                                            .workspaceId = "w-1",
                                            .listId = domain::CanonicalText{"l-9"},
                                            .orderKey = "Z",
                                            .placementRevision = 5,
                                            .mutationSequence = 3};
    // The pending rename touches the title, the placement above touches list and order key. As
    // they meet in different columns of t-d, the checks below show whether each of the two was
    // applied.
    const sync::TaskMutationCommand rename{
        sync::UpdateTaskContentCommand{.note = domain::TaskNote{"note"},
                                       .readingLanguageHint = sync::ReadingLanguageHint::none,
                                       .title = domain::TaskTitle{"Buy oat milk"}}};
    state.taskOutbox = {
        testing::taskOutboxRow(sync::testing::taskMutation("op-1", "t-d", rename, "w-1"), 1)};
    store_->setState(state);

    const auto result = repository_.rebuildProjections(&testing::rebuildConversionOf);

    ASSERT_EQ(result, (LocalProjectionRebuildResult{.processedDocumentCount = 4}));
    // Four documents fit in one page, so they did share a single transaction, without which the
    // test would not reach the case it is about.
    EXPECT_EQ(driver_->committedTransactionCount(), 1);
    const SyncStoreState after = store_->state();
    std::vector<std::string> stored;
    for (const TaskProjectionRecord& row : after.tasks) {
        SCOPED_TRACE(row.id.value);
        stored.push_back(row.id.value);
        // Only t-d may differ from the fixture. For t-a and t-b the same three checks show that no
        // ledger row or pending change spilled over to them.
        const bool renamedAndMoved = row.id.value == "t-d";
        EXPECT_EQ(row.title.value, renamedAndMoved ? "Buy oat milk" : tasks[0].title.value);
        EXPECT_EQ(row.orderKey.value, renamedAndMoved ? "Z" : tasks[0].orderKey.value);
        EXPECT_EQ(row.listId.value, renamedAndMoved ? "l-9" : tasks[0].listId.value);
    }
    // The order in which a store returns its rows is not part of what is tested, so the ids are
    // sorted first.
    std::ranges::sort(stored);
    EXPECT_EQ(stored, (std::vector<std::string>{"t-a", "t-b", "t-d"}));
    // Three tasks remain, each with the full set of subtasks; the deleted t-c would make it four
    // sets.
    EXPECT_EQ(after.subtasks.size(), 3 * tasks[0].subtasks.size());
}

// The child rows of the state, each kind in the order of its task and own id, so that states
// whose rows were stored in other orders compare equal.
inline SyncStoreState sortedChildRows(SyncStoreState state) {
    // Takes the function that picks a row's own id and returns the comparison built on it.
    // std::pair copies both strings, so the keys stay valid although `id` returns a temporary.
    const auto byTaskThen = [](auto id) {
        return [id](const auto& left, const auto& right) {
            return std::pair(left.taskId.value, id(left).value) <
                   std::pair(right.taskId.value, id(right).value);
        };
    };
    std::ranges::sort(state.subtasks, byTaskThen([](const auto& row) { return row.id; }));
    std::ranges::sort(state.taskReminders, byTaskThen([](const auto& row) { return row.id; }));
    // An assignee row is told apart within its task by the user, so the user id takes the place of
    // an own id. Task rows are not sorted here; two states compared through this function must
    // already hold them in the same order.
    std::ranges::sort(state.taskAssignees, byTaskThen([](const auto& row) { return row.userId; }));
    return state;
}

// `count` stored documents of the full fixture task whose ids sort as their numbers.
inline SyncStoreState fullTaskDocuments(int count) {
    SyncStoreState documents;
    for (int index = 0; index < count; ++index) {
        domain::Task task = domain::testing::fullTask();
        // Padded as in storedTasks, and bound to the same limit of 1000 documents.
        task.id = domain::TaskId{"t" + std::string(3 - std::to_string(index).size(), '0') +
                                 std::to_string(index)};
        const LocalRawDocumentRecord record = rawDocumentRecord(testing::taskRawDocument(task, 1));
        documents.rawDocuments.emplace(record.documentPath.value, record);
    }
    return documents;
}

// A rebuild compares each stored task's child rows with those of its document, a store perhaps
// reading a page's at once: whatever changed in them, at either end of either page, the rows after
// the rebuild are those a rebuild from no rows makes.
TEST_P(ProjectionRebuildSuite, EveryTasksChildRowsEndAsARebuildFromNoneMakesThem) {
    // 150 documents make a full page, t000 to t099, and a partial one, t100 to t149.
    store_->setState(fullTaskDocuments(150));
    ASSERT_TRUE(repository_.rebuildProjections(&testing::rebuildConversionOf));
    const SyncStoreState fromNone = store_->state();
    // These two checks guard the cases below: without subtasks nothing could be removed, and with
    // fewer than two assignees to a task on average, reversing their order might change nothing.
    ASSERT_FALSE(fromNone.subtasks.empty());
    ASSERT_GE(fromNone.taskAssignees.size(), 2 * fromNone.tasks.size());
    // The first and last task of each of the two pages.
    const std::vector<std::string> changed{"t000", "t099", "t100", "t149"};
    // Works on any child row that has a taskId. It refers to `changed`, and the cases refer to it
    // in turn, so both must live until the loop is done.
    const auto isChanged = [&changed](const auto& row) {
        return std::ranges::find(changed, row.taskId.value) != changed.end();
    };
    // A real subtask row moved to a task that no document describes. The rebuild goes by documents
    // and never comes to this task, so it has to leave the row alone.
    SubtaskProjectionRecord orphan = fromNone.subtasks.front();
    orphan.taskId = "t-without-document";
    // `change` turns the outcome of a clean rebuild into the stale state to start from.
    struct Case {
        const char* name;
        std::function<void(SyncStoreState&)> change;
        // Rows the rebuild leaves in place beside the rebuilt ones.
        std::vector<SubtaskProjectionRecord> kept;
    };
    const std::vector<Case> cases = {
        {"unchanged", [](SyncStoreState&) {}, {}},
        {"a subtask added",
         [&](SyncStoreState& state) {
             for (const std::string& taskId : changed) {
                 // Any subtask will do as a pattern, since the new id is what matters: no document
                 // has "s-added", so the rebuild must delete the row again.
                 SubtaskProjectionRecord added = state.subtasks.front();
                 added.taskId = taskId;
                 added.id = "s-added";
                 state.subtasks.push_back(added);
             }
         },
         {}},
        {"the subtasks removed",
         [&](SyncStoreState& state) { std::erase_if(state.subtasks, isChanged); },
         {}},
        {"the assignees stored in the other order",
         [&](SyncStoreState& state) {
             std::vector<TaskAssigneeProjectionRecord> moved;
             for (const TaskAssigneeProjectionRecord& row : state.taskAssignees) {
                 if (isChanged(row)) {
                     // Inserting at the front reverses the rows, so A, B becomes B, A, and they
                     // then go to the end of the table. The rows are the same set as before, which
                     // a comparison by position would take for a difference.
                     moved.insert(moved.begin(), row);
                 }
             }
             std::erase_if(state.taskAssignees, isChanged);
             state.taskAssignees.insert(state.taskAssignees.end(), moved.begin(), moved.end());
         },
         {}},
        {"a reminder changed",
         [&](SyncStoreState& state) {
             for (TaskReminderProjectionRecord& row : state.taskReminders) {
                 if (isChanged(row)) {
                     row.offsetSecondsBeforeDue += 1;
                 }
             }
         },
         {}},
        {"subtasks of another projection version",
         [&](SyncStoreState& state) {
             for (SubtaskProjectionRecord& row : state.subtasks) {
                 if (isChanged(row)) {
                     // The content still equals the document's; the version alone must be enough
                     // to have the row written again.
                     row.projectionVersion = 0;
                 }
             }
         },
         {}},
        {"a subtask's folded text changed",
         [&](SyncStoreState& state) {
             for (SubtaskProjectionRecord& row : state.subtasks) {
                 if (isChanged(row)) {
                     // The added word serves as a marker that the search after the rebuild looks
                     // for. A text that kept it would make the task turn up there.
                     row.textNormalized = row.textNormalized.value + " qzqz";
                 }
             }
         },
         {}},
        {"a subtask of a task without a document",
         [&](SyncStoreState& state) { state.subtasks.push_back(orphan); },
         {orphan}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case starts from the clean outcome, so that no case builds on what an earlier one
        // left.
        SyncStoreState stale = fromNone;
        each.change(stale);
        store_->setState(stale);

        ASSERT_TRUE(repository_.rebuildProjections(&testing::rebuildConversionOf));

        SyncStoreState expected = fromNone;
        expected.subtasks.insert(expected.subtasks.end(), each.kept.begin(), each.kept.end());
        // This compares the whole state, documents and task rows included, and not just the child
        // rows that were sorted.
        EXPECT_EQ(sortedChildRows(store_->state()), sortedChildRows(expected));
        // Equal rows do not by themselves show what the search finds, so the search is asked too.
        // It must not know the marker word in any of the cases.
        EXPECT_TRUE(
            driver_
                ->readTaskSearchMatches(domain::WorkspaceId{fromNone.tasks.at(0).workspaceId.value},
                                        "qzqz", std::nullopt)
                .empty());
    }
}

// A stored value one greater, or one longer, than `value`; a value for none.
inline void changeStored(std::int64_t& value) {
    ++value;
}
inline void changeStored(std::optional<std::int64_t>& value) {
    // A stored 3 becomes 4. An empty column becomes 7, so that columns the fixture leaves unset
    // are changed as well.
    value = value ? *value + 1 : 7;
}
inline void changeStored(domain::CanonicalText& value) {
    value = value.value + " qzqz";
}
inline void changeStored(std::optional<domain::CanonicalText>& value) {
    // Text gets the marker appended and an empty column becomes the marker itself; either way the
    // search can be asked for it afterwards.
    value = value ? value->value + " qzqz" : "qzqz";
}

inline std::vector<TaskProjectionRecord> tasksByKey(std::vector<TaskProjectionRecord> tasks) {
    // Stores may return the rows in any order, and a rewritten row may move. Workspace and id
    // together identify a row, so sorting by them makes two lists comparable.
    std::ranges::sort(tasks, {}, [](const TaskProjectionRecord& row) {
        return std::pair(row.workspaceId.value, row.id.value);
    });
    return tasks;
}

// A rebuild may leave a stored task row that equals its document's as it is: whichever column of
// it differs, at either end of either page, the rows and the search after the rebuild are those a
// rebuild from no rows makes.
TEST_P(ProjectionRebuildSuite, EveryTaskRowEndsAsARebuildFromNoneMakesIt) {
    store_->setState(fullTaskDocuments(150));
    ASSERT_TRUE(repository_.rebuildProjections(&testing::rebuildConversionOf));
    const SyncStoreState fromNone = store_->state();
    const domain::WorkspaceId workspaceId{fromNone.tasks.at(0).workspaceId.value};
    const std::string title = fromNone.tasks.at(0).titleNormalized.value;
    // The documents differ only in their ids, so one title finds all 150. This baseline has to
    // hold before the loop can use the same number as proof that no task fell out of the search.
    ASSERT_EQ(driver_->readTaskSearchMatches(workspaceId, title, std::nullopt).size(), 150U);
    using Change = std::function<void(TaskProjectionRecord&)>;
    // Turns a pointer to a member into a change of that column. The member's type picks the
    // changeStored overload, so a column of a new type needs an overload of its own.
    const auto column = [](auto field) -> Change {
        return [field](TaskProjectionRecord& row) { changeStored(row.*field); };
    };
    struct Case {
        const char* name;
        Change change;
    };
    // One entry for each column to be altered; id and workspaceId are absent, since they are the
    // key by which rows are matched. Nothing lists the record's fields by itself, so a new column
    // is covered only once it is entered here.
    const std::vector<Case> cases = {
        {"appearedAtNanoseconds", column(&TaskProjectionRecord::appearedAtNanoseconds)},
        {"appearedAtSeconds", column(&TaskProjectionRecord::appearedAtSeconds)},
        {"attachmentsJson", column(&TaskProjectionRecord::attachmentsJson)},
        {"completedAtNanoseconds", column(&TaskProjectionRecord::completedAtNanoseconds)},
        {"completedAtSeconds", column(&TaskProjectionRecord::completedAtSeconds)},
        {"pinnedAtNanoseconds", column(&TaskProjectionRecord::pinnedAtNanoseconds)},
        {"pinnedAtSeconds", column(&TaskProjectionRecord::pinnedAtSeconds)},
        {"createdByUserId", column(&TaskProjectionRecord::createdByUserId)},
        {"dueAtNanoseconds", column(&TaskProjectionRecord::dueAtNanoseconds)},
        {"dueAtSeconds", column(&TaskProjectionRecord::dueAtSeconds)},
        {"dueTimeZone", column(&TaskProjectionRecord::dueTimeZone)},
        {"listId", column(&TaskProjectionRecord::listId)},
        {"note", column(&TaskProjectionRecord::note)},
        {"noteNormalized", column(&TaskProjectionRecord::noteNormalized)},
        {"onboardingGuideKey", column(&TaskProjectionRecord::onboardingGuideKey)},
        {"onboardingGuideVersion", column(&TaskProjectionRecord::onboardingGuideVersion)},
        {"orderKey", column(&TaskProjectionRecord::orderKey)},
        {"projectionVersion", column(&TaskProjectionRecord::projectionVersion)},
        {"recurrenceDueJson", column(&TaskProjectionRecord::recurrenceDueJson)},
        {"recurrenceJson", column(&TaskProjectionRecord::recurrenceJson)},
        {"recurrenceEditedAtNanoseconds",
         column(&TaskProjectionRecord::recurrenceEditedAtNanoseconds)},
        {"recurrenceEditedAtSeconds", column(&TaskProjectionRecord::recurrenceEditedAtSeconds)},
        {"scheduleGeneration", column(&TaskProjectionRecord::scheduleGeneration)},
        {"status", column(&TaskProjectionRecord::status)},
        {"title", column(&TaskProjectionRecord::title)},
        {"titleNormalized", column(&TaskProjectionRecord::titleNormalized)},
        {"titleReadingJa", column(&TaskProjectionRecord::titleReadingJa)},
        {"titleReadingJaNormalized", column(&TaskProjectionRecord::titleReadingJaNormalized)},
    };
    // Both ends of both pages again, as in the test of the child rows.
    const std::vector<std::string> changed{"t000", "t099", "t100", "t149"};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SyncStoreState stale = fromNone;
        for (TaskProjectionRecord& row : stale.tasks) {
            if (std::ranges::find(changed, row.id.value) != changed.end()) {
                each.change(row);
            }
        }
        // Without a real difference the case would pass without testing anything.
        ASSERT_NE(stale, fromNone);
        store_->setState(stale);

        ASSERT_TRUE(repository_.rebuildProjections(&testing::rebuildConversionOf));

        EXPECT_EQ(tasksByKey(store_->state().tasks), tasksByKey(fromNone.tasks));
        // The altered rows must be found under their proper title again, and none of them twice:
        // the number is back at exactly 150.
        EXPECT_EQ(driver_->readTaskSearchMatches(workspaceId, title, std::nullopt).size(), 150U);
        // For the text columns this shows that the search has dropped the altered wording.
        EXPECT_TRUE(driver_->readTaskSearchMatches(workspaceId, "qzqz", std::nullopt).empty());
    }
}

// The rebuild writes a page from its documents as stored when it writes: a document another
// writer stored first is neither put back to an older form nor projected from one.
TEST_P(ProjectionRebuildSuite, APageIsRebuiltFromTheDocumentsStoredWhenItIsWritten) {
    store_->setState(storedTasks(3));
    domain::Task renamed = numberedTask("t001");
    renamed.title = domain::TaskTitle{"Renamed by a sync"};
    const LocalRawDocumentRecord newer =
        rawDocumentRecord(testing::taskRawDocument(renamed, 2, 2000));
    // The wrapper gets the real driver and the newer record. Nothing else in this test stores
    // `newer`, so finding it below means that the other writer did come in between.
    const auto writerFirst = std::make_shared<WriterFirstDriver>(driver_, newer);

    // A repository of its own is needed, as the rebuild must run through the wrapper. Three
    // documents fit in one page, so a single step from the start is enough.
    const auto page = LocalInitialSyncRepository{writerFirst}.rebuildProjectionPage(
        &testing::rebuildConversionOf, std::nullopt);

    ASSERT_TRUE(page);
    EXPECT_EQ(page->processedDocumentCount, 3);
    const SyncStoreState after = store_->state();
    // The raw document must be the newer one, and the projected title below must come from it.
    // Checking only one of them would miss a rebuild that mixed the two versions.
    EXPECT_EQ(after.rawDocuments.at(newer.documentPath.value), newer);
    const auto task = std::ranges::find(
        after.tasks, "t001", [](const TaskProjectionRecord& row) { return row.id.value; });
    ASSERT_NE(task, after.tasks.end());
    EXPECT_EQ(task->title.value, "Renamed by a sync");
}

// A caller can run the rebuild in steps by handing each step the last path of the one before. With
// 101 documents the first step takes 100, the second takes one, and a third finds nothing.
TEST_P(ProjectionRebuildSuite, EachStepSaysWhereTheNextGoesOn) {
    store_->setState(storedTasks(101));

    const auto first =
        repository_.rebuildProjectionPage(&testing::rebuildConversionOf, std::nullopt);
    // The path given is exclusive: after t099 the page begins with t100, and t099 is not counted
    // again.
    const auto second =
        repository_.rebuildProjectionPage(&testing::rebuildConversionOf, first->lastDocumentPath);
    const auto past =
        repository_.rebuildProjectionPage(&testing::rebuildConversionOf, second->lastDocumentPath);

    EXPECT_EQ(first, (LocalProjectionRebuildPage{.processedDocumentCount = 100,
                                                 .lastDocumentPath = "workspaces/w-1/tasks/t099",
                                                 .continues = true}));
    EXPECT_EQ(second, (LocalProjectionRebuildPage{.processedDocumentCount = 1,
                                                  .lastDocumentPath = "workspaces/w-1/tasks/t100",
                                                  .continues = false}));
    // A step beyond the end is no error. It keeps the path it was given instead of returning none,
    // since none would mean starting over from the first document.
    EXPECT_EQ(past, (LocalProjectionRebuildPage{.processedDocumentCount = 0,
                                                .lastDocumentPath = "workspaces/w-1/tasks/t100",
                                                .continues = false}));
}

// A document the converter refuses, or whose rebuild fails, does not read: it is reported and
// skipped, its row stays, and every other document is rebuilt.
TEST_P(ProjectionRebuildSuite, ADocumentThatDoesNotRebuildIsReportedAndSkipped) {
    struct Case {
        const char* name;
        LocalProjectionRebuildConverter converter;
    };
    const std::vector<Case> cases{
        {"converter throws",
         [](const LocalRawDocumentRecord& record) {
             // t150 lies inside the second of three pages, so both the rest of its own page and
             // the page after it must still be rebuilt.
             if (record.documentId.value == "t150") {
                 throw std::runtime_error("cannot convert");
             }
             return testing::rebuildConversionOf(record);
         }},
        {"conversion of another kind",
         [](const LocalRawDocumentRecord& record) {
             // This converter does not throw. It returns a deleted list for a task document, so
             // the failure shows only when the conversion is put to use.
             if (record.documentId.value == "t150") {
                 return LocalProjectionRebuildConversion{
                     LocalDeletableSnapshot<domain::List>{LocalSnapshotDeleted{}}};
             }
             return testing::rebuildConversionOf(record);
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const SyncStoreState stored = storedTasks(250);
        store_->setState(stored);

        // The skipped document is counted as well: 250 processed, but 249 task rows.
        EXPECT_EQ(repository_.rebuildProjections(each.converter),
                  (LocalProjectionRebuildResult{.processedDocumentCount = 250}));

        const SyncStoreState after = store_->state();
        EXPECT_EQ(after.tasks.size(), 249U);
        EXPECT_EQ(after.rawDocuments, stored.rawDocuments);
        const auto reported = store_->unreadableRows();
        // One report, in the second case too, so neither a repeated attempt at the page nor the
        // case before may add another.
        ASSERT_EQ(reported.size(), 1U);
        EXPECT_EQ(reported[0].key, "document_path 'workspaces/w-1/tasks/t150'");
    }
}

TEST_P(ProjectionRebuildSuite, StoredPathsFollowTheirByteOrder) {
    // U+E000 comes before U+10000 in UTF-8 bytes but after it in UTF-16 code units.
    SyncStoreState state;
    for (const char* id : {"\xEE\x80\x80", "\xF0\x90\x80\x80"}) {
        const LocalRawDocumentRecord record =
            rawDocumentRecord(testing::taskRawDocument(numberedTask(id), 1));
        state.rawDocuments.emplace(record.documentPath.value, record);
    }
    store_->setState(state);

    // Both documents fall in the same page; the count and the rows show that neither is lost to a
    // different idea of their order.
    EXPECT_EQ(repository_.rebuildProjections(&testing::rebuildConversionOf),
              (LocalProjectionRebuildResult{.processedDocumentCount = 2}));
    EXPECT_EQ(store_->state().tasks.size(), 2U);
}

// When the storage refuses every transaction, the documents are not to blame: the page fails and
// none of them is reported, whether the rebuild reads the page itself or is given its read.
TEST_P(ProjectionRebuildSuite, AStorageThatRefusesTransactionsFailsThePage) {
    store_->setState(storedTasks(3));
    std::vector<LocalRawDocumentReadResult> documents;
    // The page is read while the storage still works, because the second call below needs
    // documents in hand before transactions begin to fail.
    driver_->transaction([&documents](LocalInitialSyncTransaction& transaction) {
        documents = transaction.readRawDocumentsAfter(std::nullopt, kProjectionRebuildPageSize);
    });
    ASSERT_EQ(documents.size(), 3U);
    driver_->failWith([] { throw std::runtime_error("disk full"); });

    EXPECT_EQ(repository_.rebuildProjectionPage(&testing::rebuildConversionOf, std::nullopt),
              std::unexpected(LocalSyncWriteError{}));
    // The third argument supplies the page's documents in place of the rebuild's own read. With
    // the read out of the way, the error must come from the refused transactions.
    EXPECT_EQ(repository_.rebuildProjectionPage(
                  &testing::rebuildConversionOf, std::nullopt,
                  [&documents](LocalInitialSyncTransaction&) { return documents; }),
              std::unexpected(LocalSyncWriteError{}));

    // An empty function lifts the failure before the store is inspected.
    driver_->failWith({});
    // No row was written and no document was blamed, unlike a document that fails alone, which is
    // reported while the others go on.
    EXPECT_TRUE(store_->state().tasks.empty());
    EXPECT_TRUE(store_->unreadableRows().empty());
}

TEST_P(ProjectionRebuildSuite, AReadFailureFailsTheRebuild) {
    store_->setState(storedTasks(3));
    driver_->failWith([] { throw std::runtime_error("disk gone"); });

    // The full run passes on the failure of a page instead of returning a result with the count
    // reached so far.
    EXPECT_EQ(repository_.rebuildProjections(&testing::rebuildConversionOf),
              std::unexpected(LocalSyncWriteError{}));
}

}  // namespace quorla::local_db::testing::projection_rebuild
