#include "MacUpdater/Install/UpdateArchivePaths.h"

#include <cstddef>
#include <optional>

namespace quorla::mac_updater {

namespace {

// Calls `visit` with each component of a relative path, empty and "." ones left out; stops and
// answers false as soon as `visit` does.
template <class Visit>
bool eachPathComponent(std::string_view path, Visit visit) {
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view component = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (component.empty() || component == ".") {
            continue;
        }
        if (!visit(component)) {
            return false;
        }
    }
    return true;
}

// The number of named components of a contained path; none when it is not contained.
std::optional<std::size_t> containedDepth(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return std::nullopt;
    }
    std::size_t depth = 0;
    const bool contained = eachPathComponent(path, [&depth](std::string_view component) {
        ++depth;
        return component != "..";
    });
    return contained ? std::optional(depth) : std::nullopt;
}

}  // namespace

bool isContainedArchivePath(std::string_view path) {
    return containedDepth(path).has_value();
}

bool isContainedLinkTarget(std::string_view linkPath, std::string_view target) {
    const auto linkDepth = containedDepth(linkPath);
    if (!linkDepth || *linkDepth == 0 || target.empty() || target.front() == '/') {
        return false;
    }
    const std::size_t foldersAbove = *linkDepth - 1;
    std::size_t climbs = 0;
    bool named = false;
    return eachPathComponent(target, [&](std::string_view component) {
        if (component != "..") {
            named = true;
            return true;
        }
        ++climbs;
        return !named && climbs <= foldersAbove;
    });
}

}  // namespace quorla::mac_updater
