/*
 * Tests the store that keeps one background image for each user and workspace. Saving sends the
 * image through an encoder given to the constructor and writes the result to a .jpg file named by
 * the workspace's digest, in a folder named by the user's; reading and removing go by the same
 * paths. All tests but the last plug in a fake encoder whose output names its input, so the
 * expected bytes can be spelled out. Failed saves, the order of overlapping operations and the
 * store's lifetime during a save are covered too.
 */
#include "Files/DirectoryWorkspaceBackgroundImageFiles.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include "Files/AttachmentImageCompressionError.h"
#include "Files/AttachmentImageCompressor.h"
#include "Files/testing/TestImages.h"
#include "FilesTestSupport.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::files {
namespace {

namespace fs = std::filesystem;
using app_logic::WorkspaceBackgroundImageScope;

// sha256("u1") and sha256("w1").
const std::string kUser1 = "bb82030dbc2bcaba32a90bf2e207a84a856fc5f033b77c480836ab6f77f40f19";
// Both digests are literals instead of being computed, so a change in how the store names its
// files fails the tests.
const std::string kWorkspace1 = "60c5590f72eef292f9545afc28bf63ca91d2016a0a288f90f9a32f89d3fffcaf";

// Beside the real encoder, this stand-in makes the stored bytes show what went in, refuses "not an
// image" and can be held on its pool thread.
struct StandInEncoder {
    // Guards the fields below while encode runs on a pool thread and the test on the main one.
    // Tests set holdFirst before the first save and read the results after the tasks have ended,
    // so they do both without it.
    std::mutex mutex;
    std::condition_variable changed;
    bool holdFirst = false;
    bool firstStarted = false;
    bool released = false;
    bool overlapped = false;
    int calls = 0;
    std::vector<std::thread::id> threads;

    std::string encode(std::string_view image, std::int64_t maximumPixelSize) {
        std::unique_lock lock(mutex);
        const int call = ++calls;
        threads.push_back(std::this_thread::get_id());
        if (holdFirst && call == 1) {
            firstStarted = true;
            // The test waits in its event loop, which a changed flag alone does not wake.
            runtime::wakeMainLoop();
            // Waiting gives up the mutex, so the test can set released and a second call can get
            // in. That second call also ends the wait, so an overlap shows up as a failed check
            // and not as a hang.
            changed.wait(lock, [&] { return released || calls > 1; });
            overlapped = calls > 1;
        }
        // Wakes a held first call when this is the second one.
        changed.notify_all();
        if (image == "not an image") {
            throw std::invalid_argument("unreadable");
        }
        // For example, "png" at 1920 gives "jpeg 1920 of png".
        return "jpeg " + std::to_string(maximumPixelSize) + " of " + std::string(image);
    }
};

class DirectoryWorkspaceBackgroundImageFilesTest : public ::testing::Test {
protected:
    // An invalid QTemporaryDir has an empty path, which would turn directory into a path relative
    // to the working directory.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    template <class T>
    T run(QCoro::Task<T> task) {
        return runtime::runToCompletion(std::move(task));
    }

