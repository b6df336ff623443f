/*
 * Checks AccountDataLogic purely by value: a state or raw strings go in and the returned value is
 * compared, with no event loop involved. A transition folds one event into the state, and resolve
 * turns that state plus the signed-in flag into a screen. Sync reasons map to the same optional
 * failure type that both of these accept. The later tests cover order key replacement, which hands
 * back a whole new state, and the choice of user for the registration banner.
 */
#include <gtest/gtest.h>

#include "AppLogic/AccountData/AccountDataLogic.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"

namespace quorla::app_logic {
namespace {

using local_db::LocalInitialTaskListState;
using Failure = AccountDataSyncFailure;
using Screen = AccountDataScreenState;
using testing::listOf;
using testing::readyState;

TEST(AccountDataLogicTest, TransitionReplacesOnlyWhatTheEventCarries) {
    // Both fields hold non-default values, so a transition that drops or resets the wrong one
    // shows up in the comparison. The state is const, so all three calls start from the same
    // input.
    const AccountDataState failing{.local = readyState(), .syncFailure = Failure::offline};

    // The expected state stands in its own parentheses because the preprocessor would otherwise
    // split the macro arguments at the comma inside the braces.
    EXPECT_EQ(AccountDataLogic::transition(failing, LocalInitialTaskListState::loading()),
              (AccountDataState{.local = LocalInitialTaskListState::loading(),
                                .syncFailure = Failure::offline}));
    // An empty optional is an event in its own right: it clears the failure and keeps the local
    // state.
    EXPECT_EQ(AccountDataLogic::transition(failing, std::optional<Failure>{}),
              (AccountDataState{.local = readyState(), .syncFailure = std::nullopt}));
    // Disconnected carries no data and resets both fields to their defaults.
    EXPECT_EQ(AccountDataLogic::transition(failing, AccountDataLogic::Disconnected{}),
              AccountDataState{});
}

TEST(AccountDataLogicTest, ResolvesTheScreenStateByTheFirstMatchingRule) {
    struct Case {
        const char* name;
        bool authenticated;
        const char* status;
        std::optional<Failure> failure;
        Screen expected;
    };
    // Rows with NO_ACCOUNT show how the inputs interact. Signed in, a failure gives Error and no
    // failure gives Loading; signed out, the result is NoAccount even with a failure present. A
    // status that is not recognised still gives Error when there is a failure, although that row
    // is signed out.
    const Case cases[] = {
        {"ready wins over a failure", true, "READY", Failure::failed, {Screen::Ready{}}},
        {"no workspaces wins over a failure",
         true,
         "NO_WORKSPACES",
         Failure::offline,
         {Screen::NoWorkspaces{}}},
        {"signed in without account shows the failure",
         true,
         "NO_ACCOUNT",
         Failure::offline,
         {Screen::Error{Failure::offline}}},
        {"signed in without account and failure loads",
         true,
         "NO_ACCOUNT",
         std::nullopt,
         {Screen::Loading{}}},
        {"signed out shows no account",
         false,
         "NO_ACCOUNT",
         Failure::failed,
         {Screen::NoAccount{}}},
        {"loading without failure", true, "LOADING", std::nullopt, {Screen::Loading{}}},
        {"unknown status with failure",
         false,
         "SOMETHING",
         Failure::failed,
         {Screen::Error{Failure::failed}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AccountDataLogic::resolve(row.authenticated, row.status, row.failure),
                  row.expected);
    }
}

TEST(AccountDataLogicTest, ResolvesFromAStateByItsLocalStatus) {
    // Signed out and with a failure set, the local status still decides: noWorkspacesState gives
    // NoWorkspaces.
    EXPECT_EQ(
        AccountDataLogic::resolve(false, AccountDataState{.local = testing::noWorkspacesState(),
                                                          .syncFailure = Failure::failed}),
        Screen{Screen::NoWorkspaces{}});
    // Here the local status is loading, which does not outrank a failure, so the offline failure
    // surfaces as Error.
    EXPECT_EQ(AccountDataLogic::resolve(
                  true, AccountDataState{.local = LocalInitialTaskListState::loading(),
                                         .syncFailure = Failure::offline}),
              Screen{Screen::Error{Failure::offline}});
    EXPECT_EQ(Screen{Screen::Error{Failure::offline}}.status(), "ERROR");
    EXPECT_EQ(Screen{Screen::NoWorkspaces{}}.status(), "NO_WORKSPACES");
    // Two errors share the status "ERROR" but compare unequal when their failures differ, so
    // equality takes in the payload and not just the status text.
    EXPECT_NE(Screen{Screen::Error{Failure::offline}}, Screen{Screen::Error{Failure::failed}});
}

TEST(AccountDataLogicTest, MapsSyncReasonsToFailures) {
    // "STOPPED" is the one reason here that counts as no failure at all.
    EXPECT_EQ(AccountDataLogic::syncFailure("STOPPED"), std::nullopt);
    EXPECT_EQ(AccountDataLogic::syncFailure("OFFLINE"), Failure::offline);
    // Anything not recognised falls back to failed instead of being ignored. Matching is
    // case-sensitive, so "offline" gives failed where "OFFLINE" gives offline.
    for (const char* reason : {"offline", "ACCESS_DENIED", "", "INVALID_DOCUMENT"}) {
        SCOPED_TRACE(reason);
        EXPECT_EQ(AccountDataLogic::syncFailure(reason), Failure::failed);
    }
    // Unlike syncFailure, fromRawValue has no fallback: a string that is not an exact raw value
    // yields nullopt.
    EXPECT_EQ(domain::fromRawValue<Failure>("FAILED"), Failure::failed);
    EXPECT_EQ(domain::fromRawValue<Failure>("failed"), std::nullopt);
}

TEST(AccountDataLogicTest, ListTasksReadErrorCodes) {
    EXPECT_EQ(
        (AccountListTasksReadError{AccountListTasksReadError::AccountListNotAvailable{}}.code()),
        "ACCOUNT_LIST_NOT_AVAILABLE");
    // A wrapped repository error reports a code specific to the inner error, so callers can tell
    // an unavailable database from an unavailable list.
    EXPECT_EQ(
        (AccountListTasksReadError{AccountListTasksReadError::Repository{
                                       local_db::LocalRepositoryReadError::databaseUnavailable}}
             .code()),
        "LOCAL_DATABASE_UNAVAILABLE");
}

TEST(AccountDataLogicTest, ReplacingAnOrderKeyLeavesOtherStatesUnchanged) {
    const AccountDataState ready{
        .local = readyState("u", "w1", {listOf("a", "k1"), listOf("b", "k2")}),
        .syncFailure = std::nullopt};
    const AccountDataState loading{.local = LocalInitialTaskListState::loading(),
                                   .syncFailure = Failure::offline};

    // Without a ready local state there are no lists to update, and the failure is kept as well.
    EXPECT_EQ(AccountDataLogic::replacingListOrderKey(listOf("a", "k9"), loading), loading);
    // Identifier "a" exists in the state, but the given list is in "w2" while the state was built
    // for "w1", so the key "k9" must not be applied.
    EXPECT_EQ(AccountDataLogic::replacingListOrderKey(listOf("a", "k9", "w2"), ready), ready);
    // An unknown identifier is not inserted; the state comes back equal to the input.
    EXPECT_EQ(AccountDataLogic::replacingListOrderKey(listOf("zz", "k9"), ready), ready);
}

TEST(AccountDataLogicTest, ReplacingAnOrderKeyResortsByKeyThenIdentifier) {
    // The moved list also carries a different name, to prove that only its order key is taken
    // over. The expected lists below still have the name that listOf gives.
    auto moved = listOf("c", "k");
    moved.name = {"Other name"};
    // Before the move the keys are c=a, b=k, d=kk. Moving c to "k" ties it with b, and the
    // identifier breaks the tie, giving b, c, d; "k" sorts before "kk" because it is a prefix of
    // it.
    const AccountDataState state{
        .local = readyState("u", "w1", {listOf("c", "a"), listOf("b", "k"), listOf("d", "kk")}),
        .syncFailure = Failure::failed};

    const auto next = AccountDataLogic::replacingListOrderKey(moved, state);

    // std::get throws if the state is no longer ready, which also fails the test. The reference
    // points into next, so next has to stay alive while it is used.
    const auto& ready = std::get<local_db::LocalReadyTaskListState>(next.local.value);
    // ASSERT rather than EXPECT, because the indexing below would be out of bounds on a shorter
    // vector.
    ASSERT_EQ(ready.lists.size(), 3U);
    EXPECT_EQ(ready.lists[0], listOf("b", "k"));
    EXPECT_EQ(ready.lists[1], listOf("c", "k"));
    EXPECT_EQ(ready.lists[2], listOf("d", "kk"));
    // The selected list is held separately from the vector and must receive the new key too.
    // Selection stays on c although b is now first.
    EXPECT_EQ(ready.selectedList, listOf("c", "k"));
    EXPECT_EQ(next.syncFailure, Failure::failed);
}

TEST(AccountDataLogicTest, RegistrationBannerIsForTheAnonymousUserWhoseDataIsReady) {
    // Both users share the uid "u", so isAnonymous is the only thing that separates their rows.
    const AuthenticationUser anonymous{.uid = "u", .isAnonymous = true};
    const AuthenticationUser registered{.uid = "u", .isAnonymous = false};
    const AccountDataState ready{.local = readyState("u"), .syncFailure = Failure::offline};
    struct Case {
        const char* name;
        std::optional<AuthenticationUser> user;
        AccountDataState state;
        std::optional<std::string> expected;
    };
    // The ready state includes an offline failure, and the first row still expects "u": a failed
    // sync does not hide the banner. The last row is ready for "other" while "u" is signed in, so
    // the two identifiers have to match.
    const Case cases[] = {
        {"anonymous and ready", anonymous, ready, "u"},
        {"signed out", std::nullopt, ready, std::nullopt},
        {"registered", registered, ready, std::nullopt},
        {"loading",
         anonymous,
         {.local = LocalInitialTaskListState::loading(), .syncFailure = std::nullopt},
         std::nullopt},
        {"no workspaces",
         anonymous,
         {.local = LocalInitialTaskListState::noWorkspaces(readyState("u").user().value()),
          .syncFailure = std::nullopt},
         std::nullopt},
        {"ready for another user",
         anonymous,
         {.local = readyState("other"), .syncFailure = std::nullopt},
         std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto userID =
            AccountDataLogic::accountRegistrationBannerUserID(test.user, test.state);
        // Presence is compared first, and the values only when both exist, since dereferencing an
        // empty optional is undefined behaviour.
        EXPECT_EQ(userID.has_value(), test.expected.has_value());
        if (userID && test.expected) {
            EXPECT_EQ(userID->value, *test.expected);
        }
    }
}

}  // namespace
}  // namespace quorla::app_logic
