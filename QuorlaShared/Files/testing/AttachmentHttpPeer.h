// The attachment delivery host of the tests: a Node process (tests/peer/attachment-http-peer.mjs)
// serving scripted answers over plain HTTP on 127.0.0.1 and recording every request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QProcess;

namespace quorla::files::testing {

// How the peer answers every request to one path.
struct AttachmentHttpPeerAnswer {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    // A body of this many bytes (streamedBody) instead of `body`.
    std::optional<std::uint64_t> streamedBytes{};
    // Chunked, with no Content-Length.
    bool withoutLength = false;
    // Held unanswered until release().
    bool hold = false;
    // The connection is dropped after this many body bytes, short of the announced length.
    std::optional<std::uint64_t> closeAfter{};
};

// One request the peer has read to its end. Header names in lower case.
struct AttachmentHttpPeerRequest {
    std::string method;
    // The request target, query included.
    std::string path;
    std::map<std::string, std::string> headers;
    std::string body;
};

// Started once per suite. Blocks only while starting and while a command is answered, never
// while requests are served. A path without an answer gets 404.
class AttachmentHttpPeer {
public:
    AttachmentHttpPeer();
    ~AttachmentHttpPeer();
    AttachmentHttpPeer(const AttachmentHttpPeer&) = delete;
    AttachmentHttpPeer& operator=(const AttachmentHttpPeer&) = delete;

    // "http://127.0.0.1:<port>".
    [[nodiscard]] const std::string& origin() const noexcept { return origin_; }

    void answer(const std::string& path, const AttachmentHttpPeerAnswer& answer);
    // Answers the requests held at `path`; returns how many there were.
    int release(const std::string& path);
    // Every request read since the last reset, in order.
    [[nodiscard]] std::vector<AttachmentHttpPeerRequest> requests();
    // Runs the event loop until `count` requests have been read since the last reset; false when
    // they were not within a few seconds.
    [[nodiscard]] bool awaitRequests(std::size_t count);
    // Forgets every answer, request and held request, and drops every connection.
    void reset();

    // The body the peer streams for `size` bytes: byte i is i % 251.
    [[nodiscard]] static std::string streamedBody(std::uint64_t size);

private:
    std::string command(const std::string& request);
    void countArrivals();

    std::unique_ptr<QProcess> process_;
    std::string origin_;
    // Resets so far; arrivals told before the last one are not counted.
    int resets_ = 0;
    std::size_t arrived_ = 0;
};

// Starts a peer for a test suite, or answers null with the reason in `failure` (a suite set-up that
// throws only skips the suite, so the fixture fails each test with the reason instead).
[[nodiscard]] std::unique_ptr<AttachmentHttpPeer> startAttachmentHttpPeer(std::string& failure);

}  // namespace quorla::files::testing
