/*
 * Checks the rules by which a version check's result moves the gate, as a function of the state,
 * the result and a flag telling whether the check counts as recovery. It returns the next state
 * together with the storage commands, so blocking with persisting, and recovering with clearing,
 * are compared as one value. Blocked absorbs every result tried here, while the other states share
 * one set of rules.
 */
#include "AppLogic/ClientUpdate/ClientUpdateGateLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/testing/ClientUpdate/ClientUpdatePrinting.h"

namespace quorla::app_logic {
namespace client_update_gate_logic_test {

using State = ClientUpdateGateState;
using Command = ClientUpdateGateCommand;

const ClientUpdatePolicy kOld{.minimumSupportedAppVersion = "2.0.0",
                              .storeUrl = "https://store.example.com/"};
// Differs from kOld in the version alone, so a state still holding kOld after this one arrives
// shows that the first requirement is kept.
const ClientUpdatePolicy kNew{.minimumSupportedAppVersion = "3.0.0",
                              .storeUrl = "https://store.example.com/"};

TEST(ClientUpdateGateLogicTest, AppliesAResultToEveryState) {
    struct Case {
        const char* name;
        State before;
        LaunchAppResult result;
        bool recovery;
        ClientUpdateGateTransition expected;
    };
    // RecoveryFailed starts with OFFLINE, while the failure applied below is SERVICE_UNAVAILABLE,
    // so a kept reason can be told from a replaced one.
    const std::vector<State> unblocked{{State::Ready{}},
                                       {State::Checking{}},
                                       {State::Recovering{}},
                                       {State::RecoveryFailed{"OFFLINE"}}};
    std::vector<Case> cases{
        {"blocked ignores a newer requirement",
         {State::Blocked{kOld}},
         LaunchAppResult::updateRequired(kNew),
         true,
         {{State::Blocked{kOld}}, {}}},
        {"blocked ignores supported in recovery",
         {State::Blocked{kOld}},
         LaunchAppResult::supported(),
         true,
         {{State::Blocked{kOld}}, {}}},
        {"blocked ignores a failure",
         {State::Blocked{kOld}},
         LaunchAppResult::failed("OFFLINE"),
         false,
         {{State::Blocked{kOld}}, {}}},
    };
    // Four states, two flags and three results give 24 cases on top of the three blocked ones.
    for (const State& before : unblocked) {
        for (const bool recovery : {false, true}) {
            cases.push_back({"requirement",
                             before,
                             LaunchAppResult::updateRequired(kNew),
                             recovery,
                             {{State::Blocked{kNew}}, {{Command::Persist{kNew}}}}});
            // Outside recovery a failed check leaves the state as it was, an earlier recovery
            // failure included.
            cases.push_back(
                {"failure", before, LaunchAppResult::failed("SERVICE_UNAVAILABLE"), recovery,
                 recovery
                     ? ClientUpdateGateTransition{{State::RecoveryFailed{"SERVICE_UNAVAILABLE"}},
                                                  {}}
                     : ClientUpdateGateTransition{before, {}}});
            // Supported in recovery leads to Recovering, not Ready, because the Clear command
            // still has to run and can fail.
            cases.push_back(
                {"supported", before, LaunchAppResult::supported(), recovery,
                 recovery ? ClientUpdateGateTransition{{State::Recovering{}}, {{Command::Clear{}}}}
                          : ClientUpdateGateTransition{before, {}}});
        }
    }
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.name) + " in " + ::testing::PrintToString(each.before) +
                     (each.recovery ? ", recovery" : ""));

        EXPECT_EQ(ClientUpdateGateLogic::apply(each.before, each.result, each.recovery),
                  each.expected);
    }
}

TEST(ClientUpdateGateLogicTest, StatesGiveTheirStatusAndKind) {
    struct Case {
        State state;
        const char* status;
        bool blocked;
        bool recovery;
    };
    for (const Case& each :
         {Case{{State::Blocked{kOld}}, "BLOCKED", true, false},
          Case{{State::RecoveryFailed{"OFFLINE"}}, "RECOVERY_FAILED", false, true},
          Case{{State::Checking{}}, "CHECKING", false, false},
          Case{{State::Recovering{}}, "RECOVERING", false, true},
          Case{{State::Ready{}}, "READY", false, false}}) {
        SCOPED_TRACE(each.status);

        EXPECT_EQ(each.state.status(), each.status);
        EXPECT_EQ(each.state.isBlocked(), each.blocked);
        EXPECT_EQ(each.state.isRecovery(), each.recovery);
    }
    // A default state is Checking, so a gate that has read nothing yet does not count as blocked.
    EXPECT_EQ(State{}, State{State::Checking{}});
}

}  // namespace client_update_gate_logic_test
}  // namespace quorla::app_logic
