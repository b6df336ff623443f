// A transfer service that runs no upload: it records the sessions and tasks it is given and lets a
// test end tasks and wake-ups when it chooses.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RPC/BackgroundUpload/BackgroundTransferService.h"
#include "Runtime/Promise.h"

namespace quorla::rpc {

// A started task that has not ended.
struct FakeUploadTask {
    BackgroundUploadRequest request;
    std::filesystem::path file;
    std::optional<std::string> description;

    bool operator==(const FakeUploadTask&) const = default;
};

class FakeUploadSession final : public BackgroundUploadSession {
public:
    FakeUploadSession(BackgroundSessionConfiguration configuration,
                      std::weak_ptr<BackgroundTransferDelegate> delegate);

    [[nodiscard]] std::optional<std::string> identifier() const override { return identity; }
    void startUploadTask(const BackgroundUploadRequest& request, const std::filesystem::path& file,
                         std::string description) override;
    // The running tasks' descriptions, then `otherTaskDescriptions`, read once `holdTaskList`
    // (when set) is resolved.
    QCoro::Task<std::vector<std::optional<std::string>>> taskDescriptions() override;
    void finishTasksAndInvalidate() override { invalidated = true; }

    // Ends the running task at `index` and tells the delegate.
    void completeTask(std::size_t index);
    // Tells the delegate that a wake-up's events have all been delivered.
    void finishEvents();

    BackgroundSessionConfiguration configuration;
    // The configuration's identifier unless a test takes it away.
    std::optional<std::string> identity;
    std::vector<FakeUploadTask> tasks;
    std::vector<std::optional<std::string>> otherTaskDescriptions;
    std::optional<runtime::Promise<void>> holdTaskList;
    bool invalidated = false;

private:
    std::weak_ptr<BackgroundTransferDelegate> delegate_;
};

class FakeBackgroundTransferService final : public BackgroundTransferService {
public:
    [[nodiscard]] std::shared_ptr<BackgroundUploadSession> makeSession(
        const BackgroundSessionConfiguration& configuration,
        std::weak_ptr<BackgroundTransferDelegate> delegate) override;

    // Every session made, in order.
    std::vector<std::shared_ptr<FakeUploadSession>> sessions;
};

}  // namespace quorla::rpc
