// The attachment runtime bound to the environment: the data settings' cache maintenance and the
// two ports each account session opened later finds.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>

#include "AppLogic/Attachments/AttachmentCacheScope.h"

namespace quorla::app_logic {
struct AccountDataState;
class SecureStore;
}  // namespace quorla::app_logic

namespace quorla::app {

class AppEnvironment;
class RootAttachmentRuntime;

// The ready account's scope in its current workspace, only while that account is the one signed
// in (`signedInUid`, empty for nobody): a ready state left from another user gives none.
[[nodiscard]] std::optional<app_logic::AttachmentCacheScope> currentCacheScope(
    const app_logic::AccountDataState& state, std::string_view signedInUid);
[[nodiscard]] std::optional<app_logic::AttachmentCacheScope> currentCacheScope(
    const AppEnvironment& environment);

// Deletes the secure-store item of a workspace's access grant; throws what the store throws, and
// without a store.
QCoro::Task<void> deleteArtifactGrant(std::shared_ptr<app_logic::SecureStore> keychain,
                                      std::string key);

// Main thread only. Without a runtime nothing changes. The settings store is connected only when
// it is not the one last connected; the two composition points are replaced on every call.
void connectAttachmentCacheComposition(AppEnvironment& environment,
                                       const std::shared_ptr<RootAttachmentRuntime>& runtime);
// Over the process's shared runtime.
void connectAttachmentCacheComposition(AppEnvironment& environment);

}  // namespace quorla::app
