/*
 * Keeps one process-wide map from PostScript name to Qt family and weight; record and find both
 * reach it through the same function-local static and hold its mutex while they use it.
 */
#include "UIKitText/Fonts/RegisteredFontFaces.h"

#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace quorla::uikit_text::RegisteredFontFaces {
namespace {

struct RegisteredFontFaceTable {
    std::mutex mutex;
    std::map<std::string, RegisteredFontFace, std::less<>> faces;
};

RegisteredFontFaceTable& registeredFontFaceTable() {
    static RegisteredFontFaceTable table;
    return table;
}

}  // namespace

void record(std::string postScriptName, RegisteredFontFace face) {
    auto& table = registeredFontFaceTable();
    const std::scoped_lock lock(table.mutex);
    table.faces.insert_or_assign(std::move(postScriptName), std::move(face));
}

std::optional<RegisteredFontFace> find(std::string_view postScriptName) {
    auto& table = registeredFontFaceTable();
    const std::scoped_lock lock(table.mutex);
    const auto found = table.faces.find(postScriptName);
    if (found == table.faces.end()) {
        return std::nullopt;
    }
    // Returned as a copy made under the lock, so a later record of the same name cannot change
    // what the caller holds.
    return found->second;
}

}  // namespace quorla::uikit_text::RegisteredFontFaces
