/*
 * Keeps the faces in a map behind one mutex, which each operation holds from start to end.
 */
#include "UIKitText/RegisteredFontFaces.h"

#include <utility>

namespace quorla::uikit_text {

RegisteredFontFaces& RegisteredFontFaces::process() {
    // Built on the first call; C++ guarantees that threads racing here still create just one.
    static RegisteredFontFaces faces;
    return faces;
}

void RegisteredFontFaces::add(const std::string& postScriptName, RegisteredFontFace face) {
    const std::scoped_lock lock(mutex_);
    faces_.insert_or_assign(postScriptName, std::move(face));
}

void RegisteredFontFaces::remove(const std::string& postScriptName) {
    const std::scoped_lock lock(mutex_);
    if (const auto found = faces_.find(postScriptName); found != faces_.end()) {
        faces_.erase(found);
    }
}

std::optional<RegisteredFontFace> RegisteredFontFaces::find(std::string_view postScriptName) const {
    const std::scoped_lock lock(mutex_);
    const auto found = faces_.find(postScriptName);
    if (found == faces_.end()) {
        return std::nullopt;
    }
    // Returns a copy, so the caller's face outlives the lock and a later replacement or removal.
    return found->second;
}

}  // namespace quorla::uikit_text
