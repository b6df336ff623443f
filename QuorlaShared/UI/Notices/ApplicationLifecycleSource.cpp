#include "UI/Notices/ApplicationLifecycleSource.h"

#include <QGuiApplication>

namespace quorla::ui {
namespace {

app_logic::AppLifecyclePhase phaseOfApplicationState(Qt::ApplicationState state) {
    switch (state) {
        case Qt::ApplicationActive:
            return app_logic::AppLifecyclePhase::active;
        case Qt::ApplicationInactive:
            return app_logic::AppLifecyclePhase::inactive;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended:
            return app_logic::AppLifecyclePhase::background;
    }
    return app_logic::AppLifecyclePhase::background;
}

}  // namespace

ApplicationLifecycleSource::ApplicationLifecycleSource()
    : phase_(phaseOfApplicationState(QGuiApplication::applicationState())) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                const auto phase = phaseOfApplicationState(state);
                if (phase != phase_) {
                    phase_ = phase;
                    changes_.send(phase);
                }
            });
}

}  // namespace quorla::ui
