// The environment's replaceable client factories and the direct AI client.
#include <string>
#include <utility>

#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "Quorla/AppEnvironment/AccountIDTokenProvider.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "RPC/AIExtraction/BackgroundAIExtractionClient.h"

namespace quorla::app {

// The new factory is in place before the signal goes out, so a slot that reads it back sees the
// new one. Nothing is compared first: setting the same factory again also emits.
void AppEnvironment::setFeatureRPCFactory(FeatureRPCFactory factory) {
    featureRPCFactory_ = std::move(factory);
    Q_EMIT featureRPCFactoryChanged();
}

void AppEnvironment::setAIExtractionClientFactory(AIExtractionClientFactory factory) {
    aiExtractionClientFactory_ = std::move(factory);
    Q_EMIT aiExtractionClientFactoryChanged();
}

void AppEnvironment::setDirectAIClientFactory(std::optional<DirectAIClientFactory> factory) {
    // nullopt takes the replacement away, and makeDirectAIClient builds the client itself again.
    directAIClientFactory_ = std::move(factory);
    Q_EMIT directAIClientFactoryChanged();
}

std::shared_ptr<app_logic::AIExtractionDirectClient> AppEnvironment::makeDirectAIClient() const {
    // A replacement factory decides alone: none of the conditions below is checked for it.
    if (directAIClientFactory_) {
        return (*directAIClientFactory_)();
    }
    const auto user = authentication->currentUser();
    const std::string group = services_.bundle.text(runtime::kAppGroupInfoKey).value_or("");
    // A missing group key and an empty one count the same here, since both arrive as "". Any one
    // of the three conditions ends the call with an exception, so callers never get a null client
    // from this path.
    if (!user || group.empty() || !services_.backgroundUploads) {
        throw app_logic::AIExtractionFailure::failed();
    }
    return std::make_shared<rpc::BackgroundAIExtractionClient>(
        runtimeConfig.serverBaseURL,
        std::make_shared<AccountIDTokenProvider>(authentication, user->uid), metadataProvider,
        group, rpc::BackgroundUploadSource::app, services_.backgroundUploads);
}

}  // namespace quorla::app
