/*
 * Finds the selected workspace and list among the host's destinations and shapes the choices into
 * maps for the pickers. The calls form a chain: `selectedWorkspace` finds the entry,
 * `writableLists` takes its lists, and `listOptions` or `listName` reads those. A missing
 * workspace passes through as a null pointer and then an empty vector, so callers can nest the
 * calls without checks between them.
 */
#include "UI/ShareTaskScreen/ShareDestinationOptions.h"

#include <algorithm>

#include <QVariantMap>

namespace quorla::ui::ShareDestinationOptions {

const app_logic::ShareExtractionWorkspace* selectedWorkspace(
    const app_logic::ShareExtractionDestinations& destinations,
    const std::optional<domain::WorkspaceId>& selection) {
    if (!selection) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(destinations.workspaces,
                                            [&](const app_logic::ShareExtractionWorkspace& entry) {
                                                return entry.workspace.id == *selection;
                                            });
    // The pointer leads into `destinations` and is valid only while that vector is neither changed
    // nor destroyed, so use it at once instead of keeping it.
    return found == destinations.workspaces.end() ? nullptr : &*found;
}

std::vector<domain::List> writableLists(const app_logic::ShareExtractionWorkspace* workspace) {
    return workspace == nullptr ? std::vector<domain::List>{} : workspace->writableLists();
}

QVariantList workspaceOptions(const app_logic::ShareExtractionDestinations& destinations) {
    QVariantList options;
    for (const app_logic::ShareExtractionWorkspace& entry : destinations.workspaces) {
        options.push_back(
            QVariantMap{{QStringLiteral("value"), QString::fromStdString(entry.workspace.id.value)},
                        {QStringLiteral("text"), QString::fromStdString(entry.workspace.name)},
                        {QStringLiteral("identifier"), QString()}});
    }
    return options;
}

QVariantList listOptions(const std::vector<domain::List>& lists,
                         const std::optional<domain::ListId>& selection) {
    QVariantList options;
    for (const domain::List& list : lists) {
        // An unset selection equals no identifier, so nothing is checked then. Were two lists to
        // share the selected identifier, both would be checked, whereas `listName` takes the
        // first.
        options.push_back(
            QVariantMap{{QStringLiteral("value"), QString::fromStdString(list.id.value)},
                        {QStringLiteral("text"), QString::fromStdString(list.name.value)},
                        {QStringLiteral("identifier"), QString()},
                        {QStringLiteral("checked"), selection == list.id}});
    }
    return options;
}

QString listName(const std::vector<domain::List>& lists,
                 const std::optional<domain::ListId>& selection) {
    if (!selection) {
        return {};
    }
    const auto found = std::ranges::find_if(
        lists, [&](const domain::List& list) { return list.id == *selection; });
    // A selection that is not in `lists` reads the same as no selection: an empty text.
    return found == lists.end() ? QString() : QString::fromStdString(found->name.value);
}

}  // namespace quorla::ui::ShareDestinationOptions
