/*
 * Puts one gate screen model through the gate's states and checks whether it is shown, which copy
 * it gives and what its two actions do. The fixture wires the model to a fake retry call, a
 * recording URL opener and the English locale, so a test can read the effect of a press back from
 * those fakes. A test sets the state before it triggers an action, because the state decides what
 * the action means. Retries are counted only after the event loop has gone idle.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QUrl>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "AppLogic/ClientUpdate/ClientUpdateGateState.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Startup/ClientUpdateGateScreenModel.h"
#include "UI/testing/Environment/RecordingURLOpener.h"

namespace quorla::ui {
namespace client_update_gate_screen_model_test {

using Gate = app_logic::ClientUpdateGateState;
using runtime::runUntilIdle;

// The code is matched with its case: "OFFLINE" gives the offline copy, while the table below
// expects the general error copy for "offline".
const Gate kOfflineFailure{Gate::RecoveryFailed{"OFFLINE"}};

// An absent action is an invalid QVariant and becomes nullopt, so a row can tell a missing button
// from one with an empty label. A map without "label" gives "", which doesn't equal nullopt.
std::optional<std::string> label(const QVariant& action) {
    if (!action.isValid()) {
        return std::nullopt;
    }
    return action.toMap().value(QStringLiteral("label")).toString().toStdString();
}

class ClientUpdateGateScreenModelTest : public ::testing::Test {
protected:
    ClientUpdateGateScreenModelTest() {
        model.setRetry([this] { return retries.call(); });
        model.setUrlOpener(&opener);
        model.setLocale(l10n::AppLocale::en);
    }

    ~ClientUpdateGateScreenModelTest() override {
        // A test may leave retries unanswered, as the three presses do. They are answered here and
        // the loop is drained while the model and the fakes still exist, since members are
        // destroyed only after this body.
        while (retries.waiting() > 0) {
            retries.answer();
        }
        runUntilIdle();
    }

    // The model is declared last so that it is destroyed first: its retry callback and its opener
    // pointer refer to the two members above it.
    app_logic::testing::FakeAsyncCall<void> retries{"retry"};
    testing::RecordingURLOpener opener;
    ClientUpdateGateScreenModel model;
};

TEST_F(ClientUpdateGateScreenModelTest, EachGateStateShowsItsCopyAndActions) {
    using Copy = BootstrapScreenCopy;
    struct Case {
        const char* name;
        Gate state;
        bool withSupport;
        bool shown;
        // Compared only when `shown` is true, so the value in the "ready" row is a mere
        // placeholder.
        Copy copy;
        std::optional<std::string> primary;
        std::optional<std::string> secondary;
    };
    const Gate blocked{Gate::Blocked{
        {.minimumSupportedAppVersion = "2.0.0", .storeUrl = "https://example.com/store"}}};
    const std::vector<Case> cases = {
        {"checking", Gate{Gate::Checking{}}, true, true, Copy::loading, std::nullopt, std::nullopt},
        {"recovering", Gate{Gate::Recovering{}}, true, true, Copy::loading, std::nullopt,
         std::nullopt},
        {"ready", Gate{Gate::Ready{}}, true, false, Copy::loading, std::nullopt, std::nullopt},
        {"blocked", blocked, true, true, Copy::updateRequired, "Open store", std::nullopt},
        {"offline failure", kOfflineFailure, true, true, Copy::offline, "Try again",
         "Contact support"},
        {"offline failure without support", kOfflineFailure, false, true, Copy::offline,
         "Try again", std::nullopt},
        {"failure without a code", Gate{Gate::RecoveryFailed{""}}, true, true, Copy::error,
         "Try again", "Contact support"},
        {"another failure", Gate{Gate::RecoveryFailed{"offline"}}, false, true, Copy::error,
         "Try again", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // One model serves all the rows, so the handler is set or cleared for each of them;
        // otherwise a row without support would inherit the previous row's. The lambda is wrapped
        // in std::function to give both branches a common type.
        model.setOnSupport(row.withSupport ? std::function<void()>([] {}) : nullptr);

        model.setState(row.state);

        EXPECT_EQ(model.shown(), row.shown);
        if (row.shown) {
            EXPECT_EQ(model.copy(), row.copy);
        }
        EXPECT_EQ(label(model.primaryAction()), row.primary);
        EXPECT_EQ(label(model.secondaryAction()), row.secondary);
    }
}

TEST_F(ClientUpdateGateScreenModelTest, EveryTryAgainStartsARetryOfItsOwn) {
    model.setState(kOfflineFailure);

    // The presses come without an answer in between, so a model that ignored a press while a retry
    // was running would count 1 rather than 3.
    for (int press = 0; press < 3; ++press) {
        model.primaryTriggered();
    }
    runUntilIdle();

    EXPECT_EQ(retries.count(), 3u);
    EXPECT_EQ(retries.waiting(), 3u) << "nothing cancels them";
}

TEST_F(ClientUpdateGateScreenModelTest, SupportIsTheHostsActionElseTheSupportNavigation) {
    int supports = 0;
    std::vector<app_logic::RouteSupportSource> navigations;
    model.setState(kOfflineFailure);
    model.setSupportNavigation(SupportNavigationAction(
        [&navigations](app_logic::RouteSupportSource source) { navigations.push_back(source); }));
    // No host action is set yet, so the navigation alone is enough to offer the button.
    EXPECT_EQ(label(model.secondaryAction()), "Contact support");
    model.setOnSupport([&supports] { ++supports; });

    model.secondaryTriggered();
    EXPECT_EQ(supports, 1);
    EXPECT_TRUE(navigations.empty());

    // Clearing the host's action brings the navigation back. The list then holds exactly one
    // entry, from this second press.
    model.setOnSupport(nullptr);
    model.secondaryTriggered();
    EXPECT_EQ(navigations, std::vector<app_logic::RouteSupportSource>{
                               app_logic::RouteSupportSource::bootstrapError});
    EXPECT_TRUE(opener.opened.empty()) << "the gate has no mail fallback";
}

TEST_F(ClientUpdateGateScreenModelTest, OpenStoreOpensOnlyAnOpenableStorePage) {
    model.setState(Gate{Gate::Blocked{
        {.minimumSupportedAppVersion = "2.0.0", .storeUrl = "https://example.com/store"}}});
    model.primaryTriggered();
    model.setState(Gate{
        Gate::Blocked{{.minimumSupportedAppVersion = "2.0.0", .storeUrl = "file:///etc/passwd"}}});
    // The file URL must leave the list as the first press left it, with the https page alone. The
    // zero retry count shows that a blocked gate's primary action doesn't retry.
    model.primaryTriggered();

    EXPECT_EQ(opener.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://example.com/store"))});
    EXPECT_EQ(retries.count(), 0u);
}

}  // namespace client_update_gate_screen_model_test
}  // namespace quorla::ui
