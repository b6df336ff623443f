// The background image of each user's workspaces, kept in memory once read from or written to the
// device's image files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <QCoro/QCoroTask>
#include <QObject>

#include "AppLogic/WorkspaceSharing/WorkspaceBackgroundImageScope.h"

namespace quorla::app_logic {
class WorkspaceBackgroundImageFiles;
}

namespace quorla::app_composition {

// Main thread only; one for the process. Every operation raises the scope's revision, and a load
// or save applies its result only while that revision is still the scope's, so whichever of them
// touched the scope last wins. The file store's errors pass through unchanged and leave the
// images and the known scopes as they were.
class WorkspaceBackgroundImageStore final : public QObject {
    Q_OBJECT

public:
    explicit WorkspaceBackgroundImageStore(
        std::shared_ptr<app_logic::WorkspaceBackgroundImageFiles> files, QObject* parent = nullptr);
    ~WorkspaceBackgroundImageStore() override;

    // The image in memory; never reads the files.
    [[nodiscard]] std::optional<std::string> imageData(
        const app_logic::WorkspaceBackgroundImageScope& scope) const;

    // Reads the scope's file unless its state on disk is known already.
    QCoro::Task<void> load(app_logic::WorkspaceBackgroundImageScope scope);
    // Stores `image` reduced to `maximumPixelSize` and keeps the bytes written.
    QCoro::Task<void> save(std::string image, app_logic::WorkspaceBackgroundImageScope scope,
                           std::int64_t maximumPixelSize);
    // Deletes the scope's image; the scope is then known to have none.
    QCoro::Task<void> remove(app_logic::WorkspaceBackgroundImageScope scope);
    // Deletes every image of the user and forgets the user's scopes, so a later load reads again.
    QCoro::Task<void> removeAccount(std::string userID);

Q_SIGNALS:
    // After every change of what the store holds for `scope`.
    void imageChanged(const app_logic::WorkspaceBackgroundImageScope& scope);

private:
    std::int64_t raiseRevision(const app_logic::WorkspaceBackgroundImageScope& scope);
    [[nodiscard]] bool isCurrent(const app_logic::WorkspaceBackgroundImageScope& scope,
                                 std::int64_t revision) const;
    void keep(const app_logic::WorkspaceBackgroundImageScope& scope,
              std::optional<std::string> image);

    std::shared_ptr<app_logic::WorkspaceBackgroundImageFiles> files_;
    std::unordered_map<app_logic::WorkspaceBackgroundImageScope, std::string> images_;
    // Scopes whose state on disk is known: loaded, saved or removed.
    std::unordered_set<app_logic::WorkspaceBackgroundImageScope> loaded_;
    std::unordered_map<app_logic::WorkspaceBackgroundImageScope, std::int64_t> revisions_;
};

}  // namespace quorla::app_composition
