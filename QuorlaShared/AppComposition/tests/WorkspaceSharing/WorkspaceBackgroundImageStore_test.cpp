/*
 * Tests an in-memory image store in front of asynchronous file operations, with attention to
 * operations that overlap. The fake files log each call and, while `holding` is set, keep
 * operations pending until a test releases them, so the tests decide which one ends first. Results
 * are read through imageData(), and reads() shows whether the store went to the file or answered
 * from memory. What a load learns, including that there is no image, is remembered until a save, a
 * removal or an account removal changes it.
 */
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/testing/WorkspaceSharing/FakeWorkspaceBackgroundImageFiles.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace workspace_background_image_store_test {

using app_logic::WorkspaceBackgroundImageScope;

// Each of the other two scopes shares one part with kFirst, the user or the workspace, so a store
// that looked at only one part would mix them up.
const WorkspaceBackgroundImageScope kFirst{.userID = "u1", .workspaceID = "w1"};
const WorkspaceBackgroundImageScope kSecond{.userID = "u1", .workspaceID = "w2"};
const WorkspaceBackgroundImageScope kOtherUsers{.userID = "u2", .workspaceID = "w1"};

class WorkspaceBackgroundImageStoreTest : public ::testing::Test {
protected:
    // Holding is switched off first, so that operations started while the rest are released are
    // not held in turn. Running until idle then lets the tasks end before the members go, even
    // when a test stopped early.
    ~WorkspaceBackgroundImageStoreTest() override {
        files_->holding = false;
        files_->releaseAll();
        runtime::runUntilIdle();
    }

    runtime::TaskHandle<> startLoad(const WorkspaceBackgroundImageScope& scope) {
        // The callable owns copies of the store pointer and the scope, so the task does not depend
        // on the caller's variables while it is pending.
        return runtime::spawn([store = store_, scope] { return store->load(scope); });
    }
    runtime::TaskHandle<> startSave(const std::string& image,
                                    const WorkspaceBackgroundImageScope& scope) {
        // The 100 shows up in the stored image as a suffix: saving "new" makes imageData() return
        // "new@100".
        return runtime::spawn(
            [store = store_, image, scope] { return store->save(image, scope, 100); });
    }
    void load(const WorkspaceBackgroundImageScope& scope) {
        runtime::runToCompletion(store_->load(scope));
    }
    [[nodiscard]] std::size_t reads() const {
        return static_cast<std::size_t>(
            std::count(files_->calls.begin(), files_->calls.end(), "read"));
    }
    // Lets the held operation named `name` go and waits for `task` to end.
    void finish(const std::string& name, const runtime::TaskHandle<>& task) {
        // Turns the name into the position that release() expects. With two held operations of the
        // same name, the one held first is taken.
        const auto& held = files_->held();
        const auto found = std::find(held.begin(), held.end(), name);
        ASSERT_NE(found, held.end()) << name << " is not held";
        files_->release(static_cast<std::size_t>(found - held.begin()));
        ASSERT_TRUE(runtime::runUntil([&] { return task.isFinished(); }));
    }

    std::shared_ptr<app_logic::testing::FakeWorkspaceBackgroundImageFiles> files_ =
        std::make_shared<app_logic::testing::FakeWorkspaceBackgroundImageFiles>();
    std::shared_ptr<WorkspaceBackgroundImageStore> store_ =
        std::make_shared<WorkspaceBackgroundImageStore>(files_);
};

TEST_F(WorkspaceBackgroundImageStoreTest, OnlyALoadReadsTheFileAndOnlyOnce) {
    files_->files[kFirst] = "jpeg";
    // The file exists, but asking for the image neither reads it nor starts a load.
    EXPECT_EQ(store_->imageData(kFirst), std::nullopt);

    std::vector<WorkspaceBackgroundImageScope> changes;
    QObject::connect(
        store_.get(), &WorkspaceBackgroundImageStore::imageChanged,
        [&changes](const WorkspaceBackgroundImageScope& scope) { changes.push_back(scope); });
    load(kFirst);
    EXPECT_EQ(store_->imageData(kFirst), "jpeg");
    EXPECT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), kFirst);

    // With the file gone, a second read of kFirst would lose the image, so "jpeg" below has to
    // come from memory.
    files_->files.clear();
    load(kFirst);
    load(kSecond);
    load(kSecond);
    EXPECT_EQ(store_->imageData(kFirst), "jpeg");
    EXPECT_EQ(store_->imageData(kSecond), std::nullopt);
    // One read for kFirst and one for kSecond. The second load of kSecond adds none, because the
    // absence of a file is remembered too.
    EXPECT_EQ(reads(), 2U);
}

