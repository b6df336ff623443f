/*
 * Keeps a copy of the source's zone and refreshes it on two notifications, counting each refresh
 * even if the zone is the same.
 */
#include "AppComposition/Settings/DisplayTimeZoneStore.h"

#include <string_view>
#include <utility>
#include <vector>

#include <QPointer>

#include "Runtime/NotificationCenter.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

DisplayTimeZoneStore::DisplayTimeZoneStore(std::shared_ptr<const DisplayTimeZoneSource> source,
                                           runtime::NotificationCenter& notificationCenter,
                                           QObject* parent)
    : QObject(parent), source_(std::move(source)), identifier_(source_->current()) {
    const auto refreshing = [store = QPointer(this)] {
        if (store) {
            store->refresh();
        }
    };
    std::vector<runtime::NotificationCenter::Token> tokens;
    for (const std::string_view name : {runtime::kSystemTimeZoneDidChangeNotification,
                                        runtime::kApplicationDidBecomeActiveNotification}) {
        tokens.push_back(notificationCenter.addObserver(std::string(name), refreshing));
    }
    // `observation_` is the last member declared and so the first destroyed: the observers are
    // removed while the fields `refresh` uses still exist.
    observation_.emplace(std::move(tokens));
}

DisplayTimeZoneStore::~DisplayTimeZoneStore() = default;

void DisplayTimeZoneStore::refresh() {
    // The zone is updated before the count, so a listener to `refreshGenerationChanged` already
    // reads the new identifier. A refresh with an unchanged zone emits that signal alone.
    runtime::assignIfChanged(identifier_, source_->current(),
                             [this] { Q_EMIT identifierChanged(); });
    ++refreshGeneration_;
    Q_EMIT refreshGenerationChanged();
}

}  // namespace quorla::app_composition
