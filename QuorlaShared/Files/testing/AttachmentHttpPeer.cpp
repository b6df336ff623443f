/*
 * Runs an HTTP server as a child process and scripts it from the test. Commands go to its stdin as
 * one JSON object per line, and each is answered by one JSON line on stdout, read before the next
 * command is sent. Arrival notices come separately on stderr, where countArrivals picks them up.
 * Stdout therefore has to be the current read channel whenever nextLine runs.
 */
#include "Files/testing/AttachmentHttpPeer.h"

#include <cstdio>
#include <stdexcept>

#include <QByteArray>
#include <QProcess>
#include <nlohmann/json.hpp>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::files::testing {
namespace {

constexpr int kPeerWaitMilliseconds = 10000;
constexpr std::string_view kListening = "listening ";

// Blocks until a whole line is there. The limit applies to each wait for more output, not to the
// line as a whole.
std::string nextLine(QProcess& process) {
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(kPeerWaitMilliseconds)) {
            throw std::runtime_error("the attachment HTTP peer did not answer");
        }
    }
    return process.readLine().trimmed().toStdString();
}

// Bodies may hold any bytes, while JSON strings must be valid UTF-8, so they travel as base64.
std::string base64(const std::string& bytes) {
    return QByteArray::fromStdString(bytes).toBase64().toStdString();
}

std::string fromBase64(const std::string& text) {
    return QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString();
}

}  // namespace

// If this throws, the destructor below does not run, but destroying `process_` still ends the
// child.
AttachmentHttpPeer::AttachmentHttpPeer() : process_(std::make_unique<QProcess>()) {
    process_->start(QUORLA_NODE_EXECUTABLE, {QUORLA_ATTACHMENT_HTTP_PEER});
    if (!process_->waitForStarted(kPeerWaitMilliseconds)) {
        throw std::runtime_error("the attachment HTTP peer did not start");
    }
    const auto line = nextLine(*process_);
    if (!line.starts_with(kListening)) {
        throw std::runtime_error("the attachment HTTP peer did not listen: " + line);
    }
    origin_ = "http://127.0.0.1:" + line.substr(kListening.size());
}

AttachmentHttpPeer::~AttachmentHttpPeer() {
    // Closing stdin signals the end of input to the peer; it is killed only if it has not exited
    // within the wait.
    process_->closeWriteChannel();
    if (!process_->waitForFinished(kPeerWaitMilliseconds)) {
        process_->kill();
        process_->waitForFinished(kPeerWaitMilliseconds);
    }
}

void AttachmentHttpPeer::answer(const std::string& path, const AttachmentHttpPeerAnswer& answer) {
    nlohmann::json scripted = {{"status", answer.status},
                               {"headers", answer.headers},
                               {"withoutLength", answer.withoutLength},
                               {"hold", answer.hold}};
    // A streamed answer sends just its size, which keeps large bodies out of the command line;
    // otherwise the body itself is sent.
    if (answer.streamedBytes) {
        scripted["size"] = *answer.streamedBytes;
    } else {
        scripted["body"] = base64(answer.body);
    }
    if (answer.closeAfter) {
        scripted["closeAfter"] = *answer.closeAfter;
    }
    command(nlohmann::json{{"op", "answer"}, {"path", path}, {"answer", scripted}}.dump());
}

int AttachmentHttpPeer::release(const std::string& path) {
    return nlohmann::json::parse(command(nlohmann::json{{"op", "release"}, {"path", path}}.dump()))
        .at("released")
        .get<int>();
}

std::vector<AttachmentHttpPeerRequest> AttachmentHttpPeer::requests() {
    std::vector<AttachmentHttpPeerRequest> received;
    const auto answer = nlohmann::json::parse(command(R"({"op":"requests"})"));
    for (const auto& request : answer.at("requests")) {
        AttachmentHttpPeerRequest one{.method = request.at("method").get<std::string>(),
                                      .path = request.at("path").get<std::string>(),
                                      .headers = {},
                                      .body = fromBase64(request.at("body").get<std::string>())};
        for (const auto& [name, value] : request.at("headers").items()) {
            // A header value that is not a string, such as a list, is kept as its JSON text.
            one.headers.emplace(name, value.is_string() ? value.get<std::string>() : value.dump());
        }
        received.push_back(std::move(one));
    }
    return received;
}

// `count` is the total since the last reset, not the number of further requests: after waiting for
// 1, waiting for 2 needs just one more.
bool AttachmentHttpPeer::awaitRequests(std::size_t count) {
    return runtime::runUntil([&] {
        countArrivals();
        return arrived_ >= count;
    });
}

void AttachmentHttpPeer::reset() {
    command(R"({"op":"reset"})");
    // Raised only once the peer has confirmed the reset. Arrival lines carrying an earlier number
    // no longer match and are not counted, even if they are read late.
    ++resets_;
    arrived_ = 0;
}

std::string AttachmentHttpPeer::streamedBody(std::uint64_t size) {
    std::string body(size, '\0');
    for (std::uint64_t i = 0; i < size; ++i) {
        // Bytes run from 0 to 250 and start again, so index 251 holds 0. As 251 is prime, the
        // pattern does not line up with power-of-two blocks, and a misplaced block shows up in a
        // comparison.
        body[i] = static_cast<char>(i % 251);
    }
    return body;
}

// Counts the arrival lines; anything else on stderr is the peer's own complaint, passed on.
void AttachmentHttpPeer::countArrivals() {
    process_->setReadChannel(QProcess::StandardError);
    while (process_->canReadLine()) {
        const auto line = process_->readLine();
        if (line.startsWith("arrived ")) {
            const auto told = line.split(' ');
            // In "arrived 2 ..." the second word is the reset number, and the line counts only
            // while `resets_` is 2.
            if (told.size() >= 2 && told[1].toInt() == resets_) {
                ++arrived_;
            }
        } else {
            std::fputs(line.constData(), stderr);
        }
    }
    // Without switching back, the next command would look for its reply on stderr.
    process_->setReadChannel(QProcess::StandardOutput);
}

std::string AttachmentHttpPeer::command(const std::string& request) {
    // dump() writes no raw line breaks, so the newline added here marks the end of the command.
    process_->write(QByteArray::fromStdString(request + "\n"));
    process_->waitForBytesWritten(kPeerWaitMilliseconds);
    auto line = nextLine(*process_);
    // A reply without "ok" counts as a refusal.
    if (!nlohmann::json::parse(line).value("ok", false)) {
        throw std::runtime_error("the attachment HTTP peer refused a command: " + line);
    }
    return line;
}

// Turns a failed start into a null pointer and a message; `failure` is left untouched on success.
std::unique_ptr<AttachmentHttpPeer> startAttachmentHttpPeer(std::string& failure) {
    try {
        return std::make_unique<AttachmentHttpPeer>();
    } catch (const std::exception& error) {
        failure = error.what();
        return nullptr;
    }
}

}  // namespace quorla::files::testing
