// A listener's opening answer read a page at a time from a real store, with writes between the
// pages: each page is bounded, and the whole answer is the store at its consistent point.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LocalServer/Documents/DatabaseNames.h"
#include "LocalServer/Documents/ListenOpening.h"
#include "LocalServer/Documents/ListenTarget.h"
#include "LocalServer/Documents/ResumeToken.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/RecordedListen.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "LocalServer/testing/SettableServerClock.h"

namespace quorla::local_server {
namespace {

namespace firestore_v1 = google::firestore::v1;
using Change = firestore_v1::TargetChange;

// What a client makes of the responses: the documents by name with their update times, the
// target's changes and the last consistent point's token.
struct ClientView {
    // Keyed by full document name, the value being the update time in microseconds, the same shape
    // that storedTasks() gives, so the two maps compare directly.
    std::map<std::string, std::int64_t> documents;
    std::vector<Change::TargetChangeType> targetChanges;
    std::string token;
    // Every (name, update time) given, to find one given twice.
    std::set<std::pair<std::string, std::int64_t>> given;
    // Names whose exact (name, update time) pair came a second time. A newer version of a document
    // already given is no repeat and stays out of here.
    std::vector<std::string> givenTwice;

    // Plays one response into the view as a client would: changes put a document in, deletes and
    // removes take it out, and the rest is read as a target change. The order of the calls
    // matters, since a later response overrides an earlier one.
    void apply(const firestore_v1::ListenResponse& response) {
        if (response.has_document_change()) {
            const auto& document = response.document_change().document();
            // Seconds and nanoseconds become whole microseconds, the unit the store keeps: 2 s and
            // 3,000 ns give 2,000,003.
            const auto time = document.update_time().seconds() * 1'000'000 +
                              document.update_time().nanos() / 1000;
            // The set is never emptied, not even by a RESET, so it spans all the openings played
            // into one view.
            if (!given.emplace(document.name(), time).second) {
                givenTwice.push_back(document.name());
            }
            documents[document.name()] = time;
        } else if (response.has_document_delete()) {
            documents.erase(response.document_delete().document());
        } else if (response.has_document_remove()) {
            documents.erase(response.document_remove().document());
        } else if (response.target_change().target_ids().empty()) {
            // A change that names no target speaks for the whole stream and carries the token. It
            // is kept out of targetChanges, which is why the tests that compare that list expect
            // no closing NO_CHANGE.
            token = response.target_change().resume_token();
        } else {
            if (response.target_change().target_change_type() == Change::RESET) {
                documents.clear();
            }
            targetChanges.push_back(response.target_change().target_change_type());
        }
    }
};

class ListenOpeningTest : public ::testing::Test {
protected:
    // Opens a store in a fresh folder and sets up the account whose workspace and list the tasks
    // go into. A derived fixture passes its own limits, since they are fixed once the store is
    // built. EXPECT is used because ASSERT cannot return from a constructor.
    explicit ListenOpeningTest(StoreLimits limits = {}) {
        EXPECT_TRUE(folder.isValid());
        store = std::make_unique<ServerStore>(
            std::filesystem::path(folder.path().toStdString()) / "server.sqlite3", clock, limits);
        account = testing::bootstrapAccountOf(*store, kUid);
    }

    // The workspace's tasks, ordered as the client's collection listener asks.
    [[nodiscard]] ListenTarget tasksTarget() const {
        // Builds the target as a client's request would carry it and has ListenTarget read it, so
        // the tests go through the same parsing as a request.
        firestore_v1::Target target =
            testing::workspaceTasksTarget(names.documentName("workspaces/" + account.workspaceId));
        target.set_target_id(1);
        auto read = ListenTarget::read(target, names);
        EXPECT_TRUE(read.has_value());
        return std::move(*read);
    }

    // The full name as responses carry it. The store itself is written and queried with the
    // relative path, starting at "workspaces/".
    [[nodiscard]] std::string taskName(const std::string& id) const {
        return names.documentName("workspaces/" + account.workspaceId + "/tasks/" + id);
    }

    void writeTask(const std::string& id, const std::string& title) {
        store->write([&](StoreWriter& writer) {
            testing::writeTask(writer, account.workspaceId, account.listId, id, title);
        });
    }

