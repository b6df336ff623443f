// What the start-up screen and the client update gate do alike: their actions as the state view
// reads them, the store link and the support request.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QUrl>
#include <QVariant>

#include "UI/Environment/ExternalURLOpener.h"
#include "UI/Navigation/SupportNavigationAction.h"

namespace quorla::ui::BootstrapScreenActions {

// {label, disabled: false}, as AppStateView reads an action.
[[nodiscard]] QVariant stateAction(const std::string& label);

// The store page a server-given text names, when it is one the desktop may open: an absolute
// https URL (scheme in any case) with a host, or http to a loopback host. None for anything else
// (empty, malformed, another scheme), so a server's text never reaches another kind of handler.
[[nodiscard]] std::optional<QUrl> openableStoreURL(std::string_view storeUrl);

// Hands the store page to `opener` when openableStoreURL accepts it; nothing otherwise.
void openStore(ExternalURLOpener* opener, std::string_view storeUrl);

// The host's support action when there is one, else the support navigation with the start-up
// error as its source; false when neither is there (nothing was done).
bool requestSupport(const std::function<void()>& onSupport,
                    const std::optional<SupportNavigationAction>& navigation);

}  // namespace quorla::ui::BootstrapScreenActions
