// The sharing stores' notices made visible: real stores over their scripted remotes, a real notice
// store, and the link prompt as QML shows it.
#include "Quorla/Root/Workspace/RootWorkspaceFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <QQuickItem>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppComposition/testing/WorkspaceSharingStoreHarness.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::app {
namespace {

using app_composition::WorkspaceSharingStore;
using app_composition::testing::WorkspaceSharingStoreHarness;

// The harness's store, shared without being owned: the harness ends it.
std::shared_ptr<WorkspaceSharingStore> feedbackStoreOf(WorkspaceSharingStoreHarness& harness) {
    return {harness.store.get(), [](WorkspaceSharingStore*) {}};
}

// A failed rename: the store's next notice, "failed".
void feedbackFailRename(WorkspaceSharingStoreHarness& harness) {
    auto rename = harness.store->renameWorkspace();
    harness.remote->rename.fail(std::make_exception_ptr(std::runtime_error("broken")));
    EXPECT_FALSE(runtime::runToCompletion(std::move(rename)));
}

class FeedbackScene {
public:
    FeedbackScene()
        : notices(fixture.makeStore([this] { ++errorsShown; })),
          feedback({.notices = notices.get(),
                    .onLink = [this] { ++links; },
                    .locale = [] { return l10n::AppLocale::en; }}) {}

    [[nodiscard]] std::optional<std::uint64_t> shownId() const {
        const auto active = notices->activeNotice();
        return active ? std::optional(active->id) : std::nullopt;
    }

    ui::testing::NoticeFixture fixture;
    std::unique_ptr<ui::NoticeStore> notices;
    int links = 0;
    // Every error notice posted, shown or waiting.
    int errorsShown = 0;
    RootWorkspaceFeedback feedback;
};

TEST(RootWorkspaceFeedbackTest, EachStoreNoticeIsShownOnceAsAnErrorOfTheTaskList) {
    FeedbackScene scene;
    WorkspaceSharingStoreHarness harness;
    const auto store = feedbackStoreOf(harness);
    scene.feedback.setStore(store);
    EXPECT_FALSE(scene.shownId().has_value());

    feedbackFailRename(harness);
    const auto active = scene.notices->activeNotice();
    ASSERT_TRUE(active.has_value());
    EXPECT_EQ(active->message, "Something went wrong. Please try again. (E01)");
    EXPECT_EQ(active->tone, ui::NoticeTone::error);
    EXPECT_EQ(active->accessibilityIdentifier, "app-shell-task-list-notice");
    EXPECT_FALSE(scene.feedback.linkAccountConfirmation());

    // The same store and notice again, as after a redraw: nothing new.
    EXPECT_EQ(scene.errorsShown, 1);
    scene.feedback.setStore(store);
    scene.feedback.setStore(store);
    EXPECT_EQ(scene.errorsShown, 1);

    // A new notice of the store: posted.
    feedbackFailRename(harness);
    EXPECT_EQ(scene.errorsShown, 2);
}

TEST(RootWorkspaceFeedbackTest, ALinkAskedForOpensThePromptWhichAnotherStoreCloses) {
    FeedbackScene scene;
    WorkspaceSharingStoreHarness unlinked;
    *unlinked.linkedAccount = false;
    const auto unlinkedStore = feedbackStoreOf(unlinked);
    scene.feedback.setStore(unlinkedStore);
    runtime::runToCompletion(unlinked.store->createInvitation(std::nullopt));
    ASSERT_TRUE(unlinked.store->notice().has_value());
    EXPECT_TRUE(scene.feedback.linkAccountConfirmation());
    EXPECT_FALSE(scene.shownId().has_value());

    // The prompt as the settings show it: accepting it starts the link once.
    ui::testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("AccountLinkRequiredPrompt {\n"
                              "  presented: root.feedback.linkAccountConfirmation\n"
                              "  message: root.feedback.linkMessage\n"
                              "  onPresentedWritten: presented =>\n"
                              "    root.feedback.writeLinkAccountConfirmation(presented)\n"
                              "  onLink: root.feedback.link() }"),
               {{QStringLiteral("feedback"), QVariant::fromValue<QObject*>(&scene.feedback)}}, 480,
               320);
    QQuickItem* link = nullptr;
    ASSERT_TRUE(runtime::runUntil([&] {
        link = scope.window().findByIdentifier(
            QStringLiteral("app-shell-workspace-profile-link-account"));
        return link != nullptr && link->isVisible();
    }));
    scope.snapshotEachLook(QStringLiteral("workspace-feedback-link-prompt"));
    ui::testing::clickItem(scope.window().window(), *link);
    runtime::runUntilIdle();
    EXPECT_EQ(scene.links, 1);
    EXPECT_FALSE(scene.feedback.linkAccountConfirmation());

    // Opened again by a new notice, then closed by another store, and by none.
    runtime::runToCompletion(unlinked.store->createInvitation(std::nullopt));
    ASSERT_TRUE(scene.feedback.linkAccountConfirmation());
    WorkspaceSharingStoreHarness other;
    const auto otherStore = feedbackStoreOf(other);
    scene.feedback.setStore(otherStore);
    EXPECT_FALSE(scene.feedback.linkAccountConfirmation());
    scene.feedback.setStore(unlinkedStore);
    runtime::runToCompletion(unlinked.store->createInvitation(std::nullopt));
    ASSERT_TRUE(scene.feedback.linkAccountConfirmation());
    scene.feedback.setStore(nullptr);
    EXPECT_FALSE(scene.feedback.linkAccountConfirmation());
    EXPECT_EQ(scene.links, 1);
    EXPECT_EQ(scene.errorsShown, 0);
}

}  // namespace
}  // namespace quorla::app
