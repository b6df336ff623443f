/*
 * Takes the access group from the bundle and turns each unusable form of it into the same
 * configuration error.
 */
#include "FirebaseAdapters/Configuration/AuthAccessGroup.h"

#include "FirebaseAdapters/Auth/AuthAdapterErrorMapping.h"

namespace quorla::firebase_adapters {

std::string authAccessGroup(const runtime::BundleInfo& bundle) {
    auto group = bundle.text(runtime::kAuthAccessGroupInfoKey);
    // An unexpanded "$(NAME)" is not empty and would otherwise pass as a group. The throw also
    // guards the dereference below.
    if (!group || group->empty() || group->find("$(") != std::string::npos) {
        throwConfigurationError();
    }
    return std::move(*group);
}

}  // namespace quorla::firebase_adapters
