/*
 * Queues each download behind a promise that the test answers, oldest first. The waiting coroutine
 * and the queue entry hold the same promise, so answering the entry resumes the download.
 */
#include "UIKitText/testing/HeldFontDownloader.h"

#include <exception>
#include <utility>

namespace quorla::uikit_text {

HeldFontDownloader::~HeldFontDownloader() {
    while (!held_.empty()) {
        fail(DynamicFontError(DynamicFontError::Case::cancelled));
    }
}

QCoro::Task<void> HeldFontDownloader::download(std::string url, std::filesystem::path destination,
                                               DynamicFontByteProgress progress,
                                               runtime::CancellationToken cancellation) {
    ++calls_;
    // Cancellation is looked at only here; a held call ends through complete or fail. A call
    // cancelled on entry is counted but never held.
    cancellation.throwIfCancelled();
    const runtime::Promise<std::filesystem::path> answer;
    held_.push_back({std::move(url), std::move(progress), answer});
    const std::filesystem::path source = co_await answer.wait();
    std::filesystem::copy_file(source, destination);
}

void HeldFontDownloader::report(std::int64_t received, std::optional<std::int64_t> expected) const {
    held_.front().progress(received, expected);
}

void HeldFontDownloader::complete(const std::filesystem::path& source) {
    // Needs a held call. The entry leaves the queue before it is answered, so code resumed by the
    // answer no longer sees it.
    const Held held = std::move(held_.front());
    held_.pop_front();
    held.answer.resolve(source);
}

void HeldFontDownloader::fail(const DynamicFontError& error) {
    const Held held = std::move(held_.front());
    held_.pop_front();
    held.answer.fail(std::make_exception_ptr(error));
}

}  // namespace quorla::uikit_text
