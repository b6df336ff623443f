/*
 * Runs a Node script as a child process and talks to it over its pipes, one line of JSON out and
 * one line back. The constructor starts Node and the destructor ends it. Waits for an answer or
 * for a normal exit run this thread's event loop, while the waits for the start and after a kill
 * block it.
 */
#include "LocalMCP/testing/MCPSDKPeer.h"

#include <cstdio>
#include <stdexcept>

#include <QByteArray>
#include <QProcess>

#include "Domain/Core/Json.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/NodePeerPackages.h"

namespace quorla::local_mcp {

namespace {
constexpr int kPeerStartMilliseconds = 10000;
}  // namespace

MCPSDKPeer::MCPSDKPeer() : process_(std::make_unique<QProcess>()) {
    runtime::requireNodePeerPackages("the MCP SDK peer", QUORLA_LOCAL_MCP_TEST_PEER);
    // The SDK's own complaints go to the test's output.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(QUORLA_NODE_EXECUTABLE, {QUORLA_LOCAL_MCP_TEST_PEER});
    if (!process_->waitForStarted(kPeerStartMilliseconds)) {
        throw std::runtime_error("the MCP SDK peer did not start");
    }
}

MCPSDKPeer::~MCPSDKPeer() {
    // Gives the peer end of input, so it has to come before the wait for its exit.
    process_->closeWriteChannel();
    // The peer closes its client, which may still talk to a server on this loop.
    if (!runtime::runUntil([this] { return process_->state() == QProcess::NotRunning; })) {
        process_->kill();
        process_->waitForFinished(kPeerStartMilliseconds);
    }
}

nlohmann::json MCPSDKPeer::command(const nlohmann::json& command, std::chrono::milliseconds limit) {
    // dump() escapes line breaks inside strings, so the added newline is the only one and ends the
    // command.
    process_->write(QByteArray::fromStdString(command.dump() + "\n"));
    if (!runtime::runUntil([this] { return process_->canReadLine(); }, limit)) {
        throw std::runtime_error("the MCP SDK peer did not answer " + command.dump());
    }
    return nlohmann::json::parse(process_->readLine().trimmed().toStdString());
}

}  // namespace quorla::local_mcp
