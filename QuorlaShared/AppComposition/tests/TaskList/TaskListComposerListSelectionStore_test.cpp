/*
 * Checks that a workspace's chosen list survives a relaunch and that repeated choices stay quiet.
 * Each test drives stores that share one preferences file, so a choice passes from select()
 * through the persistence object into the file, and a second store reads it back with
 * rememberedListID(). Three outcomes are watched apart: the stored text, the posts on the default
 * notification centre and the selectionsChanged signal. A choice can fire the signal without a
 * post, since the signal follows the store's own memory and the post follows what was remembered.
 */
#include "AppComposition/TaskList/TaskListComposerListSelectionStore.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "AppComposition/TaskList/PreferencesComposerListSelectionPersistence.h"
#include "Runtime/NotificationCenter.h"
#include "Runtime/testing/NotificationDraining.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace {

const domain::WorkspaceId kWorkspace{"W"};
const domain::WorkspaceId kOtherWorkspace{"V"};

// Stores over the application's preferences file in a temporary folder; a second store over the
// same file is the application launched again. Posts on the default centre are counted.
class TaskListComposerListSelectionStoreTest : public ::testing::Test {
protected:
    // Each call opens its own PreferencesFile, so a choice can reach a second store only by having
    // been written to the file.
    [[nodiscard]] std::unique_ptr<TaskListComposerListSelectionStore> makeStore() const {
        return std::make_unique<TaskListComposerListSelectionStore>(
            std::make_unique<PreferencesComposerListSelectionPersistence>(
                std::make_shared<shared_preferences::PreferencesFile>(file_)));
    }
    [[nodiscard]] std::optional<std::string> stored(const domain::WorkspaceId& workspace) const {
        return shared_preferences::PreferencesFile(file_).string(
            TaskListComposerListSelectionStore::storageKey(workspace));
    }
    // How many changes were posted so far.
    [[nodiscard]] int postedChanges() {
        // Posts are delivered first, or the count could lag behind the choices already made.
        EXPECT_TRUE(runtime::deliverPostedNotifications(center_));
        return posts_;
    }

    QTemporaryDir folder_;
    std::filesystem::path file_ =
        std::filesystem::path(folder_.path().toStdString()) / "Quorla.ini";
    runtime::NotificationCenter& center_ = runtime::NotificationCenter::defaultCenter();
    int posts_ = 0;
    // Must stay below center_ and posts_: members are initialised in declaration order, and this
    // one registers on the first and counts into the second.
    runtime::NotificationCenter::Token token_ =
        center_.addObserver(std::string(TaskListComposerListSelectionStore::didChangeNotification),
                            [this] { ++posts_; });
};

TEST_F(TaskListComposerListSelectionStoreTest, AFreshInstallRemembersNothing) {
    const auto store = makeStore();

    EXPECT_EQ(store->rememberedListID(kWorkspace), std::nullopt);
    EXPECT_EQ(store->rememberedListID(kOtherWorkspace), std::nullopt);
}

TEST_F(TaskListComposerListSelectionStoreTest,
       ARelaunchAnswersFromThePreferencesAndPostsOnlyAChange) {
    makeStore()->select(domain::ListId{"B"}, kWorkspace);
    ASSERT_EQ(postedChanges(), 1);

    const auto relaunched = makeStore();
    QSignalSpy selectionChanges(relaunched.get(),
                                &TaskListComposerListSelectionStore::selectionsChanged);
    EXPECT_EQ(relaunched->rememberedListID(kWorkspace), domain::ListId{"B"});
    // The remembered choice was answered from the file without entering selections(), which holds
    // nothing until this store is given a choice.
    EXPECT_TRUE(relaunched->selections().empty());

    // B equals the remembered choice, so the post count stays at 1, yet it is new to this store's
    // memory, so the signal fires once.
    relaunched->select(domain::ListId{"B"}, kWorkspace);
    EXPECT_EQ(postedChanges(), 1);
    EXPECT_EQ(selectionChanges.count(), 1);
    EXPECT_EQ(relaunched->selections().at(kWorkspace), domain::ListId{"B"});

    relaunched->select(domain::ListId{"C"}, kWorkspace);
    EXPECT_EQ(postedChanges(), 2);
    EXPECT_EQ(selectionChanges.count(), 2);
    EXPECT_EQ(stored(kWorkspace), "C");
    // The literal pins the key format, with the workspace id "W" at its end; a changed format
    // would leave earlier choices unread.
    EXPECT_EQ(TaskListComposerListSelectionStore::storageKey(kWorkspace),
              "quorla.composer.today.list.W");
}

TEST_F(TaskListComposerListSelectionStoreTest, TheSameChoiceInMemoryIsWrittenAgainWithoutASignal) {
    const auto store = makeStore();
    store->select(domain::ListId{"B"}, kWorkspace);
    QSignalSpy selectionChanges(store.get(),
                                &TaskListComposerListSelectionStore::selectionsChanged);
    // Another writer of the file, which the next choice overwrites even though it is unchanged.
    shared_preferences::PreferencesFile(file_).set(
        QVariant(QStringLiteral("X")), TaskListComposerListSelectionStore::storageKey(kWorkspace));

    // Memory already holds B, so there is no signal and no post, but the write still happens and
    // turns X back into B.
    store->select(domain::ListId{"B"}, kWorkspace);

    EXPECT_EQ(selectionChanges.count(), 0);
    EXPECT_EQ(stored(kWorkspace), "B");
    EXPECT_EQ(postedChanges(), 1);
}

TEST_F(TaskListComposerListSelectionStoreTest, WorkspacesKeepTheirOwnChoices) {
    const auto store = makeStore();

    store->select(domain::ListId{"B"}, kWorkspace);
    store->select(domain::ListId{"D"}, kOtherWorkspace);

    const auto relaunched = makeStore();
    EXPECT_EQ(relaunched->rememberedListID(kWorkspace), domain::ListId{"B"});
    EXPECT_EQ(relaunched->rememberedListID(kOtherWorkspace), domain::ListId{"D"});
    EXPECT_EQ(postedChanges(), 2);
}

// Workspace ids are the server's texts; one holding "/" keeps its own entry.
TEST_F(TaskListComposerListSelectionStoreTest, WorkspaceIDsWithSlashesDoNotShareAnEntry) {
    const auto store = makeStore();

    // The ids differ by the trailing slash alone; if the key lost it, C would overwrite B and both
    // would answer C.
    store->select(domain::ListId{"B"}, domain::WorkspaceId{"u"});
    store->select(domain::ListId{"C"}, domain::WorkspaceId{"u/"});

    const auto relaunched = makeStore();
    EXPECT_EQ(relaunched->rememberedListID(domain::WorkspaceId{"u"}), domain::ListId{"B"});
    EXPECT_EQ(relaunched->rememberedListID(domain::WorkspaceId{"u/"}), domain::ListId{"C"});
}

}  // namespace
}  // namespace quorla::app_composition
