/*
 * Keeps background images in memory per scope and brings them in line with the image files. Each
 * operation first raises the scope's revision, then awaits the file store, and finally applies the
 * outcome through keep(). A load or save compares its revision before applying, while removals
 * apply regardless. Each operation holds the file store in a local copy and tests a QPointer after
 * the await, since this object may be destroyed meanwhile.
 */
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"

#include <utility>
#include <vector>

#include <QPointer>

#include "AppLogic/WorkspaceSharing/WorkspaceBackgroundImageFiles.h"

namespace quorla::app_composition {

using app_logic::WorkspaceBackgroundImageScope;

WorkspaceBackgroundImageStore::WorkspaceBackgroundImageStore(
    std::shared_ptr<app_logic::WorkspaceBackgroundImageFiles> files, QObject* parent)
    : QObject(parent), files_(std::move(files)) {}

WorkspaceBackgroundImageStore::~WorkspaceBackgroundImageStore() = default;

std::optional<std::string> WorkspaceBackgroundImageStore::imageData(
    const WorkspaceBackgroundImageScope& scope) const {
    if (const auto found = images_.find(scope); found != images_.end()) {
        return found->second;
    }
    return std::nullopt;
}

QCoro::Task<void> WorkspaceBackgroundImageStore::load(WorkspaceBackgroundImageScope scope) {
    // A scope known to have no image is in loaded_ as well, so it is not read again.
    if (loaded_.contains(scope)) {
        co_return;
    }
    const QPointer<WorkspaceBackgroundImageStore> self(this);
    const auto files = files_;
    const auto revision = raiseRevision(scope);
    auto image = co_await files->read(scope);
    // `self` must be tested first, as isCurrent() reads members. If a load took revision 1 and a
    // save then took 2, the load finds 2 here and drops its older bytes.
    if (self && isCurrent(scope, revision)) {
        keep(scope, std::move(image));
    }
}

QCoro::Task<void> WorkspaceBackgroundImageStore::save(std::string image,
                                                      WorkspaceBackgroundImageScope scope,
                                                      std::int64_t maximumPixelSize) {
    const QPointer<WorkspaceBackgroundImageStore> self(this);
    const auto files = files_;
    const auto revision = raiseRevision(scope);
    auto written = co_await files->save(std::move(image), scope, maximumPixelSize);
    if (self && isCurrent(scope, revision)) {
        keep(scope, std::move(written));
    }
}

QCoro::Task<void> WorkspaceBackgroundImageStore::remove(WorkspaceBackgroundImageScope scope) {
    const QPointer<WorkspaceBackgroundImageStore> self(this);
    const auto files = files_;
    // Raised before the deletion, so loads and saves already running cannot put the image back.
    // The number is not needed, as the result is applied without comparing it.
    raiseRevision(scope);
    co_await files->remove(scope);
    // Applied whatever ran meanwhile: the file is gone now.
    if (self) {
        keep(scope, std::nullopt);
    }
}

QCoro::Task<void> WorkspaceBackgroundImageStore::removeAccount(std::string userID) {
    const QPointer<WorkspaceBackgroundImageStore> self(this);
    const auto files = files_;
    // Collected before any revision is raised, because raiseRevision() emits a signal whose slots
    // may change the very maps being walked. The set also merges scopes found in both.
    std::unordered_set<WorkspaceBackgroundImageScope> forgotten;
    for (const auto& [scope, revision] : revisions_) {
        if (scope.userID == userID) {
            forgotten.insert(scope);
        }
    }
    for (const auto& scope : loaded_) {
        if (scope.userID == userID) {
            forgotten.insert(scope);
        }
    }
    // Loads and saves of the user still running are dropped when they finish.
    for (const auto& scope : forgotten) {
        raiseRevision(scope);
    }
    co_await files->removeAccount(userID);
    if (!self) {
        co_return;
    }
    // The entries in revisions_ stay. Were they erased, counting would start at 1 again and an old
    // operation's number could match a new one.
    for (const auto& scope : forgotten) {
        images_.erase(scope);
        loaded_.erase(scope);
        Q_EMIT imageChanged(scope);
    }
}

std::int64_t WorkspaceBackgroundImageStore::raiseRevision(
    const WorkspaceBackgroundImageScope& scope) {
    // A new scope starts at 0, so its first operation gets 1. The number is held in a local
    // because a slot run by the signal may raise the counter again, and the caller must get its
    // own.
    const auto revision = ++revisions_[scope];
    Q_EMIT imageChanged(scope);
    return revision;
}

bool WorkspaceBackgroundImageStore::isCurrent(const WorkspaceBackgroundImageScope& scope,
                                              std::int64_t revision) const {
    const auto found = revisions_.find(scope);
    return found != revisions_.end() && found->second == revision;
}

void WorkspaceBackgroundImageStore::keep(const WorkspaceBackgroundImageScope& scope,
                                         std::optional<std::string> image) {
    // Without an image the entry is erased but the scope is still marked as loaded, which tells
    // "has none" from "never read".
    if (image) {
        images_.insert_or_assign(scope, *std::move(image));
    } else {
        images_.erase(scope);
    }
    loaded_.insert(scope);
    Q_EMIT imageChanged(scope);
}

}  // namespace quorla::app_composition
