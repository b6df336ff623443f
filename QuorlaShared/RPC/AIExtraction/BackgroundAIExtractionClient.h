// AI task creation without review, handed to a background upload that outlives this process.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "AppLogic/AIExtraction/AIExtractionDirectClient.h"
#include "RPC/BackgroundUpload/BackgroundUploadSource.h"

namespace quorla::app_logic {
class ClientMetadataProviding;
class IDTokenProvider;
}  // namespace quorla::app_logic

namespace quorla::rpc {

class BackgroundAIExtractionSessions;

// Builds each CreateTasksFromAI request off the main thread and hands its encoding to the
// registry's upload; the server's answer is never read and nothing is retried. Copies share the
// providers and the registry; any number of submissions may run at once.
class BackgroundAIExtractionClient final : public app_logic::AIExtractionDirectClient {
public:
    using Source = BackgroundUploadSource;

    // Throws AIExtractionFailure (failed) unless `host` is a URL with a host and the scheme
    // "https" (or "http" to a loopback host), and unless the group has a container under the
    // registry's root.
    BackgroundAIExtractionClient(std::string host,
                                 std::shared_ptr<app_logic::IDTokenProvider> idTokenProvider,
                                 std::shared_ptr<const app_logic::ClientMetadataProviding> metadata,
                                 std::string appGroupID, Source source,
                                 std::shared_ptr<BackgroundAIExtractionSessions> sessions);

    // The request carries a new upper-case UUID as request_id, the identifiers, the language and
    // the input unchanged, and origin AI for ai and SHARE_AI for shareAI.
    [[nodiscard]] QCoro::Task<void> submit(domain::WorkspaceId workspaceID, domain::ListId listID,
                                           rpc_contract::AIExtractionInput input,
                                           std::string language, sync::TaskCreationOrigin origin,
                                           runtime::CancellationToken cancellation) override;

private:
    std::string host_;
    std::shared_ptr<app_logic::IDTokenProvider> idTokenProvider_;
    std::shared_ptr<const app_logic::ClientMetadataProviding> metadata_;
    std::string appGroupID_;
    std::filesystem::path container_;
    Source source_;
    std::shared_ptr<BackgroundAIExtractionSessions> sessions_;
};

}  // namespace quorla::rpc
