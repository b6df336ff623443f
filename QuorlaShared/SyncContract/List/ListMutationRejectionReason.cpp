/*
 * Copies the raw code of each rejection reason into one vector on the first call; the
 * function-local static makes that initialisation thread-safe and keeps the returned reference
 * valid.
 */
#include "SyncContract/List/ListMutationRejectionReason.h"

namespace quorla::sync::ListMutationResultLogic {

const std::vector<std::string>& listMutationRejectionReasons() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> all;
        for (const auto code : domain::allRawValues<ListMutationRejectionReason>()) {
            all.emplace_back(code);
        }
        return all;
    }();
    return codes;
}

}  // namespace quorla::sync::ListMutationResultLogic
