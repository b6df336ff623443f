// The unreviewed hand-over through the application's own direct client, staged for a background
// upload in a temporary group folder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "AppComposition/AIExtraction/AIExtractionStore.h"
#include "AppComposition/testing/AIExtractionStoreHarness.h"
#include "AppLogic/Config/ClientMetadata.h"
#include "RPC/AIExtraction/BackgroundAIExtractionClient.h"
#include "RPC/BackgroundUpload/BackgroundAIExtractionSessions.h"
#include "RPC/testing/FakeBackgroundTransferService.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::app_composition {
namespace {

// Checks the hand-over at its far end: the request is read back from the staged file and compared
// field by field, so the store's mapping and the client's encoding are tested together.
TEST(AIExtractionStoreUploadTest, UnreviewedPhotosAreStagedForTheChosenListInTheSentLanguage) {
    QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    // The service and the sessions built on it are local to the test, so the recorded transfers
    // are this run's alone.
    rpc::FakeBackgroundTransferService service;
    const auto sessions = rpc::BackgroundAIExtractionSessions::create(service, root);
    testing::AIExtractionStoreHarness harness;
    harness.locale = "en-XA";
    const auto store = harness.makeStore(
        app_logic::AIExtractionMode::photo, true,
        std::make_shared<rpc::BackgroundAIExtractionClient>(
            "https://h", std::make_shared<rpc::FakeIDTokenProvider>(),
            std::make_shared<app_logic::ClientMetadata>(rpc::testClientMetadata()), "group.app",
            rpc::BackgroundUploadSource::app, sessions));
    store->setDestinationID(domain::ListId{"work"});
    // These bytes are not valid UTF-8, so any text conversion on the way would show. The hex
    // escapes end before "one" and "two" because o and t are not hex digits.
    ASSERT_FALSE(store->appendImages({"\xff\xd8one", "\xff\xd8two"}));

    store->extractImages();
    // Waits for the phase to leave processing instead of for an idle loop, because offloaded work
    // does not count as event loop activity.
    ASSERT_TRUE(runtime::runUntil(
        [&store] { return store->phase() != AIExtractionStore::Phase::processing; }));
    runtime::finishOffloadedWork();

    EXPECT_EQ(store->phase(), AIExtractionStore::Phase::submitted);
    EXPECT_FALSE(store->failure().has_value());
    ASSERT_EQ(service.sessions.size(), 1U);
    // Both photos travel in one request, hence one task and one file.
    ASSERT_EQ(service.sessions.at(0)->tasks.size(), 1U);
    // Binary mode matters: newline translation would alter the encoded message on some platforms.
    std::ifstream staged(service.sessions.at(0)->tasks.at(0).file, std::ios::binary);
    taskapp::v1::CreateTasksFromAIRequest sent;
    // Stream buffer iterators read each byte, including those that formatted input would skip as
    // white space.
    ASSERT_TRUE(sent.ParseFromString(
        {std::istreambuf_iterator<char>(staged), std::istreambuf_iterator<char>()}));
    EXPECT_EQ(sent.workspace_id().value(), "w1");
    EXPECT_EQ(sent.list_id().value(), "work");
    EXPECT_EQ(sent.language(), "en");
    EXPECT_EQ(sent.origin(), taskapp::v1::TASK_CREATION_ORIGIN_AI);
    ASSERT_EQ(sent.images().jpeg_images_size(), 2);
    // Checking the second photo covers order as well as content.
    EXPECT_EQ(sent.images().jpeg_images(1), "\xff\xd8two");
    EXPECT_EQ(sent.images().source(), taskapp::v1::TASK_CANDIDATE_IMAGE_SOURCE_PHOTO);
    EXPECT_TRUE(harness.client->calls.empty());
}

}  // namespace
}  // namespace quorla::app_composition
