// The staging file a download streams into, written chunk by chunk as the body arrives.
#pragma once

#include <filesystem>
#include <string_view>

namespace quorla::files {

// Owns one open file descriptor. Blocking: the HTTP client calls it on the thread pool, one call
// at a time. Failures throw std::system_error with the errno of the call that failed.
class AttachmentDownloadSink {
public:
    // Creates the file at `path` with mode 0600, refusing anything already there, a link
    // included (O_CREAT | O_EXCL | O_NOFOLLOW), so it never writes into a file it did not make.
    [[nodiscard]] static AttachmentDownloadSink create(const std::filesystem::path& path);

    // Takes over `descriptor`, open for writing.
    explicit AttachmentDownloadSink(int descriptor) noexcept;
    AttachmentDownloadSink(AttachmentDownloadSink&& other) noexcept;
    AttachmentDownloadSink& operator=(AttachmentDownloadSink&& other) noexcept;
    AttachmentDownloadSink(const AttachmentDownloadSink&) = delete;
    AttachmentDownloadSink& operator=(const AttachmentDownloadSink&) = delete;
    // Closes the file if close() did not, ignoring its errors.
    ~AttachmentDownloadSink();

    // Appends all of `bytes`, going on after short writes and interruptions.
    void write(std::string_view bytes);
    // Closes the file; throws when the system reports a failed write only now. Later calls do
    // nothing.
    void close();

private:
    int descriptor_ = -1;
};

}  // namespace quorla::files
