// The application's lifecycle phase as the Qt application reports it.
#pragma once

#include <QObject>

#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "Runtime/Broadcaster.h"

namespace quorla::ui {

// Follows `QGuiApplication::applicationStateChanged`: active is active, inactive is inactive,
// hidden and suspended are the background. Starts from the application's state when it is made.
// Needs a QGuiApplication; main thread only.
class ApplicationLifecycleSource final : public QObject, public app_logic::AppLifecycleSource {
    Q_OBJECT

public:
    ApplicationLifecycleSource();

    [[nodiscard]] app_logic::AppLifecyclePhase currentPhase() const override { return phase_; }
    [[nodiscard]] runtime::AsyncStream<app_logic::AppLifecyclePhase> phases() override {
        return changes_.subscribe();
    }

private:
    app_logic::AppLifecyclePhase phase_;
    runtime::Broadcaster<app_logic::AppLifecyclePhase> changes_;
};

}  // namespace quorla::ui
