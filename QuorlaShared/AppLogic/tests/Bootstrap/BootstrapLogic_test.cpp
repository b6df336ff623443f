/*
 * Tests the bootstrap state machine through direct calls: transition takes a state and an event
 * and returns the next state with the commands to run, so no test needs an event loop. Other tests
 * map a state to its presentation, a sync error code to a result, and a result to its status and
 * reason, and pin the JSON forms. The states are built from the constants and the helper at the
 * top.
 */
#include "AppLogic/Bootstrap/BootstrapLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AppLogic/testing/Bootstrap/BootstrapPrinting.h"
#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::app_logic {
namespace bootstrap_logic_test {

using Result = BootstrapResult;
using Retry = BootstrapRetryReason;
using Failure = BootstrapFailureReason;
using rpc_contract::BootstrapLocale;

// Used by the blocked cases and by the JSON test near the end, whose expected text repeats both
// values, so a change here has to be made there as well.
const ClientUpdatePolicy kPolicy{.minimumSupportedAppVersion = "2.0.0",
                                 .storeUrl = "https://example.com/store"};

// Takes the result by value and moves it into the state, so a temporary from the Result factories
// can be passed straight in.
BootstrapState completed(Result result) {
    return {BootstrapState::Completed{std::move(result)}};
}

const BootstrapState kLoading{BootstrapState::Loading{}};

TEST(BootstrapLogicTest, AStartFromAnyStateLoadsWithTheOneBootstrapCommand) {
    for (const BootstrapState& state :
         {kLoading, completed(Result::ready("u1")), completed(Result::blocked(kPolicy)),
          completed(Result::failed(Failure::configuration))}) {
        SCOPED_TRACE(::testing::PrintToString(state));

        // Start discards whatever result was there, even ready or blocked, and its locale goes
        // unchanged from the event into the command.
        const auto transition =
            BootstrapLogic::transition(state, {BootstrapEvent::Start{BootstrapLocale::en}});

        // Equality covers the command list too, so a second command or a different locale fails
        // here.
        EXPECT_EQ(transition,
                  (BootstrapTransition{
                      .state = kLoading,
                      .commands = {{BootstrapCommand::Bootstrap{BootstrapLocale::en}}}}));
    }
}

TEST(BootstrapLogicTest, AFinishedProbeReplacesTheResultWithoutCommand) {
    // The ready state shows that a finish is taken without a Start just before it, and that the
    // later result wins.
    for (const BootstrapState& state : {kLoading, completed(Result::ready("u1"))}) {
        SCOPED_TRACE(::testing::PrintToString(state));

        const auto transition = BootstrapLogic::transition(
            state, {BootstrapEvent::Finished{Result::retryable(Retry::offline)}});

        // A retryable result asks for no retry by itself: the command list is empty, and the
        // Bootstrap command comes from a Start event.
        EXPECT_EQ(transition,
                  (BootstrapTransition{.state = completed(Result::retryable(Retry::offline)),
                                       .commands = {}}));
    }
}

TEST(BootstrapLogicTest, PresentsEveryState) {
    struct Case {
        BootstrapState state;
        BootstrapPresentation presentation;
    };
    // Expected for a ready result as well, so a successful finish does not change what is
    // presented.
    const BootstrapPresentation loading{
        .copy = "loading", .retryable = false, .variant = "loading", .supportAction = "NONE"};
    // These errors differ in nothing but the retry: it is offered for an unavailable service and
    // both authentication failures, but not for an invalid request or a configuration failure.
    const auto error = [](bool retryable) {
        return BootstrapPresentation{.copy = "error",
                                     .retryable = retryable,
                                     .variant = "error",
                                     .supportAction = "EMAIL_FALLBACK"};
    };
    const std::vector<Case> cases{
        {kLoading, loading},
        {completed(Result::ready("u1")), loading},
        {completed(Result::retryable(Retry::offline)),
         {.copy = "offline",
          .retryable = true,
          .variant = "offline",
          .supportAction = "EMAIL_FALLBACK"}},
        {completed(Result::retryable(Retry::serviceUnavailable)), error(true)},
        {completed(Result::blocked(kPolicy)),
         {.copy = "update",
          .retryable = false,
          .variant = "update-required",
          .supportAction = "NONE"}},
        {completed(Result::failed(Failure::authenticationUnavailable)), error(true)},
        {completed(Result::failed(Failure::authenticationRejected)), error(true)},
        {completed(Result::failed(Failure::invalidRequest)), error(false)},
        {completed(Result::failed(Failure::configuration)), error(false)},
    };
    for (const Case& each : cases) {
        // The cases carry no name, so the printed state tells which one failed.
        SCOPED_TRACE(::testing::PrintToString(each.state));

        EXPECT_EQ(BootstrapLogic::presentation(each.state), each.presentation);
    }
}

TEST(BootstrapLogicTest, FoldsInitialSyncCodesExactly) {
    struct Case {
        const char* code;
        Result result;
    };
    // OFFLINE and ACCESS_DENIED have results of their own, and just in this exact spelling. The
    // other codes, the lower-case forms and the empty one included, fold to a retryable
    // serviceUnavailable: "access_denied" can be retried, while "ACCESS_DENIED" is a failure.
    const std::vector<Case> cases{
        {"OFFLINE", Result::retryable(Retry::offline)},
        {"ACCESS_DENIED", Result::failed(Failure::authenticationRejected)},
        {"SYNC_FAILED", Result::retryable(Retry::serviceUnavailable)},
        {"LOCAL_DATABASE", Result::retryable(Retry::serviceUnavailable)},
        {"INVALID_DOCUMENT", Result::retryable(Retry::serviceUnavailable)},
        {"STOPPED", Result::retryable(Retry::serviceUnavailable)},
        {"offline", Result::retryable(Retry::serviceUnavailable)},
        {"access_denied", Result::retryable(Retry::serviceUnavailable)},
        {"", Result::retryable(Retry::serviceUnavailable)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.code);

        EXPECT_EQ(BootstrapLogic::syncFailure(each.code), each.result);
    }
}

TEST(BootstrapLogicTest, ResultsAndStatesGiveTheirStatusAndReason) {
    struct Case {
        BootstrapState state;
        const char* status;
        // Empty for loading, which has no result yet, and for ready, which has no reason to give.
        std::optional<std::string> reason;
    };
    const std::vector<Case> cases{
        {kLoading, "LOADING", std::nullopt},
        {completed(Result::ready("u1")), "READY", std::nullopt},
        {completed(Result::retryable(Retry::offline)), "RETRYABLE", "OFFLINE"},
        {completed(Result::retryable(Retry::serviceUnavailable)), "RETRYABLE",
         "SERVICE_UNAVAILABLE"},
        {completed(Result::blocked(kPolicy)), "BLOCKED", "CLIENT_UPDATE_REQUIRED"},
        {completed(Result::failed(Failure::authenticationUnavailable)), "FAILED",
         "AUTHENTICATION_UNAVAILABLE"},
        {completed(Result::failed(Failure::authenticationRejected)), "FAILED",
         "AUTHENTICATION_REJECTED"},
        {completed(Result::failed(Failure::invalidRequest)), "FAILED", "INVALID_REQUEST"},
        {completed(Result::failed(Failure::configuration)), "FAILED", "CONFIGURATION"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(::testing::PrintToString(each.state));

        EXPECT_EQ(each.state.status(), each.status);
        // Loading holds no result, so get_if gives null and its status alone is checked.
        if (const auto* done = std::get_if<BootstrapState::Completed>(&each.state.value)) {
            EXPECT_EQ(done->result.reason(), each.reason);
        }
    }
}

TEST(BootstrapLogicTest, ResultsDifferInTheirPayloads) {
    // Equality has to look inside the payload. If it compared the kind alone, "u1" would equal
    // "u2", and the EXPECT_EQ checks of the other tests would pass with a wrong user or policy.
    EXPECT_NE(Result::ready("u1"), Result::ready("u2"));
    // The store address is copied from kPolicy, so the version alone makes the two differ.
    EXPECT_NE(Result::blocked(kPolicy), Result::blocked({.minimumSupportedAppVersion = "2.0.1",
                                                         .storeUrl = kPolicy.storeUrl}));
    EXPECT_NE(Result::retryable(Retry::offline), Result::retryable(Retry::serviceUnavailable));
    EXPECT_NE(Result::failed(Failure::invalidRequest), Result::failed(Failure::configuration));
}

TEST(BootstrapLogicTest, ThePresentationCodesItsFieldsInOrder) {
    const BootstrapPresentation presentation{
        .copy = "error", .retryable = true, .variant = "error", .supportAction = "EMAIL_FALLBACK"};

    // ordered_json keeps the order in which the keys were inserted, whereas plain nlohmann::json
    // sorts them and would put supportAction before variant. The field order can therefore be
    // pinned with the ordered type alone.
    EXPECT_EQ(
        nlohmann::ordered_json(presentation).dump(),
        R"({"copy":"error","retryable":true,"variant":"error","supportAction":"EMAIL_FALLBACK"})");
    // Each entry pairs a JSON key with its member and a value that differs from the one set above;
    // an equal value would vary nothing. A field added to the presentation needs an entry here
    // too.
    domain::testing::expectEveryFieldCounts<nlohmann::ordered_json>(
        presentation,
        {domain::testing::vary("copy", &BootstrapPresentation::copy, "offline"),
         domain::testing::vary("retryable", &BootstrapPresentation::retryable, false),
         domain::testing::vary("variant", &BootstrapPresentation::variant, "offline"),
         domain::testing::vary("supportAction", &BootstrapPresentation::supportAction, "NONE")});
}

TEST(BootstrapLogicTest, ThePolicyAndTheReasonsCodeAsTheirKeysAndRawValues) {
    // Plain json sorts its keys, so this text pins names and values but says nothing about the
    // order in which the fields are written.
    EXPECT_EQ(nlohmann::json(kPolicy).dump(),
              R"({"minimumSupportedAppVersion":"2.0.0","storeUrl":"https://example.com/store"})");
    domain::testing::expectEveryFieldCounts(
        kPolicy,
        {domain::testing::vary("minimumSupportedAppVersion",
                               &ClientUpdatePolicy::minimumSupportedAppVersion, "2.1.0"),
         domain::testing::vary("storeUrl", &ClientUpdatePolicy::storeUrl, "https://example.org/")});
    // A policy without its version must be refused, not read with an empty one. The base exception
    // type is expected, so the test does not depend on which nlohmann error reports the missing
    // key.
    EXPECT_THROW(
        nlohmann::json::parse(R"({"storeUrl":"https://example.com/"})").get<ClientUpdatePolicy>(),
        nlohmann::json::exception);
    // One enum is written and the other read, with the same strings that reason() gives in the
    // status test above.
    EXPECT_EQ(nlohmann::json(Retry::serviceUnavailable), "SERVICE_UNAVAILABLE");
    EXPECT_EQ(nlohmann::json("AUTHENTICATION_REJECTED").get<Failure>(),
              Failure::authenticationRejected);
}

}  // namespace bootstrap_logic_test
}  // namespace quorla::app_logic