TEST_F(WorkspaceBackgroundImageStoreTest, ASaveIssuedDuringALoadWins) {
    for (const bool readEndsFirst : {true, false}) {
        SCOPED_TRACE(readEndsFirst ? "the read ends first" : "the save ends first");
        // Each round needs a scope of its own, since the store would answer the second load of a
        // known scope from memory.
        const WorkspaceBackgroundImageScope scope{.userID = "u1",
                                                  .workspaceID = readEndsFirst ? "w3" : "w4"};
        files_->files[scope] = "old";
        files_->holding = true;
        const auto loading = startLoad(scope);
        const auto saving = startSave("new", scope);
        // Both operations must be pending before either is released, otherwise they would not
        // overlap. The load was issued first, so the save is the newer one in both rounds.
        ASSERT_TRUE(runtime::runUntil([&] { return files_->held().size() == 2; }));

        if (readEndsFirst) {
            finish("read", loading);
            // The read brought back "old", but a save was issued in the meantime, so these
            // outdated bytes are not shown even before the save has ended.
            EXPECT_EQ(store_->imageData(scope), std::nullopt);
            finish("save", saving);
        } else {
            finish("save", saving);
            // The read ends last with "old" and must not replace what the save has stored.
            finish("read", loading);
        }
        EXPECT_EQ(store_->imageData(scope), "new@100");
        files_->holding = false;
        load(scope);
        EXPECT_EQ(store_->imageData(scope), "new@100");
    }
}

TEST_F(WorkspaceBackgroundImageStoreTest, OfTwoSavesTheLaterOnesBytesStay) {
    for (const bool laterEndsFirst : {true, false}) {
        SCOPED_TRACE(laterEndsFirst ? "the later write ends first" : "in order");
        files_->holding = true;
        const auto earlier = startSave("first", kFirst);
        const auto later = startSave("second", kFirst);
        ASSERT_TRUE(runtime::runUntil([&] { return files_->held().size() == 2; }));

        // The held list is first, second. Releasing 1 lets the second go and leaves the first at
        // 0; releasing 0 lets the first go and moves the second to 0. The next line therefore
        // releases the remaining one in either round.
        files_->release(laterEndsFirst ? 1 : 0);
        files_->release(0);
        ASSERT_TRUE(runtime::runUntil([&] { return earlier.isFinished() && later.isFinished(); }));

        // The order of the calls decides, not the order in which the writes end.
        EXPECT_EQ(store_->imageData(kFirst), "second@100");
    }
}

TEST_F(WorkspaceBackgroundImageStoreTest, AfterARemovalTheScopeIsKnownToHaveNoImage) {
    files_->files[kFirst] = "jpeg";
    load(kFirst);

    runtime::runToCompletion(store_->remove(kFirst));
    load(kFirst);

    EXPECT_EQ(store_->imageData(kFirst), std::nullopt);
    EXPECT_TRUE(files_->files.empty());
    // Only the load before the removal read the file. The one after it is answered by the
    // knowledge that no image is left.
    EXPECT_EQ(reads(), 1U);
}

TEST_F(WorkspaceBackgroundImageStoreTest, RemovingAnAccountForgetsOnlyThatUsersScopes) {
    for (const auto& scope : {kFirst, kSecond, kOtherUsers}) {
        files_->files[scope] = scope.userID + "/" + scope.workspaceID;
        load(scope);
    }
    // A save of the user still running when the account goes is dropped.
    const WorkspaceBackgroundImageScope saved{.userID = "u1", .workspaceID = "w3"};
    files_->holding = true;
    const auto saving = startSave("late", saved);
    ASSERT_TRUE(runtime::runUntil([&] { return files_->held().size() == 1; }));
    // Switched off before the account removal so that this runs through, while the save already
    // held stays pending until finish().
    files_->holding = false;

    runtime::runToCompletion(store_->removeAccount("u1"));
    finish("save", saving);

    EXPECT_EQ(store_->imageData(kFirst), std::nullopt);
    // The save ended after the removal, and its result must not bring back an image of the removed
    // account.
    EXPECT_EQ(store_->imageData(saved), std::nullopt);
    EXPECT_EQ(store_->imageData(kOtherUsers), "u2/w1");
    files_->files[kFirst] = "restored";
    load(kFirst);
    load(kOtherUsers);
    EXPECT_EQ(store_->imageData(kFirst), "restored");
    // Three reads at the start plus one for kFirst, which was forgotten and is read anew.
    // kOtherUsers belongs to u2, is still in memory and needs none.
    EXPECT_EQ(reads(), 4U);
}

TEST_F(WorkspaceBackgroundImageStoreTest, AFailedFileOperationChangesNothingInMemory) {
    files_->files[kFirst] = "jpeg";
    load(kFirst);
    for (const char* operation : {"read", "save", "remove", "removeAccount"}) {
        files_->failing[operation] = std::make_exception_ptr(std::runtime_error(operation));
    }

    // Uses kSecond because kFirst is already loaded and would not reach the failing read.
    EXPECT_THROW(runtime::runToCompletion(store_->load(kSecond)), std::runtime_error);
    EXPECT_THROW(runtime::runToCompletion(store_->save("new", kFirst, 100)), std::runtime_error);
    EXPECT_THROW(runtime::runToCompletion(store_->remove(kFirst)), std::runtime_error);
    EXPECT_THROW(runtime::runToCompletion(store_->removeAccount("u1")), std::runtime_error);
    EXPECT_EQ(store_->imageData(kFirst), "jpeg");

    // A failed read must not be remembered as "no image": once the files work again, loading
    // kSecond has to read and find it.
    files_->failing.clear();
    files_->files[kSecond] = "second";
    load(kSecond);
    EXPECT_EQ(store_->imageData(kSecond), "second");
}

}  // namespace workspace_background_image_store_test
}  // namespace quorla::app_composition
