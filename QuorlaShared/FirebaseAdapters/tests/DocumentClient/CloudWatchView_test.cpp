/*
 * Feeds hand-built Listen responses to a CloudWatchView and checks what it asks its caller to do:
 * raise a snapshot, end with a code or listen again. A test begins a stream, applies responses in
 * order and compares the outcome, with snapshots written as short text. Document changes gather in
 * a working view, which becomes consistent when the target is current and a point with a read time
 * arrives. A snapshot's changes are measured against the last one raised, across resets and new
 * streams. The remaining tests cover the cache, the resume token and the bound on memory.
 */
#include "FirebaseAdapters/DocumentClient/CloudWatchView.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FirebaseAdapters/testing/ListenResponses.h"
#include "google/firestore/v1/firestore.pb.h"

namespace quorla::firebase_adapters {
namespace {

namespace v1 = google::firestore::v1;

// "b a | -c +b ~a", with " (cache)" for a snapshot from the cache: the documents by identifier,
// then the changes (- removed, + added, ~ modified).
std::string describeSnapshot(const FirestoreSyncQuerySnapshot& snapshot) {
    const auto id = [](const FirestoreSyncDocumentSnapshot& document) {
        const auto& name = document.document->name();
        return name.substr(name.rfind('/') + 1);
    };
    std::string text;
    for (const auto& document : snapshot.documents) {
        text += (text.empty() ? "" : " ") + id(document);
    }
    text += " |";
    for (const auto& change : snapshot.changes) {
        const char* mark = change.kind == FirestoreSyncDocumentChange::Kind::added      ? "+"
                           : change.kind == FirestoreSyncDocumentChange::Kind::modified ? "~"
                                                                                        : "-";
        text += std::string(" ") + mark + id(change.document);
    }
    return snapshot.fromCache ? text + " (cache)" : text;
}

// What a run of responses asked for, in order.
struct Outcome {
    std::vector<std::string> raised;
    std::optional<int> endCode;
    bool restart = false;
    bool outgrewBound = false;
};

// Applies the responses one by one and merges the steps. Snapshots are collected in order, the
// last end code wins, and the two flags stay set once a step has set them. It doesn't stop at an
// end code or a restart, so a case has to end its list where a caller would.
Outcome applyAll(CloudWatchView& view, const std::vector<v1::ListenResponse>& responses) {
    Outcome outcome;
    for (const auto& response : responses) {
        auto step = view.apply(response);
        if (step.raised) {
            outcome.raised.push_back(describeSnapshot(*step.raised));
        }
        if (step.endCode) {
            outcome.endCode = step.endCode;
        }
        outcome.restart = outcome.restart || step.restart;
        outcome.outgrewBound = outcome.outgrewBound || step.outgrewBound;
    }
    return outcome;
}

// One row of the table: the responses of a single stream and everything they should lead to. An
// empty list of snapshots with no code means that the view is still waiting.
struct ViewCase {
    const char* name;
    std::vector<v1::ListenResponse> responses;
    std::vector<std::string> raised;
    std::optional<int> endCode;
    bool restart;
};

class CloudWatchViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CloudWatchViewTest, RaisesWhatTheResponsesMake) {
    // One MiB is far more than these small documents need, so the bound plays no part here, as the
    // last check confirms.
    CloudWatchView view(1024 * 1024);
    (void)view.beginStream();

    const auto outcome = applyAll(view, GetParam().responses);

