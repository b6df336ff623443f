#include "Persistence/Access/SqlSuspension.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace quorla::persistence {
namespace {

// The registrations of the process; the mutex is held through a whole broadcast, so a
// registration is never called after its destructor has returned.
struct SuspensionObservers {
    std::mutex mutex;
    std::vector<const std::function<void(bool)>*> observers;
};

// Never destroyed: a registration held by another static (the process's user-config source keeps
// the last account's connections) may end after this file's statics are gone.
SuspensionObservers& suspensionObservers() {
    static auto* registry = new SuspensionObservers;
    return *registry;
}

void broadcastSuspension(bool suspended) {
    auto& registry = suspensionObservers();
    const std::lock_guard lock(registry.mutex);
    for (const auto* observer : registry.observers) {
        (*observer)(suspended);
    }
}

}  // namespace

namespace SqlSuspension {

void postSuspend() {
    broadcastSuspension(true);
}

void postResume() {
    broadcastSuspension(false);
}

}  // namespace SqlSuspension

SqlSuspensionRegistration::SqlSuspensionRegistration(
    std::function<void(bool suspended)> onBroadcast)
    : onBroadcast_(std::move(onBroadcast)) {
    auto& registry = suspensionObservers();
    const std::lock_guard lock(registry.mutex);
    registry.observers.push_back(&onBroadcast_);
}

SqlSuspensionRegistration::~SqlSuspensionRegistration() {
    auto& registry = suspensionObservers();
    const std::lock_guard lock(registry.mutex);
    std::erase(registry.observers, &onBroadcast_);
}

}  // namespace quorla::persistence
