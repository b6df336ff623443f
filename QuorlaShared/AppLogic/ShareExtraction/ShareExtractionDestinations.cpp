/*
 * Leaves which lists appear and their order to the list manager; nothing is filtered here.
 */
#include "AppLogic/ShareExtraction/ShareExtractionDestinations.h"

#include "AppLogic/ListManager/ListManagerLogic.h"

namespace quorla::app_logic {

std::vector<domain::List> ShareExtractionWorkspace::writableLists() const {
    return ListManagerLogic::orderedLists(lists);
}

}  // namespace quorla::app_logic
