/*
 * Stands in for background uploads entirely in memory: starting an upload only appends to the
 * session's task list, and delegate callbacks happen when a test calls completeTask or
 * finishEvents. Sessions hold their delegate weakly, so these calls skip the callback once the
 * delegate is gone.
 */
#include "RPC/testing/FakeBackgroundTransferService.h"

#include <utility>

namespace quorla::rpc {

FakeUploadSession::FakeUploadSession(BackgroundSessionConfiguration configuration,
                                     std::weak_ptr<BackgroundTransferDelegate> delegate)
    : configuration(std::move(configuration)),
      identity(this->configuration.identifier),
      delegate_(std::move(delegate)) {}

void FakeUploadSession::startUploadTask(const BackgroundUploadRequest& request,
                                        const std::filesystem::path& file,
                                        std::string description) {
    tasks.push_back({.request = request, .file = file, .description = std::move(description)});
}

QCoro::Task<std::vector<std::optional<std::string>>> FakeUploadSession::taskDescriptions() {
    if (holdTaskList) {
        co_await holdTaskList->wait();
    }
    std::vector<std::optional<std::string>> descriptions;
    // Read after the wait, so a task completed while the list was held is absent: with tasks A and
    // B, completeTask(0) during the hold leaves only B.
    for (const auto& task : tasks) {
        descriptions.push_back(task.description);
    }
    descriptions.insert(descriptions.end(), otherTaskDescriptions.begin(),
                        otherTaskDescriptions.end());
    co_return descriptions;
}

void FakeUploadSession::completeTask(std::size_t index) {
    // Copied before the erase, which would invalidate a reference. The task is gone before the
    // delegate hears of it, and later indexes move down by one, so completeTask(0) twice ends the
    // first two tasks. An index out of range throws from at().
    const auto ended = tasks.at(index);
    tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(index));
    if (auto delegate = delegate_.lock()) {
        delegate->taskDidComplete(*this, ended.description);
    }
}

void FakeUploadSession::finishEvents() {
    if (auto delegate = delegate_.lock()) {
        delegate->didFinishEvents(*this);
    }
}

std::shared_ptr<BackgroundUploadSession> FakeBackgroundTransferService::makeSession(
    const BackgroundSessionConfiguration& configuration,
    std::weak_ptr<BackgroundTransferDelegate> delegate) {
    auto session = std::make_shared<FakeUploadSession>(configuration, std::move(delegate));
    // The service shares ownership, so a test can still inspect a session that its user has
    // released.
    sessions.push_back(session);
    return session;
}

}  // namespace quorla::rpc
