// The share session's selection, messages and stop, fed by the real destination reader over the
// cloud peer's documents where the order of what arrives matters, and by values elsewhere.
#include "QuorlaShare/Session/ShareSession.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/Share/ShareTaskWriter.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "FirebaseAdapters/Readers/ShareExtractionFirestoreReader.h"
#include "FirebaseAdapters/testing/CloudDocumentBodies.h"
#include "QuorlaShare/Session/ShareDestinationWatch.h"
#include "QuorlaShare/Session/ShareRPCErrorHandler.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "ShareTestServices.h"

namespace quorla::share {
namespace {

using app_logic::ShareExtractionDataFailure;
using app_logic::ShareExtractionDestinations;
using app_logic::ShareExtractionWorkspace;
using firebase_adapters::testing::listOf;
using firebase_adapters::testing::peerFields;

constexpr char kOnlineRequired[] = "Connect to the internet to create tasks from shared content.";
// The apostrophe is the typographic one; a plain one would not compare equal.
constexpr char kFailed[] = "Couldn’t find tasks in this. Please try again.";

// Builds a workspace value directly, without the cloud peer, with u1 as its one member. The list
// titles follow from the ids: a1 becomes "List a1".
ShareExtractionWorkspace sessionWorkspace(const std::string& id,
                                          const std::vector<std::string>& listIds) {
    ShareExtractionWorkspace workspace{
        .workspace = firebase_adapters::testing::sharedWorkspace(id, {"u1"}), .lists = {}};
    for (const std::string& listId : listIds) {
        workspace.lists.push_back(listOf(id, listId, "List " + listId));
    }
    return workspace;
}

// The user belongs to exactly the given workspaces, in their order. The personal id is not checked
// against them, which lets a case name a workspace that is not there.
ShareExtractionDestinations sessionDestinations(std::vector<ShareExtractionWorkspace> workspaces,
                                                std::optional<std::string> personal) {
    domain::User user{.id = domain::UserId{"u1"}, .personalWorkspaceId = {}, .workspaceIds = {}};
    for (const ShareExtractionWorkspace& workspace : workspaces) {
        user.workspaceIds.push_back(workspace.workspace.id);
    }
    if (personal) {
        user.personalWorkspaceId = domain::WorkspaceId{*personal};
    }
    // The workspaces are moved only now, after the loop above has copied their ids into the user.
    return {.user = std::move(user), .workspaces = std::move(workspaces)};
}

// Writes the selection as "workspace/list" with "-" for a missing half, so "wP/-" is a workspace
// without a chosen list and "-/-" is no choice at all.
std::string sessionSelection(const ShareSession& session) {
    return (session.selectedWorkspaceID() ? session.selectedWorkspaceID()->value : "-") + "/" +
           (session.selectedListID() ? session.selectedListID()->value : "-");
}

// Offers two ways to feed a session: documents put on the peer and read by a real reader, or
// values applied directly. Only the first sets reader, so the tear-down has to allow for its being
// null.
class ShareSessionTest : public testing::ShareCloudTest {
protected:
    void TearDown() override {
        if (reader) {
            // The reader stops first and the loop is drained after it, so that work still queued
            // for the watch runs while the fixture's members exist.
            reader->stop();
        }
        runtime::runUntilIdle();
    }

    void putWorkspace(const std::string& id, const std::vector<std::string>& listIds) {
        // Both u1 and u2 are members, which makes u2 a possible assignee in any of these
        // workspaces.
        peer_->putDocument("workspaces/" + id,
                           peerFields(firebase_adapters::testing::workspaceBody(
                               firebase_adapters::testing::sharedWorkspace(id, {"u1", "u2"}))));
        for (const std::string& listId : listIds) {
            peer_->putDocument("workspaces/" + id + "/lists/" + listId,
                               peerFields(firebase_adapters::testing::listBody(
                                   listOf(id, listId, "List " + listId))));
        }
    }

    // Each call replaces the user's workspace list, and with it what the watch should deliver
    // next. The personal workspace stays wP throughout, even when the list no longer names it.
    void putUser(const std::vector<std::string>& workspaces) {
        peer_->putDocument(
            "users/u1", peerFields(firebase_adapters::testing::userBody("u1", workspaces, "wP")));
    }

