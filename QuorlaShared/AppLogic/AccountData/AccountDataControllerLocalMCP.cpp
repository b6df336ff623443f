// The controller's factory of local MCP tool services for the open account.
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolService.h"

namespace quorla::app_logic {

// Builds the tool service over the open account's store and actions, or returns null when no
// account is open or its session has no actions. The isCurrent check handed along holds the
// controller weakly, so it does not extend the controller's life, and it turns false once the
// controller is gone, the generation has changed or the user no longer matches.
std::shared_ptr<LocalMCPToolService> AccountDataController::localMCPToolService(
    std::function<domain::Instant()> now, std::function<std::string()> generateID,
    std::string paginationKey, std::string defaultTimeZone) {
    if (!account_ || !account_->session.actions) {
        return nullptr;
    }
    const domain::UserId userID = account_->userID;
    auto isCurrent = [weak = weak_from_this(), generation = generation_, userID] {
        const auto self = weak.lock();
        return self && self->generation_ == generation && self->signedInAs(userID) &&
               self->isOpenFor(userID);
    };
    return LocalMCPToolService::create(userID, account_->session.store, *account_->session.actions,
                                       std::move(now), std::move(generateID),
                                       std::move(paginationKey), std::move(defaultTimeZone),
                                       std::move(isCurrent));
}

}  // namespace quorla::app_logic
