/*
 * Exercises a store that lays the user's own notification choices over the last settings it
 * received. The fixture hands the store two callbacks, one that makes operation ids and one that
 * sends an update, and the sender leaves each call waiting. A test drives the event loop until a
 * call waits, then answers or fails it, feeds settings in through receive, and checks which value
 * is shown. The order of answers and received settings is therefore in the test's hands, and that
 * order is what most of the cases turn on.
 */
#include "AppComposition/WorkspaceSharing/WorkspaceNotificationSettingsStore.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace workspace_notification_settings_store_test {

using app_logic::WorkspaceNotificationKind;
using app_logic::WorkspaceNotificationSetting;
using domain::MembershipNotificationOverrides;
using domain::MembershipNotificationSettings;

const WorkspaceNotificationSetting kReminder =
    WorkspaceNotificationSetting::kind(WorkspaceNotificationKind::reminder);

// Without a reminder value the overrides stay empty, which the store reads as enabled. With true
// or false there is an explicit REMINDER_DUE entry, so std::nullopt and true show the same value
// through different contents.
MembershipNotificationSettings withReminder(std::optional<bool> reminder, bool muted = false) {
    MembershipNotificationSettings settings{.muted = muted, .overrides = {}};
    if (reminder) {
        settings.overrides =
            MembershipNotificationOverrides::fromEntries({{"REMINDER_DUE", *reminder}});
    }
    return settings;
}

// Updates are held until the test answers them; the store starts with reminders enabled.
class WorkspaceNotificationSettingsStoreTest : public ::testing::Test {
protected:
    // Calls still held at the end of a test are failed and the loop is run, so that coroutines
    // suspended on them can finish while updates_ still exists. This has to happen in the
    // destructor body, which runs before the members are destroyed.
    ~WorkspaceNotificationSettingsStoreTest() override {
        updates_.failWaiting(std::make_exception_ptr(std::runtime_error("test over")));
        runtime::runUntilIdle();
    }

    // The value each update sent, in call order.
    [[nodiscard]] std::vector<bool> sentValues() const {
        std::vector<bool> values;
        for (const auto& call : updates_.calls()) {
            values.push_back(std::get<1>(call));
        }
        return values;
    }

    app_logic::testing::FakeAsyncCall<void, WorkspaceNotificationSetting, bool,
                                      sync::LocalOperationId>
        updates_{"update"};
    int operations_ = 0;
    // Declared last so that it is destroyed first: both callbacks capture this and use operations_
    // and updates_.
    std::unique_ptr<WorkspaceNotificationSettingsStore> store_ =
        std::make_unique<WorkspaceNotificationSettingsStore>(
            withReminder(std::nullopt),
            [this] { return sync::LocalOperationId{"op" + std::to_string(++operations_)}; },
            [this](WorkspaceNotificationSetting setting, bool value,
                   sync::LocalOperationId operationID) {
                return updates_.call(setting, value, std::move(operationID));
            });
};

TEST_F(WorkspaceNotificationSettingsStoreTest, AKindWithoutOverrideIsEnabledAndMutedReadsTheFlag) {
    MembershipNotificationSettings settings{
        .muted = true,
        .overrides = MembershipNotificationOverrides::fromEntries({{"TASK_CREATED", false}})};
    store_->receive(settings);

    EXPECT_TRUE(store_->value(WorkspaceNotificationSetting::muted()));
    EXPECT_FALSE(
        store_->value(WorkspaceNotificationSetting::kind(WorkspaceNotificationKind::taskCreated)));
    // No entry for this kind means enabled. The muted flag is true here and still does not turn
    // the kind off in value().
    EXPECT_TRUE(store_->value(kReminder));
    EXPECT_TRUE(
        store_->value(WorkspaceNotificationSetting::kind(WorkspaceNotificationKind::comment)));
}

TEST_F(WorkspaceNotificationSettingsStoreTest, ChangingToTheValueShownSendsNothing) {
    // Reminders start enabled, so asking for true changes nothing and returns no task.
    EXPECT_EQ(store_->change(kReminder, true), std::nullopt);
    ASSERT_NE(store_->change(kReminder, false), std::nullopt);
    // The pending value is the one shown.
    EXPECT_EQ(store_->change(kReminder, false), std::nullopt);
    runtime::runUntilIdle();

    EXPECT_EQ(updates_.count(), 1U);
    // A change that sends nothing does not use up an operation id either: three calls to change,
    // one id.
    EXPECT_EQ(operations_, 1);
}

