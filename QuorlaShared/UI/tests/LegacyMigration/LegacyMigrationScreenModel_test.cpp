/*
 * Checks the model that stands between a migration controller state and the screen. A state goes
 * in through setState and comes out as a list of section maps, an error-view flag and, when a
 * later step fails, a posted notice. Button calls go the other way, to callbacks set by the host,
 * provided the current state offers them. The tests drive the model directly without a window.
 * Section order, map keys and identifiers are compared as strings, so a rename in the model has to
 * be repeated here.
 */
#include "UI/LegacyMigration/LegacyMigrationScreenModel.h"

#include <string>
#include <vector>

#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "AppLogic/testing/LegacyMigration/LegacyMigrationFixtures.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationStatePrinting.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::ui {
namespace legacy_migration_screen_model_test {

using app_logic::LegacyMigrationClientError;
using app_logic::LegacyMigrationExecuteRejection;
using app_logic::LegacyMigrationLoadedState;
using app_logic::LegacyMigrationOperation;
using app_logic::testing::copyGroup;
using State = app_logic::LegacyMigrationControllerState;

const app_logic::LegacyMigrationProgress kScreenProgress{.completedGroupCount = 1,
                                                         .totalGroupCount = 2};

// Both groups are selected with the default member choice, which is everyone: b shows "3 of 3
// members".
LegacyMigrationLoadedState twoGroups() {
    return LegacyMigrationLoadedState::make({copyGroup("a", 2), copyGroup("b", 3)}, "m1",
                                            {"a", "b"});
}

// Each section as its kind, with the one field that tells it apart: the group's label, whether
// the contact button is disabled, the details' notice and identifier.
QStringList sectionSummary(const QVariantList& sections) {
    // Kinds such as intro, notice, noGroups and close reach the last branch and stand as their
    // bare kind. An absent map value reads as an empty string or false, so it shows as [] or as a
    // missing suffix.
    QStringList summary;
    for (const QVariant& each : sections) {
        const QVariantMap section = each.toMap();
        const QString kind = section.value("kind").toString();
        if (kind == "group") {
            summary.append("group " + section.value("label").toString());
        } else if (kind == "contact") {
            summary.append(section.value("disabled").toBool() ? "contact disabled" : "contact");
        } else if (kind == "details") {
            summary.append("details [" + section.value("notice").toString() + "] [" +
                           section.value("migrationIdentifier").toString() + "]");
        } else if (kind == "actions") {
            // A failed step that can be repeated has no primary label, so it reads "actions []
            // retry", while a form with a primary button shows its label and no suffix.
            summary.append("actions [" + section.value("primaryLabel").toString() + "]" +
                           (section.value("retryable").toBool() ? " retry" : ""));
        } else if (kind == "pending") {
            summary.append("pending " + section.value("heading").toString());
        } else {
            summary.append(kind);
        }
    }
    return summary;
}

struct SectionsCase {
    std::string name;
    State state;
    QStringList expected;
};

TEST(LegacyMigrationScreenModelTest, EachStateShowsItsSectionsInOrder) {
    const auto loaded = twoGroups();
    const auto empty = LegacyMigrationLoadedState::make({}, "m1", {});
    // The last part of the expected details line. States without a loaded state have [] in its
    // place.
    const QString id = "[Migration ID: m1]";
    // The details have an empty notice where the text is shown elsewhere: in the notice section at
    // the top for complete, and as a posted notice for a failure that keeps the form. A rejection
    // that cannot be retried has neither a primary nor a retry button, so its actions section is
    // missing altogether.
    const std::vector<SectionsCase> cases = {
        {"waiting",
         State::waiting(),
         {"intro", "details [Checking the migration link…] []", "contact"}},
        {"previewing",
         State::previewing(),
         {"intro", "details [Checking the migration link…] []", "contact disabled"}},
        {"ready",
         State::ready(loaded),
         {"intro", "group group a", "group group b", "actions [Migrate selected groups]",
          "details [Check your selection, then click “Migrate selected groups”.] " + id, "contact"}},
        {"ready without groups",
         State::ready(empty),
         {"intro", "noGroups", "actions [Migrate selected groups]",
          "details [Check your selection, then click “Migrate selected groups”.] " + id, "contact"}},
        {"executing",
         State::executing(loaded),
         {"intro", "group group a", "group group b",
          "details [Moving your groups. Keep this screen open until it finishes.] " + id,
          "contact disabled"}},
        {"in progress",
         State::inProgress(loaded, kScreenProgress),
         {"intro", "group group a", "group group b", "actions [Continue migration]",
          "details [1 of 2 groups done.] " + id, "contact"}},
        {"complete",
         State::complete(loaded, kScreenProgress),
         {"notice", "pending Waiting to join group a", "pending Waiting to join group b", "close",
          "details [] " + id, "contact"}},
        {"failed and retryable",
         State::failed(LegacyMigrationClientError::network, loaded,
                       LegacyMigrationOperation::execute, true),
         {"intro", "group group a", "group group b", "actions [] retry", "details [] " + id,
          "contact"}},
        {"rejected for good",
         State::rejected(LegacyMigrationExecuteRejection::grantExpired, loaded,
                         LegacyMigrationOperation::execute, false),
         {"intro", "group group a", "group group b", "details [] " + id, "contact"}},
    };
    for (const SectionsCase& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh model for each case, so nothing is left over from the state before.
        LegacyMigrationScreenModel model;
        model.setLocale(l10n::AppLocale::en);

        model.setState(each.state);

        // Holds for the failed and rejected cases too, because they carry loaded groups and so
        // stay on the form.
        EXPECT_FALSE(model.showsErrorView());
        EXPECT_EQ(sectionSummary(model.sections()), each.expected);
    }
}

TEST(LegacyMigrationScreenModelTest, ThoseWithoutALoadedStateFailingShowTheErrorView) {
    // The bool is the expected retryable value. None of the three has a loaded state to build the
    // form from. Waiting and previewing have none either, but they are not failures, and the table
    // above expects no error view for them.
    const std::vector<std::pair<State, bool>> cases = {
        {State::missingGrant(), false},
        {State::failed(LegacyMigrationClientError::network, std::nullopt,
                       LegacyMigrationOperation::preview, true),
         true},
        {State::rejected(LegacyMigrationExecuteRejection::grantInvalid, std::nullopt,
                         LegacyMigrationOperation::preview, false),
         false},
    };
    for (const auto& [state, retryable] : cases) {
        SCOPED_TRACE(::testing::PrintToString(state));
        LegacyMigrationScreenModel model;
        model.setState(state);
        EXPECT_TRUE(model.showsErrorView());
        EXPECT_EQ(model.retryable(), retryable);
        // No locale is set on this model, so its text is compared with the presentation in the
        // fallback locale.
        EXPECT_EQ(model.notice().toStdString(),
                  LegacyMigrationPresentation::make(state, l10n::fallback).notice);
    }
}

TEST(LegacyMigrationScreenModelTest, SectionsCarryTheRowsIdentifiersAndFlags) {
    LegacyMigrationScreenModel model;
    model.setState(State::ready(twoGroups()));

    // Index 0 is the intro and 1 is group a, so 2 is group b. The identifiers count groups rather
    // than sections, hence the 1 in them.
    const QVariantMap second = model.sections().at(2).toMap();
    EXPECT_EQ(second.value("identifier").toString(), "legacy-migration-group-1");
    EXPECT_EQ(second.value("selectMembersIdentifier").toString(),
              "legacy-migration-group-1-select-members");
    EXPECT_EQ(second.value("legacyGroupId").toString(), "b");
    EXPECT_EQ(second.value("description").toString(), "3 of 3 members");
    EXPECT_TRUE(second.value("canSelectMembers").toBool());

    // Complete gives notice, pending a, pending b and close, so the first pending section is at 1
    // and close is at 3, while the pending identifiers count from 0.
    model.setState(State::complete(twoGroups(), kScreenProgress));
    const QVariantMap pending = model.sections().at(1).toMap();
    EXPECT_EQ(pending.value("headerIdentifier").toString(),
              "app-shell-legacy-migration-pending-members-0");
    EXPECT_EQ(pending.value("shareIdentifier").toString(),
              "app-shell-legacy-migration-pending-members-share-0");
    // The members come as display names, not as their keys.
    EXPECT_EQ(pending.value("members").toStringList(), (QStringList{"name a1", "name a2"}));
    EXPECT_EQ(model.sections().at(3).toMap().value("identifier").toString(),
              "app-shell-legacy-migration-close");
}

TEST(LegacyMigrationScreenModelTest, TheErrorNoticeFollowsEachFailedLaterStepOnceShown) {
    testing::NoticeFixture fixture;
    int errors = 0;
    // The callback counts error notices, so the test can follow them without reading what the
    // store displays.
    const auto notices = fixture.makeStore([&] { ++errors; });
    LegacyMigrationScreenModel model;
    model.setNotices(notices.get());
    const auto failed = State::failed(LegacyMigrationClientError::network, twoGroups(),
                                      LegacyMigrationOperation::execute, true);
    // The state arrives before the screen has appeared. Its notice is held back and posted by
    // appeared() below.
    model.setState(failed);
    EXPECT_EQ(errors, 0) << "not before the screen appeared";

    // The second call must not post the same failure again.
    model.appeared();
    model.appeared();
    EXPECT_EQ(errors, 1);
    model.setState(failed);
    EXPECT_EQ(errors, 1) << "the same state again";
    model.setState(State::rejected(LegacyMigrationExecuteRejection::groupBusy, twoGroups(),
                                   LegacyMigrationOperation::execute, true));
    EXPECT_EQ(errors, 2);
    // A failure without a loaded state is told by the error view, so a notice would repeat it.
    model.setState(State::failed(LegacyMigrationClientError::network, std::nullopt,
                                 LegacyMigrationOperation::preview, true));
    model.setState(State::ready(twoGroups()));
    EXPECT_EQ(errors, 2) << "the error view's failure and ready post nothing";
    // Lets queued event loop work finish while the model, the store and the fixture are still
    // alive.
    runtime::runUntilIdle();
}

TEST(LegacyMigrationScreenModelTest, ButtonsReachTheHostOnlyWhileTheyAreOffered) {
    // The callbacks append here by reference. The list is declared before the model, so it
    // outlives the callbacks the model holds.
    std::vector<std::string> calls;
    LegacyMigrationScreenModel model;
    model.setOnPrimary([&] { calls.push_back("primary"); });
    model.setOnRetry([&] { calls.push_back("retry"); });
    model.setOnContact([&] { calls.push_back("contact"); });
    model.setOnClose([&] { calls.push_back("close"); });
    model.setOnToggleGroup([&](const std::string& id) { calls.push_back("group " + id); });
    model.setOnToggleMember([&](const std::string& group, const std::string& key) {
        calls.push_back("member " + group + " " + key);
    });

    // Executing offers none of these four buttons. The methods are called directly, so it is the
    // model itself that must hold the calls back, not a disabled control.
    model.setState(State::executing(twoGroups()));
    model.primary();
    model.retry();
    model.contact();
    model.close();
    EXPECT_TRUE(calls.empty());

    model.setState(State::ready(twoGroups()));
    model.primary();
    model.contact();
    model.toggleGroup("b");
    // Ties the member list to group b, so toggling row 1 reports that group together with the key
    // of its second member, b2.
    model.openMembers("b");
    model.members()->toggle(1);
    // Close is not offered while ready and must leave no entry in the list below.
    model.close();
    EXPECT_EQ(calls, (std::vector<std::string>{"primary", "contact", "group b", "member b b2"}));

    calls.clear();
    // Of the three states tried here, complete is the one that lets close through.
    model.setState(State::complete(twoGroups(), kScreenProgress));
    model.close();
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
}

}  // namespace legacy_migration_screen_model_test
}  // namespace quorla::ui
