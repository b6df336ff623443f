// The legacy-data migration's client of the server's three REST endpoints.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/LegacyMigration/LegacyMigrationClientPort.h"
#include "RPC/Protocol/HttpExchange.h"

namespace quorla::app_logic {
class IDTokenProvider;
}

namespace quorla::rpc {

namespace legacy_migration_internal {
struct RESTClientParts;
}

// Posts JSON with the user's ID token as a Bearer credential to "/v1/legacy-migration/preview",
// "/execute" and "/resume" under the server base URL. Every outcome is a result; only
// runtime::CancellationError is thrown, when the caller's token fires before the answer is in.
// Local checks come before any token is fetched; one request per operation, never retried.
// Immutable: copies share their parts, and an operation keeps what it needs while it runs.
class LegacyMigrationRESTClient final : public app_logic::LegacyMigrationClientPort {
public:
    // The ID token for one request; empty when there is none. Throws when it cannot be had.
    using GetIDToken = std::function<QCoro::Task<std::string>(runtime::CancellationToken)>;
    // One HTTP exchange. Throws NetworkError (or any other error) when no answer arrives.
    using Send = std::function<QCoro::Task<HttpAnswer>(HttpPost, runtime::CancellationToken)>;

    // Operations post under `serverBaseURL` as given; absent ends each in `configuration`.
    LegacyMigrationRESTClient(std::optional<std::string> serverBaseURL, GetIDToken getIDToken,
                              Send send);

    // The application's client: the base URL only when `serverBaseURL` already is a canonical
    // web origin (RuntimeConfig::webOrigin: https, or http to a loopback host), a fresh token of
    // `provider` per operation (never forced), and `http`.
    LegacyMigrationRESTClient(const std::optional<std::string>& serverBaseURL,
                              std::shared_ptr<app_logic::IDTokenProvider> provider,
                              RPCHttpClient http);

    [[nodiscard]] const std::optional<std::string>& serverBaseURL() const;

    QCoro::Task<app_logic::LegacyMigrationPreviewResult> preview(
        app_logic::LegacyMigrationPreviewRequest request,
        runtime::CancellationToken cancellation) override;
    QCoro::Task<app_logic::LegacyMigrationExecutionResult> execute(
        app_logic::LegacyMigrationExecuteRequest request,
        runtime::CancellationToken cancellation) override;
    QCoro::Task<app_logic::LegacyMigrationExecutionResult> resume(
        app_logic::LegacyMigrationResumeRequest request,
        runtime::CancellationToken cancellation) override;

private:
    std::shared_ptr<const legacy_migration_internal::RESTClientParts> parts_;
};

// The exchange over `http`: postOverHttp, whose failure is thrown as a NetworkError.
[[nodiscard]] LegacyMigrationRESTClient::Send makeLegacyMigrationSend(RPCHttpClient http);

}  // namespace quorla::rpc
