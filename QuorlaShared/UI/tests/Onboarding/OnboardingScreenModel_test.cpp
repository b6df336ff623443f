/*
 * Tests the onboarding screen's model without a view, with closures that count starts and logins.
 * Signal spies are attached after the set-up steps, so their counts cover only the changes under
 * test.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "UI/Onboarding/OnboardingScreenModel.h"

namespace quorla::ui {
namespace onboarding_screen_model_test {

using Preparation = app_logic::OnboardingPreparationState;

class OnboardingScreenModelTest : public ::testing::Test {
protected:
    OnboardingScreenModelTest() {
        model.setOnStart([this] { ++starts; });
        model.setOnLogin([this] { ++logins; });
    }

    OnboardingScreenModel model;
    int starts = 0;
    int logins = 0;
};

TEST_F(OnboardingScreenModelTest, TheInitialPageCountsOnlyUntilTheScreenFirstAppears) {
    // Until appeared is called the latest value wins, so reminders replaces sharing here. After
    // it, a new initial page is ignored and emits no pageChanged.
    model.setInitialPage(OnboardingPage::sharing);
    model.setInitialPage(OnboardingPage::reminders);
    model.appeared();
    QSignalSpy pageChanges(&model, &OnboardingScreenModel::pageChanged);

    model.setInitialPage(OnboardingPage::sharing);

    EXPECT_EQ(model.page(), OnboardingPage::reminders);
    EXPECT_EQ(model.pageRawValue(), QStringLiteral("reminders"));
    EXPECT_EQ(pageChanges.count(), 0);
}

TEST_F(OnboardingScreenModelTest, ThePrimaryActionWalksForwardThenStartsWithoutLeavingTheLastPage) {
    // No initial page is set, so the walk begins on sharing. Four calls give two page changes and
    // then two starts, each start leaving the page as it is.
    model.appeared();
    QSignalSpy pageChanges(&model, &OnboardingScreenModel::pageChanged);

    model.primary();
    EXPECT_EQ(model.page(), OnboardingPage::cloud);
    model.primary();
    EXPECT_EQ(model.page(), OnboardingPage::reminders);
    EXPECT_EQ(starts, 0);
    model.primary();
    model.primary();

    EXPECT_EQ(starts, 2);
    EXPECT_EQ(model.page(), OnboardingPage::reminders);
    EXPECT_EQ(pageChanges.count(), 2);
}

TEST_F(OnboardingScreenModelTest, WhileLoadingNeitherButtonDoesAnything) {
    // On reminders the primary action would start and not turn a page, so the starts counter alone
    // shows whether loading blocked it.
    model.setInitialPage(OnboardingPage::reminders);
    model.appeared();
    QSignalSpy loadingChanges(&model, &OnboardingScreenModel::loadingChanged);
    model.setPreparation(Preparation::loading);
    // Setting the same preparation again must not signal a second time.
    model.setPreparation(Preparation::loading);
    ASSERT_EQ(loadingChanges.count(), 1);

    model.primary();
    model.login();
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(logins, 0);

    model.setPreparation(Preparation::failed);
    EXPECT_FALSE(model.loading()) << "a failure looks like idle";
    model.primary();
    model.login();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(logins, 1);
    // One signal for entering loading and one for leaving it; the blocked calls in between add
    // none.
    EXPECT_EQ(loadingChanges.count(), 2);
}

}  // namespace onboarding_screen_model_test
}  // namespace quorla::ui
