#include "UIKitText/RegisteredFontFaces.h"

namespace quorla::uikit_text {

RegisteredFontFaces& RegisteredFontFaces::process() {
    static RegisteredFontFaces faces;
    return faces;
}

void RegisteredFontFaces::add(const std::string& postScriptName, const std::string& family) {
    const std::scoped_lock lock(mutex_);
    families_.insert_or_assign(postScriptName, family);
}

void RegisteredFontFaces::remove(const std::string& postScriptName) {
    const std::scoped_lock lock(mutex_);
    families_.erase(postScriptName);
}

std::optional<std::string> RegisteredFontFaces::family(const std::string& postScriptName) const {
    const std::scoped_lock lock(mutex_);
    const auto found = families_.find(postScriptName);
    if (found == families_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace quorla::uikit_text
