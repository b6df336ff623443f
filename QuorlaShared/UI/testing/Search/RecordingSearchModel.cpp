/*
 * Relays the real store's change signal as the model's own, so a screen listens to one object
 * either way.
 */
#include "UI/testing/Search/RecordingSearchModel.h"

namespace quorla::ui::testing {

RecordingSearchModel::RecordingSearchModel(app_composition::SearchStore* inner) : inner_(inner) {
    if (inner_ != nullptr) {
        connect(inner_, &app_composition::SearchStore::stateChanged, this,
                &RecordingSearchModel::stateChanged);
    }
}

}  // namespace quorla::ui::testing