    EXPECT_EQ(outcome.raised, GetParam().raised);
    EXPECT_EQ(outcome.endCode, GetParam().endCode);
    EXPECT_EQ(outcome.restart, GetParam().restart);
    EXPECT_FALSE(outcome.outgrewBound);
}

using testing::listen_responses::current;
using testing::listen_responses::deleted;
using testing::listen_responses::document;
using testing::listen_responses::filter;
using testing::listen_responses::noChange;
using testing::listen_responses::removed;
using testing::listen_responses::removeTarget;
using testing::listen_responses::reset;

// In the first case b and c share time 10 and are ordered by identifier, giving "b c a". In the
// removal case a1 b2 c3 becomes d4 b5: the removals -a -c come first, then +d ~b in view order.
// After a reset the view is still compared with the raised one, so a is reported as removed
// together with the addition of b. A target removed without a cause ends with 2, gRPC's UNKNOWN.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudWatchViewTest,
    ::testing::Values(
        ViewCase{"TheFirstConsistentPointAddsEveryDocumentInUpdateOrder",
                 {document("a", 20), document("c", 10), document("b", 10), current(), noChange()},
                 {"b c a | +b +c +a"},
                 std::nullopt,
                 false},
        ViewCase{"AHeartbeatWithoutChangesRaisesNothing",
                 {document("a", 1), current(), noChange(), noChange(), noChange()},
                 {"a | +a"},
                 std::nullopt,
                 false},
        ViewCase{"NothingIsRaisedBeforeTheTargetIsCurrent",
                 {document("a", 1), noChange()},
                 {},
                 std::nullopt,
                 false},
        ViewCase{"ANoChangeForOneTargetOrWithoutReadTimeIsNoConsistentPoint",
                 {document("a", 1), current(), noChange(testing::listen_responses::kForOurTarget),
                  noChange(testing::listen_responses::kWithoutReadTime)},
                 {},
                 std::nullopt,
                 false},
        ViewCase{"RemovalsComeFirstThenAdditionsAndModificationsInOrder",
                 {document("a", 1), document("b", 2), document("c", 3), current(), noChange(),
                  document("d", 4), document("b", 5, 2), deleted("a"), removed("c"), noChange()},
                 {"a b c | +a +b +c", "d b | -a -c +d ~b"},
                 std::nullopt,
                 false},
        ViewCase{"AResetEmptiesTheViewUntilItIsCurrentAgain",
                 {document("a", 1), current(), noChange(), reset(), noChange(), document("b", 2),
                  current(), noChange()},
                 {"a | +a", "b | -a +b"},
                 std::nullopt,
                 false},
        ViewCase{"ChangesOfOtherTargetsAreIgnored",
                 {document("a", 1), testing::listen_responses::documentForOtherTarget("x", 2),
                  current(), noChange()},
                 {"a | +a"},
                 std::nullopt,
                 false},
        ViewCase{"ARemovedTargetEndsWithItsCausesCode",
                 {document("a", 1), removeTarget(7)},
                 {},
                 7,
                 false},
        ViewCase{
            "ARemovedTargetWithoutCauseEndsAsUnknown", {removeTarget(std::nullopt)}, {}, 2, false},
        ViewCase{"AMatchingExistenceFilterChangesNothing",
                 {document("a", 1), filter(1), current(), noChange()},
                 {"a | +a"},
                 std::nullopt,
                 false},
        ViewCase{"AMismatchingExistenceFilterAsksForARestart",
                 {document("a", 1), document("b", 1), filter(1)},
                 {},
                 std::nullopt,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CloudWatchViewCache, TheLastConsistentViewIsRaisedFromTheCacheOnce) {
    CloudWatchView view(1024 * 1024);
    (void)view.beginStream();
    (void)applyAll(view, {document("a", 1), current(), noChange("t1"), document("b", 2)});

    // Document b arrived after the consistent point, so the cached snapshot shows a alone. It
    // lists no changes, because a was already raised from the server.
    const auto cached = view.raiseFromCache();
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(describeSnapshot(*cached), "a | (cache)");
    // Nothing has changed since the first call, so a second failure in a row doesn't repeat the
    // snapshot.
    EXPECT_FALSE(view.raiseFromCache().has_value());

    // Resumed from the token of the last consistent point: b was never consistent.
    EXPECT_EQ(view.beginStream(), "t1");
    const auto resumed = applyAll(view, {document("c", 3), current(), noChange("t2")});
    // The working view went back to the consistent one, so a stays without being sent again, b is
    // gone and c is the one addition.
    EXPECT_EQ(resumed.raised, std::vector<std::string>{"a c | +c"});
}

TEST(CloudWatchViewCache, TheCacheFlagChangingBackRaisesAnUnchangedView) {
    CloudWatchView view(1024 * 1024);
    (void)view.beginStream();
    (void)applyAll(view, {document("a", 1), current(), noChange("t1")});
    ASSERT_TRUE(view.raiseFromCache().has_value());

    (void)view.beginStream();
    const auto resumed = applyAll(view, {current(), noChange("t2")});

    // The documents are the same and the changes are empty, but the listener has to learn that the
    // view comes from the server again.
    EXPECT_EQ(resumed.raised, std::vector<std::string>{"a |"});
}

TEST(CloudWatchViewCache, AnUnseenTargetRaisesAnEmptySnapshotFromTheCache) {
    CloudWatchView view(1024 * 1024);
    // No consistent point has been reached yet, so there is no token to resume from.
    EXPECT_EQ(view.beginStream(), "");

    const auto cached = view.raiseFromCache();

    ASSERT_TRUE(cached.has_value());
    // Even with nothing known a snapshot is raised, so a listener that starts offline gets an
    // answer instead of waiting.
    EXPECT_EQ(describeSnapshot(*cached), " | (cache)");
}

TEST(CloudWatchViewCache, ARestartListensAgainFromNothing) {
    CloudWatchView view(1024 * 1024);
    (void)view.beginStream();
    (void)applyAll(view, {document("a", 1), document("b", 2), current(), noChange("t1")});
    // The view holds a and b while the filter counts one document.
    ASSERT_TRUE(applyAll(view, {filter(1)}).restart);

    EXPECT_EQ(view.beginStream(), "");
    const auto relistened = applyAll(view, {document("a", 1), current(), noChange("t2")});

    // The restart drops the token and the working view but not the raised snapshot. Document a is
    // unchanged against it and goes unmentioned, and b, which isn't sent again, is reported as
    // removed.
    EXPECT_EQ(relistened.raised, std::vector<std::string>{"a | -b"});
}

TEST(CloudWatchViewBound, AViewLargerThanItsBoundEndsAsResourceExhausted) {
    // Two documents with 150 bytes of padding each come to more than 300 bytes, well over the
    // bound.
    CloudWatchView view(200);
    (void)view.beginStream();

    const auto outcome = applyAll(view, {document("a", 1, 1, std::string(150, 'x')),
                                         document("b", 1, 1, std::string(150, 'x'))});

    // The view uses RESOURCE_EXHAUSTED for its own limit as well. The separate flag lets a caller
    // tell this from a server's code 8, which is worth retrying.
    EXPECT_EQ(outcome.endCode, 8);
    EXPECT_TRUE(outcome.outgrewBound);
}

TEST(CloudWatchViewBound, CountsTheConsistentAndRaisedCopiesUntilTheyAreReplaced) {
    const std::string padding(150, 'x');
    struct Case {
        const char* name;
        std::vector<v1::ListenResponse> responses;
        std::optional<int> endCode;
    };
    const std::vector<Case> cases = {
        {"TheWorkingCopyBesideTheRaisedOneFits",
         {document("a", 1, 1, padding), current(), noChange(), document("a", 2, 2, padding)},
         std::nullopt},
        // The document sent again unchanged raises nothing, so the raised copy stays beside the
        // consistent one; the next version makes three copies, though the working view holds one.
        {"ACopyOfEachOfTheThreeViewsDoesNot",
         {document("a", 1, 1, padding), current(), noChange(), document("a", 1, 1, padding),
          noChange(), document("a", 2, 2, padding)},
         8},
        {"AConsistentPointLetsTheOlderCopiesGo",
         {document("a", 1, 1, padding), current(), noChange(), document("a", 2, 2, padding),
          noChange(), document("a", 3, 3, padding), noChange(), document("a", 4, 4, padding)},
         std::nullopt},
    };
    // Room for two copies of "a", not for three.
    const auto copyBytes = document("a", 1, 1, padding).document_change().document().ByteSizeLong();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Two and a half copies: if a copy took 200 bytes the bound would be 500, which holds two
        // (400) but not three (600). Taking the size from the message keeps this true when the
        // document's other fields change.
        CloudWatchView view(copyBytes * 5 / 2);
        (void)view.beginStream();

        const auto outcome = applyAll(view, testCase.responses);

        EXPECT_EQ(outcome.endCode, testCase.endCode);
        // In these cases the bound is the one reason to end, so the flag and the code have to
        // appear together.
        EXPECT_EQ(outcome.outgrewBound, testCase.endCode.has_value());
    }
}

}  // namespace
}  // namespace quorla::firebase_adapters
