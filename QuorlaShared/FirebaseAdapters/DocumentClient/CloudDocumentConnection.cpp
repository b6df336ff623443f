#include "FirebaseAdapters/DocumentClient/CloudDocumentConnection.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/channel_arguments.h>

namespace quorla::firebase_adapters {
namespace {

constexpr char kProductionTarget[] = "firestore.googleapis.com:443";
// Documents hold at most 1 MiB; the bound leaves room for a response around one.
constexpr int kMaxMessageBytes = 4 * 1024 * 1024;

}  // namespace

bool holdsServerConnection(const CloudDocumentConnection& connection) {
    return connection.channel->GetState(false) == GRPC_CHANNEL_READY;
}

std::shared_ptr<const CloudDocumentConnection> connectCloudDocuments(
    const std::optional<CloudEndpoint>& endpoint) {
    std::string target = kProductionTarget;
    const bool plain = endpoint && endpoint->plain;
    if (endpoint) {
        target = endpoint->host + ":" + std::to_string(endpoint->port);
    }
    // One channel per target and security for the life of the process, as gRPC advises: clients
    // come and go, and a channel destroyed while its threads still finish a call's callbacks
    // upsets gRPC's reference counts. Never destroyed, so not at exit either.
    static auto* const mutex = new std::mutex;
    static auto* const connections =
        new std::map<std::pair<std::string, bool>, std::shared_ptr<const CloudDocumentConnection>>;
    const std::lock_guard lock(*mutex);
    auto& connection = (*connections)[{target, plain}];
    if (!connection) {
        grpc::ChannelArguments arguments;
        arguments.SetMaxReceiveMessageSize(kMaxMessageBytes);
        auto credentials = grpc::SslCredentials(grpc::SslCredentialsOptions());
        if (plain) {
            credentials = grpc::InsecureChannelCredentials();
            arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
        }
        auto made = std::make_shared<CloudDocumentConnection>();
        made->channel = grpc::CreateCustomChannel(target, credentials, arguments);
        made->stub = google::firestore::v1::Firestore::NewStub(made->channel);
        connection = std::move(made);
    }
    return connection;
}

}  // namespace quorla::firebase_adapters
