// The change side of a `runtime::TrackedValue` whose value a test owns.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>

namespace quorla::app_composition::testing {

// Each watch fires once, at the next `notify()`, unless its context is gone by then. Main thread
// only.
class TrackedValueWatchers {
public:
    // The `subscribe` of the tracked value.
    [[nodiscard]] std::function<void(const QObject*, std::function<void()>)> subscribe() {
        return [this](const QObject* context, std::function<void()> onChange) {
            watches_.push_back({QPointer<const QObject>(context), std::move(onChange)});
        };
    }

    void notify() {
        auto watches = std::exchange(watches_, {});
        for (auto& [context, onChange] : watches) {
            if (context) {
                onChange();
            }
        }
    }

    // The watches not fired yet, their context gone or not.
    [[nodiscard]] std::size_t pending() const { return watches_.size(); }

private:
    std::vector<std::pair<QPointer<const QObject>, std::function<void()>>> watches_;
};

}  // namespace quorla::app_composition::testing
