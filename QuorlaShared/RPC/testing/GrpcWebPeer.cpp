/*
 * Drives a Node child process over its standard streams. Commands go to its input as single JSON
 * lines, each answered by one line on its output, while notices of arriving calls come separately
 * on its error stream. PeerBehaviour builds the JSON fragments that script() sends. The
 * constructor has to consume the line announcing the port before the first command, or each answer
 * would be taken for the wrong command.
 */
#include "RPC/testing/GrpcWebPeer.h"

#include <cstdio>
#include <stdexcept>

#include <google/protobuf/message_lite.h>
#include <QByteArray>
#include <QProcess>

#include "Domain/Core/Json.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/NodePeerPackages.h"

namespace quorla::rpc {
namespace {

// Limits each single wait, not a whole exchange: readLine starts a new wait whenever part of a
// line has arrived.
constexpr int kCommandWaitMilliseconds = 10000;

// Serialized messages are arbitrary bytes, whereas JSON strings must be UTF-8 and dump() throws on
// invalid text, so payloads travel as base64.
std::string toBase64(const std::string& bytes) {
    return QByteArray::fromStdString(bytes).toBase64().toStdString();
}

std::string fromBase64(const std::string& text) {
    return QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString();
}

std::string readLine(QProcess& process) {
    // waitForReadyRead returns for any new data, even half a line, so the loop goes on until a
    // full line is buffered.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(kCommandWaitMilliseconds)) {
            throw std::runtime_error("the gRPC-Web peer did not answer");
        }
    }
    return process.readLine().trimmed().toStdString();
}

}  // namespace

PeerBehaviour PeerBehaviour::answer(const google::protobuf::MessageLite& response) {
    return {nlohmann::json{{"answer", toBase64(response.SerializeAsString())}}.dump()};
}

PeerBehaviour PeerBehaviour::error(int code, const std::string& message,
                                   const std::vector<rpc_contract::ErrorDetailPayload>& details) {
    // Created as an array so that an empty list is sent as [] and not as null: error(5, "gone")
    // gives {"error":{"code":5,"details":[],"message":"gone"}}.
    auto encoded = nlohmann::json::array();
    for (const auto& detail : details) {
        encoded.push_back({{"type", detail.typeName}, {"value", toBase64(detail.payload)}});
    }
    return {nlohmann::json{{"error", {{"code", code}, {"message", message}, {"details", encoded}}}}
                .dump()};
}

PeerBehaviour PeerBehaviour::trailersOnly(int code, const std::string& message) {
    return {nlohmann::json{{"trailersOnly", {{"status", code}, {"message", message}}}}.dump()};
}

PeerBehaviour PeerBehaviour::hang() {
    return {nlohmann::json{{"hang", true}}.dump()};
}

PeerBehaviour PeerBehaviour::acknowledgeAll() {
    return {nlohmann::json{{"acknowledgeAll", true}}.dump()};
}

PeerBehaviour PeerBehaviour::sequence(const std::vector<PeerBehaviour>& behaviours) {
    auto steps = nlohmann::json::array();
    for (const PeerBehaviour& behaviour : behaviours) {
        // Parsed back from text so that each step is nested as an object, not as a quoted string:
        // hang() then acknowledgeAll() gives {"sequence":[{"hang":true},{"acknowledgeAll":true}]}.
        steps.push_back(nlohmann::json::parse(behaviour.json));
    }
    return {nlohmann::json{{"sequence", steps}}.dump()};
}

