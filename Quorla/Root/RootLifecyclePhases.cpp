/*
 * Runs a task that awaits one phase at a time and hands it to the callback, ending quietly on
 * cancellation, at the end of the stream or once the receiver is gone.
 */
#include "Quorla/Root/RootLifecyclePhases.h"

#include <optional>
#include <utility>

#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "Runtime/CancellationError.h"

namespace quorla::app {

runtime::TaskHandle<void> followLifecyclePhases(
    std::shared_ptr<app_logic::AppLifecycleSource> lifecycle, QPointer<QObject> receiver,
    std::function<void(app_logic::AppLifecyclePhase)> onPhase) {
    return runtime::spawn(
        [lifecycle = std::move(lifecycle), receiver = std::move(receiver),
         onPhase = std::move(onPhase)](runtime::CancellationToken token) -> QCoro::Task<void> {
            auto phases = lifecycle->phases();
            try {
                while (const std::optional<app_logic::AppLifecyclePhase> phase =
                           co_await phases.next(token)) {
                    // Checked after the await, because the receiver can be destroyed while the
                    // task waits; a phase that arrives then is dropped.
                    if (!receiver) {
                        co_return;
                    }
                    onPhase(*phase);
                }
            } catch (const runtime::CancellationError&) {
            }
        });
}

}  // namespace quorla::app
