// A host's following of the application's phase.
#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>

#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {
class AppLifecycleSource;
}

namespace quorla::app {

// Hands `onPhase` every phase `lifecycle` reports from now on, until the task is cancelled or
// `receiver` is gone (then nothing more is called).
[[nodiscard]] runtime::TaskHandle<void> followLifecyclePhases(
    std::shared_ptr<app_logic::AppLifecycleSource> lifecycle, QPointer<QObject> receiver,
    std::function<void(app_logic::AppLifecyclePhase)> onPhase);

}  // namespace quorla::app
