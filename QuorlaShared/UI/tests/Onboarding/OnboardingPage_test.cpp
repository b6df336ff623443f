/*
 * Checks the rules for onboarding pages as plain function calls, with no model, store or window.
 * They cover which page comes first for a given preparation and operation, which page follows
 * another, and which strings name a page.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Bootstrap/BootstrapResult.h"
#include "UI/Onboarding/OnboardingPage.h"

namespace quorla::ui {
namespace onboarding_page_test {

using app_logic::BootstrapResult;
using app_logic::BootstrapRetryReason;
using app_logic::FederatedAuthProvider;
using app_logic::OnboardingMethod;
using app_logic::OnboardingOperation;
using Preparation = app_logic::OnboardingPreparationState;

// Two conditions lead to reminders: a loading preparation, whatever the operation, or an anonymous
// method in a preparing or failed operation. The other combinations in the table open on sharing.
TEST(OnboardingPageTest, TheInitialPageIsRemindersOnlyWhileLoadingOrAfterAnAnonymousStart) {
    const BootstrapResult offline = BootstrapResult::retryable(BootstrapRetryReason::offline);
    const OnboardingOperation idle{OnboardingOperation::Idle{}};
    const OnboardingOperation preparingAnonymous{
        OnboardingOperation::Preparing{OnboardingMethod::anonymous()}};
    const OnboardingOperation preparingApple{
        OnboardingOperation::Preparing{OnboardingMethod::federated(FederatedAuthProvider::apple)}};
    const OnboardingOperation failedAnonymous{
        OnboardingOperation::Failed{OnboardingMethod::anonymous(), offline}};
    const OnboardingOperation failedGoogle{OnboardingOperation::Failed{
        OnboardingMethod::federated(FederatedAuthProvider::google), offline}};
    const OnboardingOperation completed{OnboardingOperation::Completed{"u1"}};
    struct Case {
        const char* name;
        Preparation preparation;
        // A reference, so the rows point at the operations declared above, which must outlive the
        // table. It also makes Case copyable but not assignable.
        const OnboardingOperation& operation;
        OnboardingPage page;
    };
    // Loading outranks the operation: a failed Google sign-in gives sharing when the preparation
    // is idle, but reminders when it is loading. A failed preparation has no such effect, since
    // with an idle operation it still gives sharing. Completed carries a user id and no method, so
    // it counts like idle.
    const std::vector<Case> cases = {
        {"idle, idle", Preparation::idle, idle, OnboardingPage::sharing},
        {"failed, idle", Preparation::failed, idle, OnboardingPage::sharing},
        {"loading, idle", Preparation::loading, idle, OnboardingPage::reminders},
        {"idle, completed", Preparation::idle, completed, OnboardingPage::sharing},
        {"loading, completed", Preparation::loading, completed, OnboardingPage::reminders},
        {"idle, preparing anonymous", Preparation::idle, preparingAnonymous,
         OnboardingPage::reminders},
        {"failed, failed anonymous", Preparation::failed, failedAnonymous,
         OnboardingPage::reminders},
        {"idle, failed anonymous", Preparation::idle, failedAnonymous, OnboardingPage::reminders},
        {"idle, preparing apple", Preparation::idle, preparingApple, OnboardingPage::sharing},
        {"failed, failed google", Preparation::failed, failedGoogle, OnboardingPage::sharing},
        {"idle, failed google", Preparation::idle, failedGoogle, OnboardingPage::sharing},
        {"loading, preparing apple", Preparation::loading, preparingApple,
         OnboardingPage::reminders},
        {"loading, failed google", Preparation::loading, failedGoogle, OnboardingPage::reminders},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(OnboardingPages::initialPage(row.preparation, row.operation), row.page);
    }
}

TEST(OnboardingPageTest, PagesGoSharingCloudRemindersAndEndThere) {
    // Fixes both the set and the order of the cases, so a page added or moved in the enum fails
    // here even if the steps below still hold.
    EXPECT_EQ(
        domain::allCases<OnboardingPage>(),
        (std::array{OnboardingPage::sharing, OnboardingPage::cloud, OnboardingPage::reminders}));
    EXPECT_EQ(OnboardingPages::next(OnboardingPage::sharing), OnboardingPage::cloud);
    EXPECT_EQ(OnboardingPages::next(OnboardingPage::cloud), OnboardingPage::reminders);
    // The last page has no successor and does not wrap round to sharing; a caller has to handle
    // the empty optional.
    EXPECT_EQ(OnboardingPages::next(OnboardingPage::reminders), std::nullopt);
}

TEST(OnboardingPageTest, OnlyTheExactRawValuesNameAPage) {
    EXPECT_EQ(domain::fromRawValue<OnboardingPage>("sharing"), OnboardingPage::sharing);
    EXPECT_EQ(domain::fromRawValue<OnboardingPage>("cloud"), OnboardingPage::cloud);
    EXPECT_EQ(domain::fromRawValue<OnboardingPage>("reminders"), OnboardingPage::reminders);
    // A change of case, a leading space or a trailing space each gives nullopt. The text is
    // neither trimmed nor folded, and no default page stands in for it.
    for (const char* text : {"Sharing", "CLOUD", " reminders", "reminders ", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(domain::fromRawValue<OnboardingPage>(text), std::nullopt);
    }
}

}  // namespace onboarding_page_test
}  // namespace quorla::ui