    QTemporaryDir folder_;
    // Just a path: nothing is created here, so a test can tell whether the store made the folder.
    const fs::path directory =
        fs::path(folder_.path().toStdString()) / "workspace-background-images";
    // Shared with the lambda given to the store, so the encoder lives as long as a store that may
    // still call it.
    std::shared_ptr<StandInEncoder> encoder = std::make_shared<StandInEncoder>();
    std::shared_ptr<DirectoryWorkspaceBackgroundImageFiles> files =
        std::make_shared<DirectoryWorkspaceBackgroundImageFiles>(
            directory, [encoder = encoder](std::string_view image, std::int64_t size) {
                return encoder->encode(image, size);
            });
};

TEST_F(DirectoryWorkspaceBackgroundImageFilesTest, StoresTheReencodedImageUnderBothDigests) {
    const WorkspaceBackgroundImageScope scope{"u1", "w1"};

    const auto saved = run(files->save("png", scope, 1920));

    EXPECT_EQ(saved, "jpeg 1920 of png");
    EXPECT_EQ(testing::readFile(directory / kUser1 / (kWorkspace1 + ".jpg")), saved);
    EXPECT_EQ(run(files->read(scope)), saved);
    EXPECT_EQ(run(files->save("png", scope, 400)), "jpeg 400 of png");
    EXPECT_EQ(run(files->read(scope)), "jpeg 400 of png");
    // One entry after two saves: the second image replaced the first, and no temporary file stayed
    // behind.
    std::vector<fs::path> entries(fs::directory_iterator(directory / kUser1), {});
    EXPECT_EQ(entries, std::vector{directory / kUser1 / (kWorkspace1 + ".jpg")});
}

TEST_F(DirectoryWorkspaceBackgroundImageFilesTest, ReadingBeforeAnySaveGivesNoneAndCreatesNothing) {
    EXPECT_EQ(run(files->read({"u1", "w1"})), std::nullopt);

    // Removing what was never saved succeeds quietly and must not create the folder either.
    run(files->remove({"u1", "w1"}));
    run(files->removeAccount("u1"));

    EXPECT_FALSE(fs::exists(directory));
}

TEST_F(DirectoryWorkspaceBackgroundImageFilesTest, AFailedReencodingLeavesTheEarlierImage) {
    const WorkspaceBackgroundImageScope scope{"u1", "w1"};
    run(files->save("first", scope, 1920));

    const auto error = testing::thrownError<std::invalid_argument>(
        [&] { (void)run(files->save("not an image", scope, 1920)); });
    // This user has no folder yet, unlike the one above, so the failure could leave an empty one
    // behind.
    const auto neverSaved = testing::thrownError<std::invalid_argument>([&] {
        (void)run(files->save("not an image", {"u2", "w1"}, 1920));
    });

    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "unreadable");
    EXPECT_TRUE(neverSaved);
    EXPECT_EQ(run(files->read(scope)), "jpeg 1920 of first");
    // The one entry is the folder of u1; the failed save for u2 left none.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), {}), 1);
}

TEST_F(DirectoryWorkspaceBackgroundImageFilesTest, AFailedWriteRemovesItsTemporaryFile) {
    const WorkspaceBackgroundImageScope scope{"u1", "w1"};
    // A folder that is not empty stands where the image file belongs, so the new file cannot take
    // its place.
    fs::create_directories(directory / kUser1 / (kWorkspace1 + ".jpg") / "inside");

    const auto error = testing::thrownError<fs::filesystem_error>(
        [&] { (void)run(files->save("png", scope, 1920)); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), std::errc::is_a_directory);
    // Just the folder made above may be left; a forgotten temporary file would be a second entry.
    std::vector<fs::path> entries(fs::directory_iterator(directory / kUser1), {});
    EXPECT_EQ(entries, std::vector{directory / kUser1 / (kWorkspace1 + ".jpg")});
}

TEST_F(DirectoryWorkspaceBackgroundImageFilesTest, UsersAndWorkspacesHaveTheirOwnImages) {
    run(files->save("a", {"u1", "w1"}, 10));
    run(files->save("b", {"u2", "w1"}, 10));
    run(files->save("c", {"u1", "w2"}, 10));

    run(files->remove({"u1", "w2"}));
    EXPECT_EQ(run(files->read({"u1", "w2"})), std::nullopt);
    // The image of w1 is still in there, so removing w2 must not take the user's folder along.
    EXPECT_TRUE(fs::is_directory(directory / kUser1));
    run(files->removeAccount("u1"));

    EXPECT_EQ(run(files->read({"u1", "w1"})), std::nullopt);
    EXPECT_FALSE(fs::exists(directory / kUser1));
    // The same workspace of another user outlives the removal of u1.
    EXPECT_EQ(run(files->read({"u2", "w1"})), "jpeg 10 of b");
}

TEST_F(DirectoryWorkspaceBackgroundImageFilesTest, AnyIdentifierReachesTheDiskOnlyAsItsDigest) {
    // Identifiers with separators, parent segments and bytes outside ASCII. Used as a path, the
    // first would lead out of the folder.
    const std::vector<WorkspaceBackgroundImageScope> scopes = {
        {"a/../b", "../../etc"}, {"\xe6\x97\xa5\xe6\x9c\xac", "/"}, {"", ""}};
    for (const auto& scope : scopes) {
        // The image text carries both identifiers, so a mix-up between scopes would show on
        // reading.
        run(files->save(scope.userID + "|" + scope.workspaceID, scope, 5));
    }

    for (const auto& scope : scopes) {
        SCOPED_TRACE(scope.userID);
        EXPECT_EQ(run(files->read(scope)), "jpeg 5 of " + scope.userID + "|" + scope.workspaceID);
    }
    std::set<std::string> names;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(folder_.path().toStdString()))) {
        names.insert(entry.path().filename().string());
    }
    // The images folder, and for each scope one user folder and one file: 1 + 2 * 3 = 7 different
    // names.
    EXPECT_EQ(names.size(), 1 + 2 * scopes.size());
    for (const auto& name : names) {
        // A SHA-256 digest has 64 hex digits, and ".jpg" makes it 68.
        EXPECT_TRUE(name == "workspace-background-images" || name.size() == 64 || name.size() == 68)
            << name;
    }
}

