/*
 * Assembles the header entries of a document call, fetching an ID token first when someone is
 * signed in. A signed-out call carries no authorization entry and still goes ahead. Token problems
 * other than cancellation all end in the same unavailable error.
 */
#include "FirebaseAdapters/DocumentClient/CloudCallMetadata.h"

#include <algorithm>

#include "AppLogic/RPCPolicy/RPCStatusCode.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentError.h"
#include "RPC/Transport/IDTokenRequest.h"
#include "Runtime/CancellationError.h"

namespace quorla::firebase_adapters {
namespace {

// gRPC refuses (and aborts on) a header value outside printable ASCII.
bool isHeaderSafe(const std::string& token) {
    // Accepts 0x20 to 0x7e, so a token ending in a newline (0x0a) is refused. Bytes from 0x80 fail
    // either way: as negative values where char is signed, as too large where it is not.
    return !token.empty() &&
           std::ranges::all_of(token, [](char c) { return c >= 0x20 && c < 0x7f; });
}

CloudDocumentError tokenFailure() {
    return {static_cast<int>(app_logic::RPCStatusCode::unavailable),
            "The ID token for the call could not be obtained."};
}

}  // namespace

// Credentials, database and cancellation come by value because the coroutine may still need them
// after the caller's own objects are gone.
QCoro::Task<CloudCallMetadata> cloudCallMetadata(CloudDocumentCredentials credentials,
                                                 std::string database, bool forceRefresh,
                                                 runtime::CancellationToken cancellation) {
    cancellation.throwIfCancelled();
    CloudCallMetadata metadata;
    // An unset isSignedIn counts as signed out. Signed in without a provider is an error instead,
    // so such a call is not quietly sent without its user.
    if (credentials.isSignedIn && credentials.isSignedIn()) {
        if (!credentials.idTokenProvider) {
            throw tokenFailure();
        }
        std::string token;
        try {
            auto request =
                rpc::requestIDToken(credentials.idTokenProvider, forceRefresh, cancellation);
            token = co_await std::move(request);
        } catch (const runtime::CancellationError&) {
            // Has to stand before the catch-all, which would report a cancelled call as
            // unavailable.
            throw;
        } catch (...) {
            throw tokenFailure();
        }
        if (!isHeaderSafe(token)) {
            throw tokenFailure();
        }
        metadata.entries.emplace_back("authorization", "Bearer " + token);
        metadata.carriesToken = true;
    }
    metadata.entries.emplace_back("google-cloud-resource-prefix", database);
    // The name goes in as it is, without percent-encoding: "projects/p/databases/d" becomes
    // "database=projects/p/databases/d".
    metadata.entries.emplace_back("x-goog-request-params", "database=" + database);
    co_return metadata;
}

}  // namespace quorla::firebase_adapters
