// The destination choice both share screens offer: the selected workspace, its writable lists and
// the pickers' options, from the host's destinations and selections.
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QVariantList>

#include "AppLogic/ShareExtraction/ShareExtractionDestinations.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/List/List.h"

namespace quorla::ui::ShareDestinationOptions {

// The first workspace with that identifier; none without a selection or a match.
[[nodiscard]] const app_logic::ShareExtractionWorkspace* selectedWorkspace(
    const app_logic::ShareExtractionDestinations& destinations,
    const std::optional<domain::WorkspaceId>& selection);
// Its writable lists; none without a workspace.
[[nodiscard]] std::vector<domain::List> writableLists(
    const app_logic::ShareExtractionWorkspace* workspace);
// {value (identifier), text (name, verbatim), identifier ("")} per workspace, in their order.
[[nodiscard]] QVariantList workspaceOptions(
    const app_logic::ShareExtractionDestinations& destinations);
// {value, text, identifier (""), checked (the selected one)} per list, in their order.
[[nodiscard]] QVariantList listOptions(const std::vector<domain::List>& lists,
                                       const std::optional<domain::ListId>& selection);
// The name of the first list with that identifier, or "".
[[nodiscard]] QString listName(const std::vector<domain::List>& lists,
                               const std::optional<domain::ListId>& selection);

}  // namespace quorla::ui::ShareDestinationOptions
