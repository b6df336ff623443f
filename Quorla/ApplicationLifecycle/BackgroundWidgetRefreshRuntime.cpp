/*
 * Builds the one instance inside shared() and hands out a reference to it.
 */
#include "Quorla/ApplicationLifecycle/BackgroundWidgetRefreshRuntime.h"

namespace quorla::app {

BackgroundWidgetRefreshRuntime& BackgroundWidgetRefreshRuntime::shared() {
    static BackgroundWidgetRefreshRuntime runtime;
    return runtime;
}

}  // namespace quorla::app