GrpcWebPeer::GrpcWebPeer() : process_(std::make_unique<QProcess>()) {
    runtime::requireNodePeerPackages("the gRPC-Web peer", QUORLA_RPC_TEST_PEER);
    process_->start(QUORLA_NODE_EXECUTABLE, {QUORLA_RPC_TEST_PEER, QUORLA_TASKAPP_DESCRIPTOR_SET});
    if (!process_->waitForStarted(kCommandWaitMilliseconds)) {
        throw std::runtime_error("the gRPC-Web peer did not start");
    }
    const auto line = readLine(*process_);
    constexpr std::string_view kListening = "listening ";
    if (!line.starts_with(kListening)) {
        throw std::runtime_error("the gRPC-Web peer did not listen: " + line);
    }
    // The rest of the line is the port: "listening 50123" gives a host ending in ":50123".
    host_ = "http://127.0.0.1:" + line.substr(kListening.size());
}

GrpcWebPeer::~GrpcWebPeer() {
    // Closing the input is the signal to stop. A process still running after the wait is killed,
    // and since kill() does not wait, a second wait collects its end.
    process_->closeWriteChannel();
    if (!process_->waitForFinished(kCommandWaitMilliseconds)) {
        process_->kill();
        process_->waitForFinished(kCommandWaitMilliseconds);
    }
}

void GrpcWebPeer::script(const std::map<std::string, PeerBehaviour>& behaviours) {
    auto encoded = nlohmann::json::object();
    for (const auto& [method, behaviour] : behaviours) {
        encoded[method] = nlohmann::json::parse(behaviour.json);
    }
    // The answer's content is not used, but command() has to read it so that the next command gets
    // its own line.
    command(nlohmann::json{{"op", "script"}, {"behaviours", encoded}}.dump());
}

std::vector<PeerCall> GrpcWebPeer::takeCalls() {
    // Buffered notices are counted first and then cleared with the rest; left unread, they would
    // count towards the next awaitCalls.
    readNotices();
    callsSinceTake_ = 0;
    const auto answer = nlohmann::json::parse(command(R"({"op":"calls"})"));
    std::vector<PeerCall> calls;
    for (const auto& call : answer) {
        PeerCall received{.path = call.at("path").get<std::string>(),
                          .headers = {},
                          .request = fromBase64(call.at("request").get<std::string>())};
        for (const auto& [name, value] : call.at("headers").items()) {
            received.headers[name] = value.get<std::string>();
        }
        calls.push_back(std::move(received));
    }
    return calls;
}

std::size_t GrpcWebPeer::connections() {
    return nlohmann::json::parse(command(R"({"op":"connections"})"))
        .at("connections")
        .get<std::size_t>();
}

bool GrpcWebPeer::awaitCalls(std::size_t count) {
    // The count runs from the last takeCalls, not from the previous awaitCalls: after awaiting one
    // call, wait for a second with awaitCalls(2).
    return runtime::runUntil([&] {
        readNotices();
        return callsSinceTake_ >= count;
    });
}

// Counts the arrival notices; anything else on stderr is the server's own complaint, passed on.
void GrpcWebPeer::readNotices() {
    // canReadLine and readLine work on the current channel only. It must be set back to standard
    // output at the end, or the next command would look for its answer among the notices.
    process_->setReadChannel(QProcess::StandardError);
    while (process_->canReadLine()) {
        const auto line = process_->readLine();
        if (line.startsWith("received ")) {
            ++callsSinceTake_;
        } else {
            std::fputs(line.constData(), stderr);
        }
    }
    process_->setReadChannel(QProcess::StandardOutput);
}

std::string GrpcWebPeer::command(const std::string& line) {
    // The newline ends the command. The JSON itself contains none, as dump() without indentation
    // writes one line and escapes line breaks within strings.
    process_->write(QByteArray::fromStdString(line + "\n"));
    process_->waitForBytesWritten(kCommandWaitMilliseconds);
    return readLine(*process_);
}

std::unique_ptr<GrpcWebPeer> startGrpcWebPeer(std::string& failure) {
    try {
        // If the constructor throws, ~GrpcWebPeer does not run; only the QProcess member is
        // destroyed, which kills a process that is still running.
        return std::make_unique<GrpcWebPeer>();
    } catch (const std::exception& error) {
        failure = error.what();
        return nullptr;
    }
}

}  // namespace quorla::rpc