TEST_F(WorkspaceNotificationSettingsStoreTest, QuickFlipsAreSentInOrderAndTheLastChoiceStays) {
    const auto off = store_->change(kReminder, false);
    const auto on = store_->change(kReminder, true);
    ASSERT_TRUE(off && on);
    // Both changes have been made, but the second update is held back until the first is answered,
    // so a single value has been sent.
    ASSERT_TRUE(runtime::runUntil([&] { return updates_.waiting() == 1; }));
    EXPECT_EQ(sentValues(), std::vector<bool>{false});

    // Synchronized still shows on: the first change's success must not touch the second's entry.
    updates_.answer();
    ASSERT_TRUE(runtime::runUntil([&] { return updates_.waiting() == 1; }));
    EXPECT_TRUE(off->isFinished());
    EXPECT_EQ(sentValues(), (std::vector<bool>{false, true}));
    // The second update goes out under the second id made, so the ids follow the order of the
    // changes.
    EXPECT_EQ(std::get<2>(updates_.calls().back()), sync::LocalOperationId{"op2"});
    // The result of the first change arrives while the second is still in flight. The pending
    // choice wins over it, so the value must not flicker to off.
    store_->receive(withReminder(false));
    EXPECT_TRUE(store_->value(kReminder));

    updates_.answer();
    ASSERT_TRUE(runtime::runUntil([&] { return on->isFinished(); }));
    EXPECT_TRUE(store_->value(kReminder));
}

TEST_F(WorkspaceNotificationSettingsStoreTest, AFailureIsCountedAndShowsTheSynchronizedValue) {
    QSignalSpy failures(store_.get(), &WorkspaceNotificationSettingsStore::failureRevisionChanged);
    const auto off = store_->change(kReminder, false);
    ASSERT_TRUE(runtime::runUntil([&] { return updates_.waiting() == 1; }));
    EXPECT_FALSE(store_->value(kReminder));

    updates_.fail(std::runtime_error("offline"));
    ASSERT_TRUE(runtime::runUntil([&] { return off->isFinished(); }));

    EXPECT_EQ(store_->failureRevision(), 1);
    EXPECT_EQ(failures.count(), 1);
    // No settings were received since the start, so once the failed choice is dropped the enabled
    // default shows again.
    EXPECT_TRUE(store_->value(kReminder));
}

TEST_F(WorkspaceNotificationSettingsStoreTest, ASuccessIsShownUntilTheSynchronizedValueCatchesUp) {
    const auto off = store_->change(kReminder, false);
    ASSERT_TRUE(runtime::runUntil([&] { return updates_.waiting() == 1; }));
    // Nothing received during the flight drops the choice.
    store_->receive(withReminder(false));
    // The first value agrees with the choice and this one contradicts it; neither settles anything
    // while the update is unanswered.
    store_->receive(withReminder(true));
    EXPECT_FALSE(store_->value(kReminder));

    updates_.answer();
    ASSERT_TRUE(runtime::runUntil([&] { return off->isFinished(); }));
    // Only muted has changed here and the reminder still has its old value. The confirmed choice
    // stays until a received value equals it.
    store_->receive(withReminder(true, true));
    EXPECT_FALSE(store_->value(kReminder));

    // This value equals the choice, so the choice is dropped. What is shown stays off either way,
    // and only the next receive can tell the difference.
    store_->receive(withReminder(false));
    EXPECT_FALSE(store_->value(kReminder));
    // The choice was dropped: the synchronized value shows again.
    store_->receive(withReminder(true));
    EXPECT_TRUE(store_->value(kReminder));
}

TEST_F(WorkspaceNotificationSettingsStoreTest, ASuccessAlreadySynchronizedLeavesNoChoice) {
    const auto off = store_->change(kReminder, false);
    ASSERT_TRUE(runtime::runUntil([&] { return updates_.waiting() == 1; }));
    // The matching settings come before the answer. When the success arrives there is nothing left
    // to wait for, so the choice goes at once and the later true is shown.
    store_->receive(withReminder(false));

    updates_.answer();
    ASSERT_TRUE(runtime::runUntil([&] { return off->isFinished(); }));
    store_->receive(withReminder(true));

    EXPECT_TRUE(store_->value(kReminder));
}

TEST_F(WorkspaceNotificationSettingsStoreTest, OnlyARealChangeOfTheSettingsIsSignalled) {
    QSignalSpy synchronizedChanges(store_.get(),
                                   &WorkspaceNotificationSettingsStore::synchronizedChanged);
    QSignalSpy pendingChanges(store_.get(), &WorkspaceNotificationSettingsStore::pendingChanged);

    // These settings equal the ones the store was built with, so synchronizedChanged stays silent.
    store_->receive(withReminder(std::nullopt));
    store_->receive(withReminder(false));
    store_->receive(withReminder(false));

    EXPECT_EQ(synchronizedChanges.count(), 1);
    // Three receives give three pendingChanged signals, whether or not the settings differ. Only
    // synchronizedChanged is limited to a real change.
    EXPECT_EQ(pendingChanges.count(), 3);
    EXPECT_EQ(store_->synchronized(), withReminder(false));
}

TEST_F(WorkspaceNotificationSettingsStoreTest, AWaitingUpdateStopsWhenTheStoreIsGone) {
    const auto off = store_->change(kReminder, false);
    const auto on = store_->change(kReminder, true);
    ASSERT_TRUE(runtime::runUntil([&] { return updates_.waiting() == 1; }));

    // At this point the first update is in flight and the second is still queued behind it.
    store_.reset();
    updates_.answer();
    ASSERT_TRUE(runtime::runUntil([&] { return off->isFinished() && on->isFinished(); }));

    // Both tasks had to finish without the store, yet the queued one ends without sending its
    // update.
    EXPECT_EQ(updates_.count(), 1U);
}

}  // namespace workspace_notification_settings_store_test
}  // namespace quorla::app_composition
