#include "AppComposition/Settings/DisplayTimeZoneStore.h"

#include <utility>

#include "Runtime/Observation.h"

namespace quorla::app_composition {

DisplayTimeZoneStore::DisplayTimeZoneStore(std::string identifier, QObject* parent)
    : QObject(parent), identifier_(std::move(identifier)) {}

DisplayTimeZoneStore::~DisplayTimeZoneStore() = default;

void DisplayTimeZoneStore::setIdentifier(std::string identifier) {
    runtime::assignIfChanged(identifier_, std::move(identifier),
                             [this] { Q_EMIT identifierChanged(); });
}

}  // namespace quorla::app_composition
