/*
 * Answers HTTP requests from a script, driven by socket signals on the event loop. Each connection
 * gathers bytes in a buffer of its own until they hold a complete request, which is recorded in
 * the shared state and answered by its exact path or else by the general response. Unless the
 * response hangs, head, body and streamed zeros go out in that order and closing the connection
 * ends the answer. The script is read when a request completes, so a response must be set before
 * then.
 */
#include "RPC/testing/StubHttpServer.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace quorla::rpc {

namespace {

// A complete request at the start of `buffer`, with the bytes it took; none while incomplete.
std::optional<std::pair<StubHttpRequest, qsizetype>> completeStubRequest(const QByteArray& buffer) {
    // For "POST /a HTTP/1.1", "Content-Length: 5" and the body "hello", the blank line is found at
    // 35, the body starts at 39 and the request is complete at 44 bytes. With fewer, the caller
    // keeps the buffer and asks again on the next read.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return std::nullopt;
    }
    // Splitting at the line feed leaves a carriage return on each line, which the trimming below
    // removes.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    StubHttpRequest request;
    request.method = requestLine.value(0).toStdString();
    request.path = requestLine.value(1).toStdString();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // A line with no colon, or with nothing before it, is skipped; a repeated name keeps its
        // last value.
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) {
            request.headers[lines[i].left(colon).trimmed().toLower().toStdString()] =
                lines[i].mid(colon + 1).trimmed().toStdString();
        }
    }
    const auto length = request.headers.find("content-length");
    const qsizetype bodyLength = length == request.headers.end()
                                     ? 0
                                     : QByteArray::fromStdString(length->second).toLongLong();
    const qsizetype bodyStart = headerEnd + 4;
    if (buffer.size() < bodyStart + bodyLength) {
        return std::nullopt;
    }
    request.body = buffer.mid(bodyStart, bodyLength).toStdString();
    return std::pair(std::move(request), bodyStart + bodyLength);
}

QByteArray stubResponseHead(const StubHttpResponse& response) {
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + " Stub\r\n";
    // Starting from `withoutLength` suppresses the computed length in the same way as a scripted
    // one does.
    bool hasLength = response.withoutLength;
    for (const auto& [name, value] : response.headers) {
        hasLength = hasLength || QByteArray::fromStdString(name).toLower() == "content-length";
        bytes += QByteArray::fromStdString(name) + ": " + QByteArray::fromStdString(value) + "\r\n";
    }
    if (!hasLength) {
        // A body of 5 bytes with 1000 streamed zeros announces 1005.
        const auto length = response.body.size() + response.streamedZeroBytes;
        bytes += "Content-Length: " + QByteArray::number(static_cast<qulonglong>(length)) + "\r\n";
    }
    bytes += "Connection: close\r\n\r\n";
    return bytes;
}

// Writes the streamed zeros a chunk at a time, whenever the socket has sent what it held, then
// closes the connection.
void streamStubZeros(QTcpSocket* socket, std::uint64_t count) {
    static const QByteArray zeros(256 * 1024, '\0');
    // Shared, because the connected copy of the lambda and the direct call below must count down
    // the same number.
    auto remaining = std::make_shared<std::uint64_t>(count);
    const auto writeMore = [socket, remaining] {
        // Waiting for an empty write buffer keeps at most one chunk in memory. 600 KiB go out as
        // 256, 256 and 88 KiB, and the next report then closes the connection.
        if (socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        if (*remaining == 0) {
            socket->disconnectFromHost();
            return;
        }
        const auto size = std::min<std::uint64_t>(*remaining, zeros.size());
        *remaining -= size;
        socket->write(zeros.constData(), static_cast<qint64>(size));
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, writeMore);
    // Starts the stream if nothing is pending; otherwise the report of the head and body being
    // written starts it.
    writeMore();
}

void answerStubRequest(QTcpSocket* socket, const StubHttpResponse& response,
                       StubHttpServer::State& state) {
    if (response.hang) {
        return;
    }
    socket->write(stubResponseHead(response));
    if (response.hangAfterHeaders) {
        // Kept as a guarded pointer, which turns null when the socket deletes itself after
        // disconnecting.
        state.heldAnswers.emplace_back(socket);
        return;
    }
    socket->write(QByteArray::fromStdString(response.body));
    if (response.streamedZeroBytes > 0) {
        streamStubZeros(socket, response.streamedZeroBytes);
    } else {
        socket->disconnectFromHost();
    }
}

void serveStubConnection(QTcpSocket* socket, const std::shared_ptr<StubHttpServer::State>& state) {
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, state, buffer] {
        *buffer += socket->readAll();
        auto request = completeStubRequest(*buffer);
        if (!request) {
            return;
        }
        buffer->remove(0, request->second);
        // The lookup and the copy of the response come before the request, and with it the path,
        // is moved into the record. Recording precedes answering, so a request that hangs is
        // recorded too.
        const auto own = state->responsesByPath.find(request->first.path);
        const StubHttpResponse response =
            own == state->responsesByPath.end() ? state->response : own->second;
        state->requests.push_back(std::move(request->first));
        answerStubRequest(socket, response, *state);
    });
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [state](qint64 bytes) {
        state->bytesSent += static_cast<std::uint64_t>(bytes);
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

}  // namespace

StubHttpServer::StubHttpServer()
    : server_(std::make_unique<QTcpServer>()), state_(std::make_shared<State>()) {
    // Port 0 lets the system choose a free port, which `origin` then reports.
    if (!server_->listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("the stub HTTP server cannot listen on 127.0.0.1: " +
                                 server_->errorString().toStdString());
    }
    QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(),
                     [server = server_.get(), state = state_] {
                         while (QTcpSocket* socket = server->nextPendingConnection()) {
                             serveStubConnection(socket, state);
                         }
                     });
}

// Defined here because the header only forward-declares QTcpServer, and the unique_ptr needs the
// complete type to delete it.
StubHttpServer::~StubHttpServer() = default;

std::string StubHttpServer::origin() const {
    return "http://127.0.0.1:" + std::to_string(server_->serverPort());
}

void StubHttpServer::respondWith(StubHttpResponse response) {
    state_->response = std::move(response);
}

void StubHttpServer::respondTo(std::string path, StubHttpResponse response) {
    state_->responsesByPath.insert_or_assign(std::move(path), std::move(response));
}

const std::vector<StubHttpRequest>& StubHttpServer::requests() const {
    return state_->requests;
}

std::uint64_t StubHttpServer::bytesSent() const {
    return state_->bytesSent;
}

void StubHttpServer::sendOnHeldAnswers(std::string_view bytes) {
    for (const QPointer<QTcpSocket>& socket : state_->heldAnswers) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState) {
            socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
        }
    }
}

}  // namespace quorla::rpc
