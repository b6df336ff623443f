/*
 * Feeds sequences of lifecycle phases to a ScenePhaseValue and compares what each set() reports.
 * The result depends on the previous phase and on whether one was set before, so every case starts
 * with a fresh value and its order matters.
 */
#include "UI/Environment/ScenePhaseValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorla::ui {
namespace {

using app_logic::AppLifecyclePhase;
using Change = ScenePhaseValue::Change;

TEST(ScenePhaseValueTest, OnlyMovesAfterTheFirstValueGoToTheBackgroundOrBecomeActive) {
    struct Case {
        const char* name;
        std::vector<AppLifecyclePhase> phases;
        std::vector<Change> changes;
    };
    // Active is also the initial value, yet a first active reports `changed` and not `none`. After
    // an inactive first value, active is a real move and reports `becameActive`.
    const Case cases[] = {
        {"a first active", {AppLifecyclePhase::active}, {Change::changed}},
        {"a first background", {AppLifecyclePhase::background}, {Change::changed}},
        {"the same again",
         {AppLifecyclePhase::active, AppLifecyclePhase::active},
         {Change::changed, Change::none}},
        {"away and back",
         {AppLifecyclePhase::active, AppLifecyclePhase::inactive, AppLifecyclePhase::background,
          AppLifecyclePhase::active},
         {Change::changed, Change::changed, Change::wentToBackground, Change::becameActive}},
        {"inactive first, then active",
         {AppLifecyclePhase::inactive, AppLifecyclePhase::active},
         {Change::changed, Change::becameActive}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ScenePhaseValue value;
        EXPECT_EQ(value.value(), AppLifecyclePhase::active) << "until the first value";
        std::vector<Change> changes;
        for (const AppLifecyclePhase phase : each.phases) {
            changes.push_back(value.set(phase));
        }
        EXPECT_EQ(changes, each.changes);
        // The phase is stored whatever kind of change was reported.
        EXPECT_EQ(value.value(), each.phases.back());
    }
}

}  // namespace
}  // namespace quorla::ui
