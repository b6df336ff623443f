// The program's object transfers as a process: an attachment and an avatar uploaded through the
// client's real parts, the attachment downloaded again under a grant and the avatar fetched from
// the public assets port it reports, with the objects kept owner-only and the store still of the
// schema earlier servers open.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayLogic.h"
#include "LocalServer/Identity/ServerCrypto.h"
#include "LocalServer/LocalServer.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/LocalAttachmentClient.h"
#include "LocalServer/testing/LocalServerProcess.h"
#include "LocalServer/testing/LocalSharingUser.h"
#include "LocalServer/testing/PushCalls.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "LocalServer/testing/SettableServerClock.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::local_server {
namespace {

using testing::LocalAttachmentClient;
using testing::LocalServerProcess;
using testing::LocalSharingUser;

constexpr auto kOwnerOnlyFile =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

class TransfersProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    [[nodiscard]] std::filesystem::path path(const std::string& name) const {
        return std::filesystem::path(home.path().toStdString()) / name;
    }

    QTemporaryDir home;
};

TEST_F(TransfersProgramTest, AnAttachmentAndAnAvatarMakeTheRoundTripThroughTheProgram) {
    LocalServerProcess::Options options{
        .home = path("home"), .dataFolder = path("data"), .keepsItsPorts = true};
    std::unique_ptr<LocalSharingUser> ann;
    std::uint16_t assetsPort = 0;
    {
        LocalServerProcess first(options);
        options = first.onTheSamePorts(options);
        assetsPort = first.assetsPort();
        ASSERT_NE(assetsPort, 0);
        ann = std::make_unique<LocalSharingUser>(first.port(), first.documentsPort(), "ann", false);
        ASSERT_EQ(first.terminate(), 0) << first.errorOutput();
    }
    // A task in Ann's own workspace, written into the stopped store as the server writes one.
    BootstrappedAccount account;
    {
        const testing::SettableServerClock clock;
        ServerStore store(path("data") / kStoreFileName, clock, {});
        account = testing::bootstrapAccountOf(store, ann->uid);
        store.write([&](StoreWriter& writer) {
            (void)testing::writeTask(writer, account.workspaceId, account.listId, "t1", "Receipts");
        });
    }
    LocalServerProcess server(options);
    ASSERT_EQ(server.assetsPort(), assetsPort);

    LocalAttachmentClient files(ann->client);
    const std::string pdf = "%PDF-1.4\n" + randomBytes(300'000);
    const auto uploaded = files.upload(pdf, "receipt.pdf", domain::AttachmentMimeType::pdf,
                                       account.workspaceId, "t1");
    ASSERT_EQ(uploaded.state, app_logic::AttachmentUploadState::succeeded);
    ASSERT_TRUE(uploaded.attachmentId);
    // Another of Ann's sessions, with a cache of its own, opens the file again.
    LocalAttachmentClient again(ann->client);
    const auto held = domain::TaskAttachment{
        .byteSize = static_cast<double>(pdf.size()),
        .contentHash = domain::AttachmentContentHash{"sha256:" + sha256Hex(pdf)},
        .createdAt = {},
        .fileName = "receipt.pdf",
        .id = *uploaded.attachmentId,
        .mimeType = {"application/pdf"},
        .objectKey = {"task-attachments/" + uploaded.attachmentId->value}};
    const auto grant = again.grant(account.workspaceId, "t1", held);
    EXPECT_EQ(sha256Hex(again.download(grant.request)), sha256Hex(pdf));

    const auto jpeg = testing::testJpeg(512);
    const auto key = files.uploadAvatar(jpeg);
    const auto url = app_logic::MembershipAvatarDisplayLogic::publicImageURL(
        key, "http://127.0.0.1:" + std::to_string(assetsPort));
    ASSERT_TRUE(url);
    const auto fetched = testing::fetchBytes(ann->client.network(), *url);
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, jpeg);
    ASSERT_EQ(server.terminate(), 0) << server.errorOutput();

    const auto objects = path("data") / "objects";
    EXPECT_EQ(std::filesystem::status(objects).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    for (const auto& digest : {sha256Hex(pdf), sha256Hex(jpeg)}) {
        EXPECT_EQ(
            std::filesystem::status(objects / digest).permissions() & std::filesystem::perms::all,
            kOwnerOnlyFile);
    }
    persistence::SqlConnection sql(path("data") / kStoreFileName, 5000,
                                   persistence::SqlConnectionAccess::readOnly);
    const auto version = sql.fetchOne("SELECT value FROM meta WHERE key = 'schema_version'");
    ASSERT_TRUE(version);
    EXPECT_EQ(persistence::readIntegerColumn(*version, "value"), 3);
}

}  // namespace
}  // namespace quorla::local_server