    // Until the session holds destinations whose workspaces are `ids`.
    [[nodiscard]] static bool awaitWorkspaces(const ShareSession& session,
                                              const std::vector<std::string>& ids) {
        // Compares the ids together with their order, so a mere reordering counts as a new value.
        // While the session holds no destinations, as before the first value, the condition is
        // simply not met yet.
        return runtime::runUntil([&] {
            if (!session.destinations()) {
                return false;
            }
            std::vector<std::string> shown;
            for (const ShareExtractionWorkspace& workspace : session.destinations()->workspaces) {
                shown.push_back(workspace.workspace.id.value);
            }
            return shown == ids;
        });
    }

    std::shared_ptr<firebase_adapters::ShareExtractionFirestoreReader> reader;
};

TEST_F(ShareSessionTest, TheWatchChoosesThePersonalWorkspaceKeepsAChoiceAndLeavesAGoneOne) {
    signIn("u1");
    // The id that comes back has to be the one whose user document is written and watched below.
    ASSERT_EQ(runtime::runToCompletion(firebase->configureShareExtension()), "u1");
    // All documents are on the peer before the watch starts.
    putWorkspace("wA", {"a1"});
    // Its second list comes first in the list manager's order.
    putWorkspace("wP", {"p2", "p1"});
    putWorkspace("wB", {"b1", "b2"});
    putUser({"wA", "wP", "wB"});
    const auto session = makeSession();
    reader = firebase_adapters::ShareExtractionFirestoreReader::make(documentTransport());
    session->reader = reader;
    startDestinationWatch(*session, reader->watch(domain::UserId{"u1"}));

    ASSERT_TRUE(awaitWorkspaces(*session, {"wA", "wP", "wB"}));
    // wA stands first in the user's order, so wP can only have been chosen as the personal
    // workspace.
    EXPECT_EQ(sessionSelection(*session), "wP/p1");

    // The user picks B, its second list and an assignee; B is still there in the next value.
    session->setSelectedWorkspaceID(domain::WorkspaceId{"wB"});
    // The list chosen so far, p1, belongs to wP, so the list selection is brought in line with wB
    // before a list of wB is picked. b2 is not the first list of wB, so a later "wB/b2" is a kept
    // choice and not a fresh default.
    session->reconcileListSelection();
    session->setSelectedListID(domain::ListId{"b2"});
    // The draft is changed as a copy and handed back through setDraft, so the edit goes through
    // the session.
    app_logic::AIExtractionDraft draft = session->draft();
    draft.assigneeUserIds = {domain::UserId{"u2"}};
    session->setDraft(draft);
    // The same three workspaces in another order: the change lets the wait below tell the new
    // value from the old one, which it would otherwise accept at once.
    putUser({"wB", "wA", "wP"});
    ASSERT_TRUE(awaitWorkspaces(*session, {"wB", "wA", "wP"}));
    EXPECT_EQ(sessionSelection(*session), "wB/b2");
    EXPECT_EQ(session->draft().assigneeUserIds, std::vector<domain::UserId>{domain::UserId{"u2"}});

    // B leaves: back to the personal workspace, without B's assignees.
    putUser({"wA", "wP"});
    ASSERT_TRUE(awaitWorkspaces(*session, {"wA", "wP"}));
    EXPECT_EQ(sessionSelection(*session), "wP/p1");
    EXPECT_TRUE(session->draft().assigneeUserIds.empty());
    // The draft is now tied to wP, the workspace the selection fell back to. Assignees chosen
    // among the members of wB must not travel along.
    EXPECT_EQ(session->draftWorkspaceID(), domain::WorkspaceId{"wP"});

    // After the stop nothing more arrives.
    session->stop();
    EXPECT_TRUE(session->subscription->isCancelled());
    putUser({"wA"});
    // The user on the peer now names one workspace, but the session keeps the two of its last
    // value, wA and wP.
    runtime::runUntilIdle();
    EXPECT_EQ(session->destinations()->workspaces.size(), 2U);
}

TEST_F(ShareSessionTest, ValuesChooseTheWorkspaceAndListAndSignalOnlyOnAChange) {
    struct Case {
        const char* name;
        ShareExtractionDestinations value;
        std::string expected;
    };
    // The first two cases fall back to the first workspace, once for want of a personal id and
    // once because wX is not among the workspaces. With no workspaces the personal id wP is not
    // selected either, and without lists only the workspace is.
    const std::vector<Case> cases = {
        {"no personal workspace: the first",
         sessionDestinations({sessionWorkspace("wA", {"a1"}), sessionWorkspace("wB", {"b1"})},
                             std::nullopt),
         "wA/a1"},
        {"a personal id that names none: the first",
         sessionDestinations({sessionWorkspace("wA", {"a1"})}, "wX"), "wA/a1"},
        {"no workspaces", sessionDestinations({}, "wP"), "-/-"},
        {"a workspace without lists", sessionDestinations({sessionWorkspace("wP", {})}, "wP"),
         "wP/-"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto session = makeSession();
        // Applied before the spies exist, so the changes of the first value are not counted.
        session->applyDestinations(row.value);
        EXPECT_EQ(sessionSelection(*session), row.expected);

        QSignalSpy destinations(session.get(), &ShareSession::destinationsChanged);
        QSignalSpy workspace(session.get(), &ShareSession::selectedWorkspaceIDChanged);
        QSignalSpy list(session.get(), &ShareSession::selectedListIDChanged);
        QSignalSpy draft(session.get(), &ShareSession::draftChanged);
        session->applyDestinations(row.value);
        // Sets what is already selected, which in the case without workspaces is an empty
        // optional.
        session->setSelectedWorkspaceID(session->selectedWorkspaceID());
        // Counts cannot be negative, so a sum of 0 means that each of the four signals stayed
        // silent.
        EXPECT_EQ(destinations.count() + workspace.count() + list.count() + draft.count(), 0);
    }
}

TEST_F(ShareSessionTest, FailuresSayWhyAndKeepTheSelectionUntilTheNextValue) {
    const auto session = makeSession();
    const ShareExtractionDestinations value =
        sessionDestinations({sessionWorkspace("wP", {"p1"})}, "wP");
    session->applyDestinations(value);

    struct Case {
        ShareExtractionDataFailure failure;
        const char* message;
    };
    // Only the offline failure tells the user about the connection; the other two share the
    // general message.
    for (const Case& row : {Case{ShareExtractionDataFailure::offline, kOnlineRequired},
                            Case{ShareExtractionDataFailure::accessDenied, kFailed},
                            Case{ShareExtractionDataFailure::invalidData, kFailed}}) {
        SCOPED_TRACE(row.message);
        session->applyDestinations(std::unexpected(row.failure));
        // The failure takes the destinations away but not the selection, so "wP/p1" is still there
        // when the next value arrives.
        EXPECT_EQ(session->destinations(), std::nullopt);
        EXPECT_EQ(session->dataMessage(), row.message);
        // No terminal message is set on this session, so the data message comes through as the
        // status.
        EXPECT_EQ(session->statusMessage(), row.message);
        EXPECT_EQ(sessionSelection(*session), "wP/p1");

        // A good value clears the message, and it also puts the session back into its starting
        // state for the next row.
        session->applyDestinations(value);
        EXPECT_EQ(session->dataMessage(), std::nullopt);
        EXPECT_EQ(session->destinations(), value);
    }
}

TEST_F(ShareSessionTest, TheStatusMessageTakesTheTerminalThenTheKnownOfflineThenTheData) {
    struct Case {
        const char* name;
        bool networkKnown;
        bool online;
        bool terminal;
        std::optional<std::string> expected;
    };
    // Each row drops the reason that won before it. In the last row online is false as in the
    // second, yet the data message shows, because the online flag counts only once the network is
    // known.
    const std::vector<Case> cases = {
        {"terminal over offline", true, false, true, "Sign in first"},
        {"known offline over data", true, false, false, kOnlineRequired},
        {"online: the data message", true, true, false, kFailed},
        {"unknown network: the data message", false, false, false, kFailed},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto session = makeSession();
        // Every session has a data failure from the start, so in the first two rows the stronger
        // message really has to displace another one.
        session->applyDestinations(std::unexpected(ShareExtractionDataFailure::accessDenied));
        session->setNetworkKnown(row.networkKnown);
        session->setOnline(row.online);
        if (row.terminal) {
            session->setTerminalMessage("Sign in first");
        }
        EXPECT_EQ(session->statusMessage(), row.expected);
        // statusText carries the same message as a QString, and toStdString turns it into UTF-8
        // for the comparison.
        EXPECT_EQ(session->statusText().toStdString(), row.expected.value_or(""));
    }
}

// Builds the state of a running add by hand: wB chosen, the adding flag set, a writer and an
// operation in place. One new value then either keeps wB or drops it.
TEST_F(ShareSessionTest, AValueWithoutTheWorkspaceOfARunningAddCancelsItsWriterAndSubmission) {
    for (const bool workspaceStays : {true, false}) {
        SCOPED_TRACE(workspaceStays ? "the workspace stays" : "the workspace is gone");
        const auto session = makeSession();
        session->applyDestinations(sessionDestinations(
            {sessionWorkspace("wP", {"p1"}), sessionWorkspace("wB", {"b1"})}, "wP"));
        // wB is not the personal workspace, so the add runs in a workspace the user chose and not
        // in the default one.
        session->setSelectedWorkspaceID(domain::WorkspaceId{"wB"});
        session->reconcileListSelection();
        session->setAddingTask(true);
        session->taskWriter = app_composition::ShareTaskWriter::create(
            std::make_shared<app_logic::testing::FakeTaskAppRPC>(),
            {.workspace = sessionWorkspace("wB", {}).workspace,
             .attachmentBytesUsed = 0,
             .limits = {}},
            "en",
            [](files::AttachmentHTTPRequest, std::string, std::string,
               runtime::CancellationToken) -> QCoro::Task<files::AttachmentHTTPResponse> {
                // If an upload were tried, this error would end in the catch-all below and not be
                // taken for a cancellation.
                throw std::runtime_error("no upload here");
            },
            [](std::optional<std::string>) -> QCoro::Task<void> { co_return; }, nullptr);
        // The task does nothing; only whether the session marks the operation as cancelled
        // matters.
        session->addOperation = runtime::spawn([]() -> QCoro::Task<void> { co_return; });

        // Both values drop one of the two workspaces. When wB stays it is wP, the personal one,
        // that goes, so the test shows that losing some workspace is not enough: it has to be the
        // one the add writes to.
        session->applyDestinations(
            sessionDestinations(workspaceStays ? std::vector{sessionWorkspace("wB", {"b1"})}
                                               : std::vector{sessionWorkspace("wP", {"p1"})},
                                "wP"));

        EXPECT_EQ(session->addOperation->isCancelled(), !workspaceStays);
        bool writerCancelled = false;
        try {
            // Whether the writer was cancelled is found out by using it: a cancelled one throws
            // CancellationError from add. A normal return or any other error counts as not
            // cancelled, so the answer of the fake RPC does not matter.
            runtime::runToCompletion(
                session->taskWriter->add(session->draft(), domain::ListId{"b1"}, {}));
        } catch (const runtime::CancellationError&) {
            writerCancelled = true;
        } catch (...) {
        }
        EXPECT_EQ(writerCancelled, !workspaceStays);
        // Lets leftover work finish while this pass's session is still alive.
        runtime::runUntilIdle();
    }
}

TEST_F(ShareSessionTest, CallFailuresShowANoticeOnlyWhileTheShareRuns) {
    auto session = makeSession();
    // The factory gets a plain pointer and does not own the session, so the session can end before
    // the handlers made from it do.
    const rpc::MakeRPCNoticeHandler factory = makeShareErrorHandler(session.get());
    const app_logic::RPCErrorNotice notice = app_logic::RPCServerMessageNotice{"The list is full."};

    // There are two steps: the inner run obtains a handler from the factory, and the outer run
    // lets that handler show the notice.
    runtime::runToCompletion(runtime::runToCompletion(factory())(notice));
    ASSERT_TRUE(session->notices().activeNotice().has_value());
    EXPECT_EQ(session->notices().activeNotice()->message, "The list is full.");
    // The notice is cleared so that one found after the stop would have to be new.
    session->notices().dismiss(std::nullopt);
    runtime::runUntilIdle();

    session->stop();
    // The factory still hands out a handler after the stop, and running it completes; it just
    // leaves no active notice.
    runtime::runToCompletion(runtime::runToCompletion(factory())(notice));
    EXPECT_FALSE(session->notices().activeNotice().has_value());

    // A handler whose session is gone shows nothing either.
    const app_logic::RPCNoticeHandler handler = runtime::runToCompletion(factory());
    // The handler was fetched while the session existed and now outlives it. Nothing is left to
    // ask for a notice, so the check is that the call below runs to its end without the session.
    session.reset();
    runtime::runToCompletion(handler(notice));
}

}  // namespace
}  // namespace quorla::share
