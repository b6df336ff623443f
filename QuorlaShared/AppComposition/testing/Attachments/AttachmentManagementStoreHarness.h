// Attachment management stores over one account of a real database, with thumbnails from the
// real loader over a real attachment cache folder, and recorders of their notices and events.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QTemporaryDir>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Attachments/AttachmentManagementStore.h"
#include "AppComposition/Attachments/AttachmentManagementThumbnailLoader.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/Attachments/AttachmentCacheLogic.h"
#include "AppLogic/Attachments/AttachmentCacheScope.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Workspace/WorkspaceLimits.h"
#include "Files/AttachmentCacheFileStore.h"
#include "Files/AttachmentCacheFileStoreActor.h"
#include "Runtime/Promise.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition::testing {

// An attachment of `byteSize` bytes and the given type, created at 2025-03-14T12:00:00Z, its
// content hash made of its id.
inline domain::TaskAttachment managedAttachment(const std::string& id, double byteSize,
                                                const std::string& mimeType,
                                                const std::string& fileName = "file") {
    std::string digits;
    for (const char each : id) {
        digits += "0123456789abcdef"[static_cast<unsigned char>(each) % 16];
    }
    digits.resize(64, 'c');
    return {.byteSize = byteSize,
            .contentHash = domain::AttachmentContentHash{"sha256:" + digits},
            .createdAt = {.seconds = 1'741'953'600, .nanoseconds = 0},
            .fileName = domain::CanonicalText{fileName},
            .id = domain::AttachmentId{id},
            .mimeType = domain::CanonicalText{mimeType},
            .objectKey = domain::TaskAttachmentObjectKey{"task-attachments/" + id}};
}

// A task of "w1" in list "l1" holding the attachments.
inline domain::Task managedTask(const std::string& id, const std::string& title,
                                std::vector<domain::TaskAttachment> attachments,
                                const std::string& orderKey = "a") {
    domain::Task task = app_logic::testing::testTask(id, "l1", orderKey);
    task.title = domain::TaskTitle{title};
    task.attachments = std::move(attachments);
    return task;
}

// A JPEG of the size, filled with the colour.
inline std::string managedJPEG(QSize size, const QColor& color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes.toStdString();
}

// What the server publishes beside the workspace.
struct ManagedFigures {
    std::int64_t attachmentBytesUsed = 0;
    domain::WorkspaceLimits limits;
};

// The workspace uses nothing of 1 GiB; files up to 10 MiB, 10 a task; no list-count limit.
inline ManagedFigures managedFigures(std::int64_t usedBytes = 0,
                                     std::int64_t storageBytes = 1'073'741'824) {
    using Value = domain::WorkspaceLimitValue;
    namespace Key = domain::WorkspaceLimitKey;
    ManagedFigures figures;
    figures.attachmentBytesUsed = usedBytes;
    figures.limits.values = {
        {std::string(Key::attachmentImageFileSizeLimitBytes), Value::finite(10'485'760)},
        {std::string(Key::attachmentPdfFileSizeLimitBytes), Value::finite(10'485'760)},
        {std::string(Key::taskAttachmentCountPerTask), Value::finite(10)},
        {std::string(Key::workspaceAttachmentStorageLimitBytes), Value::finite(storageBytes)},
    };
    return figures;
}

// Main thread only.
class AttachmentManagementStoreHarness {
public:
    explicit AttachmentManagementStoreHarness(
        const std::vector<domain::Task>& tasks,
        const std::vector<domain::List>& lists = {app_logic::testing::listOf("l1", "a")})
        : account(lists, tasks) {
        publish(managedFigures());
    }
    AttachmentManagementStoreHarness(const AttachmentManagementStoreHarness&) = delete;
    AttachmentManagementStoreHarness& operator=(const AttachmentManagementStoreHarness&) = delete;
    ~AttachmentManagementStoreHarness() {
        if (thumbnailGate) {
            thumbnailGate->resolve();
        }
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
    }

    // A store of the workspace whose thumbnails come from `loader` in the account's cache scope,
    // each load waiting for `thumbnailGate` while one is set.
    [[nodiscard]] std::unique_ptr<AttachmentManagementStore> makeStore(
        std::string workspaceId = kWorkspaceID) {
        return std::make_unique<AttachmentManagementStore>(
            domain::WorkspaceId{std::move(workspaceId)}, &accountData,
            [this](app_logic::AttachmentManagementItem item) -> QCoro::Task<std::optional<QImage>> {
                ++thumbnailRequests;
                if (thumbnailGate) {
                    auto waiting = thumbnailGate->wait();
                    co_await std::move(waiting);
                }
                auto loading = loader.load(scope(), item.attachment);
                co_return co_await std::move(loading);
            },
            [this](std::string key, bool isError) {
                notices.emplace_back(std::move(key), isError);
            });
    }

    // Stores the workspace document with these figures, as the server publishes them.
    void publish(const ManagedFigures& figures) {
        account.receiveWorkspaceFigures(figures.attachmentBytesUsed, figures.limits);
    }
    // The figures with a list-count limit of 0: every list is locked.
    [[nodiscard]] static ManagedFigures everyListLocked() {
        ManagedFigures figures = managedFigures();
        figures.limits.values.insert_or_assign(
            std::string(domain::WorkspaceLimitKey::workspaceListCountLimit),
            domain::WorkspaceLimitValue::finite(0));
        return figures;
    }

    [[nodiscard]] static app_logic::AttachmentCacheScope scope() {
        return app_logic::AttachmentCacheScope::of(domain::UserId{kUserID},
                                                   domain::WorkspaceId{kWorkspaceID});
    }

    // Writes `bytes` as the attachment's file in the account's cache, at its final leaf.
    void cache(const domain::TaskAttachment& attachment, const std::string& bytes) {
        const auto kind =
            domain::fromRawValue<domain::AttachmentMimeType>(attachment.mimeType.value);
        const auto leaf = app_logic::AttachmentCacheLogic::finalFileLeaf(
            {.attachmentId = attachment.id,
             .byteSize = static_cast<std::int64_t>(attachment.byteSize),
             .contentHash = attachment.contentHash,
             .mimeType = kind.value_or(domain::AttachmentMimeType::jpeg)});
        const auto key = app_logic::AttachmentCacheLogic::scopedFileKey(scope(), leaf.value());
        runtime::runToCompletion(
            files->run([key, bytes](const files::AttachmentCacheFileStore& store) {
                store.writeBytes(key, bytes);
            }));
    }

    [[nodiscard]] std::vector<std::string> noticeKeys() const {
        std::vector<std::string> keys;
        for (const auto& [key, isError] : notices) {
            keys.push_back(key);
        }
        return keys;
    }

    LocalAccountFixture account;
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
    AccountDataStore accountData{account.controller(), analytics};
    QTemporaryDir folder;
    std::shared_ptr<files::AttachmentCacheFileStoreActor> files =
        files::AttachmentCacheFileStoreActor::create(files::AttachmentCacheFileStore::create(
            std::filesystem::path(folder.path().toStdString())));
    AttachmentManagementThumbnailLoader loader{files};
    std::vector<std::pair<std::string, bool>> notices;
    int thumbnailRequests = 0;
    std::optional<runtime::Promise<void>> thumbnailGate;
};

}  // namespace quorla::app_composition::testing
