/*
 * Leaves the generation to Qt and keeps no state.
 */
#include "UI/ViewState/FreshViewStateUUID.h"

namespace quorla::ui {

QUuid freshViewStateUUID() {
    return QUuid::createUuid();
}

}  // namespace quorla::ui
