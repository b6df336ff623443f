// Short texts for the share destination stream's elements.
#pragma once

#include <string>

#include "AppLogic/ShareExtraction/ShareExtractionDataReader.h"

namespace quorla::firebase_adapters {

// "u1: w1[l1 l2] w2[]", or the failure's name.
inline std::string describeDestinations(
    const std::expected<app_logic::ShareExtractionDestinations,
                        app_logic::ShareExtractionDataFailure>& element) {
    // A failure has to return here, because reading the user or workspaces through `element->` is
    // only valid when the element holds destinations.
    if (!element) {
        switch (element.error()) {
            case app_logic::ShareExtractionDataFailure::offline:
                return "offline";
            case app_logic::ShareExtractionDataFailure::accessDenied:
                return "accessDenied";
            case app_logic::ShareExtractionDataFailure::invalidData:
                return "invalidData";
        }
    }
    // Workspaces and lists are written in the order the element holds them, unsorted, so comparing
    // the text also checks order. A user of no workspace gives "u1:".
    std::string text = element->user.id.value + ":";
    for (const auto& workspace : element->workspaces) {
        text += " " + workspace.workspace.id.value + "[";
        for (std::size_t index = 0; index < workspace.lists.size(); ++index) {
            // The space goes before each list but the first, so l1 and l2 give "[l1 l2]" and no
            // lists give "[]".
            text += (index == 0 ? "" : " ") + workspace.lists[index].id.value;
        }
        text += "]";
    }
    return text;
}

}  // namespace quorla::firebase_adapters