// The first re-encoding holds on until the test lets it go, or until another one starts beside
// it, which only a missing lock allows.
TEST_F(DirectoryWorkspaceBackgroundImageFilesTest, RunsOneOperationAtATimeOffTheMainThread) {
    encoder->holdFirst = true;
    const WorkspaceBackgroundImageScope scope{"u1", "w1"};

    // A QCoro task starts when it is called, so all three operations are under way or queued
    // before the first is let go.
    auto first = files->save("first", scope, 10);
    auto second = files->save("second", scope, 10);
    auto reading = files->read(scope);
    ASSERT_TRUE(runtime::runUntil([&] {
        const std::lock_guard lock(encoder->mutex);
        return encoder->firstStarted;
    }));
    // Gives the second operation its chance to start beside the held one, were nothing keeping it
    // back.
    runtime::runUntilIdle();
    {
        const std::lock_guard lock(encoder->mutex);
        // Set under the mutex, so the change cannot fall between the encoder's check of its
        // condition and its going to sleep, where the wake-up would be lost.
        encoder->released = true;
    }
    encoder->changed.notify_all();

    EXPECT_EQ(run(std::move(first)), "jpeg 10 of first");
    EXPECT_EQ(run(std::move(second)), "jpeg 10 of second");
    // The read was asked for last, so it sees the second image and not the first.
    EXPECT_EQ(run(std::move(reading)), "jpeg 10 of second");
    EXPECT_FALSE(encoder->overlapped);
    for (const auto& thread : encoder->threads) {
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

TEST_F(DirectoryWorkspaceBackgroundImageFilesTest, ARunningOperationKeepsTheFiles) {
    std::weak_ptr<DirectoryWorkspaceBackgroundImageFiles> weak = files;
    auto saving = files->save("png", {"u1", "w1"}, 10);

    // Drops the fixture's share, so that the running save alone keeps the store alive.
    files.reset();

    EXPECT_EQ(run(std::move(saving)), "jpeg 10 of png");
    // The save gave up its share at the end; a store still alive here would be a leak.
    EXPECT_TRUE(weak.expired());
}

// The files as the application makes them, with the image compressor's re-encoding.
TEST(DirectoryWorkspaceBackgroundImageFilesWithTheImageCompressorTest,
     StoresAJPEGNoLargerThanAskedAndRefusesWhatIsNoImage) {
    QTemporaryDir folder;
    const auto directory = fs::path(folder.path().toStdString()) / "workspace-background-images";
    const auto files = std::make_shared<DirectoryWorkspaceBackgroundImageFiles>(
        directory, &AttachmentImageCompressor::backgroundJPEG);
    const WorkspaceBackgroundImageScope scope{"u1", "w1"};
    const auto png = testing::encodedImage(testing::cornerImage(1000, 500), "png");
    struct Row {
        std::int64_t maximum;
        QSize size;
    };
    // An image of 1000 by 500 already fits into 1920 and is not enlarged. At 400 the shorter side
    // follows the ratio: 500 * 400 / 1000 = 200.
    for (const auto& [maximum, size] : std::vector<Row>{{1920, {1000, 500}}, {400, {400, 200}}}) {
        SCOPED_TRACE(maximum);

        const auto saved = runtime::runToCompletion(files->save(png, scope, maximum));

        const auto stored = testing::readFile(directory / kUser1 / (kWorkspace1 + ".jpg"));
        EXPECT_EQ(stored, saved);
        EXPECT_EQ(runtime::runToCompletion(files->read(scope)), saved);
        const auto image = QImage::fromData(QByteArray::fromStdString(stored), "jpeg");
        EXPECT_EQ(image.size(), size);
        EXPECT_TRUE(testing::isNear(testing::colourNear(image, true, true), testing::kBottomRight));
    }
    // The image of the last round, at most 400 pixels wide, which the refused save must leave
    // alone.
    const auto kept = testing::readFile(directory / kUser1 / (kWorkspace1 + ".jpg"));

    const auto refused = testing::thrownError<AttachmentImageCompressionError>(
        [&] { (void)runtime::runToCompletion(files->save("not an image", scope, 1920)); });

    EXPECT_EQ(refused, AttachmentImageCompressionError::unreadable);
    EXPECT_EQ(runtime::runToCompletion(files->read(scope)), kept);
}

}  // namespace
}  // namespace quorla::files
