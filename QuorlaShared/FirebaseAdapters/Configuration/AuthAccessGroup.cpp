#include "FirebaseAdapters/Configuration/AuthAccessGroup.h"

#include "AppLogic/Account/Authentication/AuthAdapterError.h"

namespace quorla::firebase_adapters {

std::string authAccessGroup(const runtime::BundleInfo& bundle) {
    auto group = bundle.text(runtime::kAuthAccessGroupInfoKey);
    if (!group || group->empty() || group->find("$(") != std::string::npos) {
        throw app_logic::AuthAdapterError(app_logic::AuthAdapterError::Configuration{});
    }
    return std::move(*group);
}

}  // namespace quorla::firebase_adapters