    // The store's tasks now, as the view should hold them.
    [[nodiscard]] std::map<std::string, std::int64_t> storedTasks() const {
        // Queries the store directly, without ListenOpening, so the expected side does not depend
        // on the code under test. The map also sorts the tasks by full name.
        std::map<std::string, std::int64_t> tasks;
        store->read([&](const StoreReader& reader) {
            reader.forEachDocument(
                "SELECT name, body, create_time_us, update_time_us, change_sequence FROM documents"
                " WHERE parent = ? AND collection = 'tasks'",
                {local_db::SQLiteValue::text("workspaces/" + account.workspaceId)},
                [&](StoredDocument&& document) {
                    // The stored path is turned into the full name here; with the relative path no
                    // key would match the view's.
                    tasks[names.documentName(document.path)] = document.updateTimeMicroseconds;
                });
        });
        return tasks;
    }

    // The sequence of the store's newest change, against which the tests hold the point an opening
    // says it reached.
    [[nodiscard]] std::int64_t lastSequence() const {
        std::int64_t sequence = 0;
        store->read([&](const StoreReader& reader) { sequence = reader.lastSequence(); });
        return sequence;
    }

    // Reads the opening to its end into `view`, running `between` after each page but the last;
    // answers the pages.
    std::vector<ListenOpening::Page> readAll(ListenOpening& opening, ClientView& view,
                                             const std::function<void(std::size_t)>& between) {
        // The opening keeps its own progress, and each call to next() yields one more page. The
        // cap of 1000 pages keeps an opening that never finishes from hanging the test; its last
        // page then has neither a refusal nor a consistent point, and the callers' checks fail.
        std::vector<ListenOpening::Page> pages;
        while (pages.size() < 1000) {
            pages.push_back(opening.next(*store, names, clock, kUid));
            const auto& page = pages.back();
            for (const auto& response : page.responses) {
                view.apply(response);
            }
            // Either one ends the answer. Leaving before `between` runs means it runs once less
            // than there are pages, which the resumed test counts on.
            if (page.refusal || page.consistentAt) {
                break;
            }
            // The argument is the index of the page just read: 0 after the first page, 1 after the
            // second.
            between(pages.size() - 1);
        }
        return pages;
    }

    static constexpr char kUid[] = "u1";
    // Members are destroyed in reverse order, so the store goes before the clock it was given and
    // before the folder that holds its file.
    QTemporaryDir folder;
    testing::SettableServerClock clock;
    std::unique_ptr<ServerStore> store;
    DatabaseNames names{"quorla-local", "(default)"};
    BootstrappedAccount account;
};

// Nothing is written between the pages here, so the exact sequence of responses can be checked,
// not only the view they add up to.
TEST_F(ListenOpeningTest, AQuietStoresAnswerIsEveryDocumentOnceInPagesBetweenAddAndCurrent) {
    testing::writeTasks(*store, account.workspaceId, account.listId, 600);
    const auto target = tasksTarget();
    ListenOpening opening(target, {});
    ClientView view;

    const auto pages = readAll(opening, view, [](std::size_t) {});

    ASSERT_GE(pages.size(), 3U);
    std::vector<std::string> order;
    std::vector<Change::TargetChangeType> kinds;
    for (const auto& page : pages) {
        EXPECT_FALSE(page.refusal.has_value());
        EXPECT_FALSE(page.responses.empty());
        for (const auto& response : page.responses) {
            if (response.has_document_change()) {
                order.push_back(response.document_change().document().name());
            } else {
                // Anything that is not a document change lands here. A delete would read as a
                // default target change, adding a NO_CHANGE and failing the comparison of kinds
                // below.
                kinds.push_back(response.target_change().target_change_type());
            }
        }
    }
    std::vector<std::string> expected;
    for (const auto& [name, time] : storedTasks()) {
        expected.push_back(name);
    }
    // Comparing the lists in order catches a missing document, a repeated one and one out of name
    // order across a page boundary.
    EXPECT_EQ(order, expected);
    EXPECT_EQ(kinds, (std::vector<Change::TargetChangeType>{Change::ADD, Change::CURRENT,
                                                            Change::NO_CHANGE}));
    EXPECT_EQ(pages.back().consistentAt, lastSequence());
    // The token encodes the store's id together with the sequence, so it must match both the store
    // and the point reached.
    EXPECT_EQ(view.token, encodeResumeToken(store->storeId(), lastSequence()));
    for (const auto& page : pages) {
        // Only documents count towards this limit; ADD, CURRENT and NO_CHANGE may come on top of
        // it.
        EXPECT_LE(std::ranges::count_if(
                      page.responses,
                      [](const auto& response) { return response.has_document_change(); }),
                  ListenOpening::kPageDocuments);
    }
}

TEST_F(ListenOpeningTest, WritesBetweenPagesEndInTheAnswerOnceEachAsTheStoreHoldsThem) {
    testing::writeTasks(*store, account.workspaceId, account.listId, 1000);
    const auto target = tasksTarget();
    ListenOpening opening(target, {});
    ClientView view;

    const auto pages = readAll(opening, view, [&](std::size_t page) {
        // Sent already, not read yet, gone after being sent, new before and after what was read,
        // and a write that is no task.
        writeTask("t00001", "Changed after page " + std::to_string(page));
        writeTask("t00990", "Changed before it was read");
        store->write([&](StoreWriter& writer) {
            writer.remove("workspaces/" + account.workspaceId + "/tasks/t0000" +
                          std::to_string(2 + page));
            testing::writeTask(writer, account.workspaceId, account.listId,
                               "a-new-" + std::to_string(page), "New");
            testing::writeTask(writer, account.workspaceId, account.listId,
                               "z-new-" + std::to_string(page), "New");
        });
        // A second change to the same task within one turn: the view must end with this later
        // version, not the one written at the start of the turn.
        writeTask("t00001", "Changed twice after page " + std::to_string(page));
    });

    ASSERT_GE(pages.size(), 4U);
    EXPECT_FALSE(pages.back().refusal.has_value());
    // Update times are compared along with names, so an outdated version fails just as a missing
    // or a leftover document does.
    EXPECT_EQ(view.documents, storedTasks());
    // The streamed front() is evaluated only when the expectation fails, hence never on an empty
    // list.
    EXPECT_TRUE(view.givenTwice.empty()) << view.givenTwice.front();
    EXPECT_EQ(pages.back().consistentAt, lastSequence());
    // No RESET appears: the writes are worked into the running answer instead of starting it over.
    EXPECT_EQ(view.targetChanges,
              (std::vector<Change::TargetChangeType>{Change::ADD, Change::CURRENT}));
    // Two results spelled out: t00002 was removed after the first page, and a-new-0 sorts before
    // names already sent, so reading on in name order alone would miss it.
    EXPECT_FALSE(view.documents.contains(taskName("t00002")));
    EXPECT_TRUE(view.documents.contains(taskName("a-new-0")));
}

TEST_F(ListenOpeningTest, AResumedAnswerWalksTheChangeLogAPageAtATime) {
    testing::writeTasks(*store, account.workspaceId, account.listId, 50);
    const auto target = tasksTarget();
    ListenOpening first(target, {});
    ClientView view;
    const auto opened = readAll(first, view, [](std::size_t) {});
    ASSERT_TRUE(opened.back().consistentAt.has_value());
    // Far more changes since the token than one page walks, most of them of other documents.
    for (int index = 0; index < 3; ++index) {
        store->write([&](StoreWriter& writer) {
            // The ids run from t00010 to t00049 and repeat, task 40 being t00010 again. Each round
            // then removes one, but the next round writes it back: t00040 and t00041 return, and
            // only t00042 stays deleted.
            for (int task = 0; task < 1000; ++task) {
                testing::writeTask(writer, account.workspaceId, account.listId,
                                   "t000" + std::to_string(10 + task % 40), "Again");
            }
            writer.remove("workspaces/" + account.workspaceId + "/tasks/t0004" +
                          std::to_string(index));
        });
    }
    // And new ones, more than one page holds.
    for (int first = 0; first < 1500; first += 500) {
        store->write([&](StoreWriter& writer) {
            for (int task = first; task < first + 500; ++task) {
                testing::writeTask(writer, account.workspaceId, account.listId,
                                   "n" + std::to_string(10000 + task), "New");
            }
        });
    }
    writeTask("late", "Written after the token");

    // The same view carries on from the first opening, so a document sent again unchanged would
    // show up in givenTwice.
    ListenOpening resumed(target, view.token);
    const auto pages = readAll(resumed, view, [&](std::size_t page) {
        writeTask("between-" + std::to_string(page), "Between pages");
    });

    ASSERT_GE(pages.size(), 3U);
    for (const auto& page : pages) {
        // The three extra responses leave room for ADD, CURRENT and NO_CHANGE beside the log
        // entries.
        EXPECT_LE(page.responses.size(), ListenOpening::kPageLogEntries + 3);
    }
    EXPECT_EQ(view.documents, storedTasks());
    EXPECT_TRUE(view.givenTwice.empty()) << view.givenTwice.front();
    // One ADD and CURRENT pair for each opening. A RESET between them would mean that the token
    // was not taken up and the answer began anew.
    EXPECT_EQ(view.targetChanges, (std::vector<Change::TargetChangeType>{
                                      Change::ADD, Change::CURRENT, Change::ADD, Change::CURRENT}));
    // Only what changed since, once: the 40 tasks written again but the one deleted last, the
    // new ones, the late one and one for each turn between two pages; and the deletion.
    std::size_t documents = 0;
    std::size_t deletions = 0;
    for (const auto& page : pages) {
        for (const auto& response : page.responses) {
            documents += response.has_document_change() ? 1 : 0;
            deletions += response.has_document_delete() ? 1 : 0;
        }
    }
    // With five pages, for instance, four turns wrote a task each, giving 39 + 1500 + 1 + 4 = 1544
    // documents.
    EXPECT_EQ(documents, 39U + 1500U + 1U + (pages.size() - 1));
    EXPECT_EQ(deletions, 1U);
}

// Between the first page and the next, the store changes so that the answer cannot go on.
class ListenOpeningEndsTest : public ListenOpeningTest {
protected:
    // Five entries are fewer than the ten writes of the pruning case, so that one turn outruns the
    // log.
    ListenOpeningEndsTest() : ListenOpeningTest(StoreLimits{.changeLogEntries = 5}) {}
};

TEST_F(ListenOpeningEndsTest, AnAnswerThatCannotGoOnEndsWithItsCause) {
    struct Case {
        const char* name;
        // Runs inside a single store write, between the first page and the second.
        std::function<void(StoreWriter&)> between;
        int code;
    };
    const std::vector<Case> cases = {
        {"the change log is pruned past the point the answer reached",
         [&](StoreWriter& writer) {
             for (int index = 0; index < 10; ++index) {
                 testing::writeTask(writer, account.workspaceId, account.listId,
                                    "t0000" + std::to_string(index), "Again");
             }
         },
         8},
        {"the caller is no longer a member of the workspace",
         [&](StoreWriter& writer) {
             // Writes the workspace with a member list that leaves out kUid, the user in whose
             // name the pages are read.
             testing::writeSharedWorkspace(writer, account.workspaceId, {"someone-else"});
         },
         7},
    };
    testing::writeTasks(*store, account.workspaceId, account.listId, 600);
    // The cases share one store and run in order. Losing the membership comes last because nothing
    // gives it back, and a later case would be refused for that reason instead of its own.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const auto target = tasksTarget();
        ListenOpening opening(target, {});
        ClientView view;

        const auto pages =
            readAll(opening, view, [&](std::size_t) { store->write(entry.between); });

        // Two pages mean that the first one went through and the very next call was refused. These
        // are ASSERTs because the lines below dereference the refusal.
        ASSERT_EQ(pages.size(), 2U);
        ASSERT_TRUE(pages.back().refusal.has_value());
        EXPECT_EQ(pages.back().refusal->code, entry.code);
        // A refused page brings no documents along, so the client gets no part of an answer that
        // has already failed.
        EXPECT_TRUE(pages.back().responses.empty());
    }
}

}  // namespace
}  // namespace quorla::local_server
