// The bootstrap state the window follows while the signed-in account is being made ready.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QObject>

#include "AppLogic/Bootstrap/BootstrapPresentation.h"
#include "AppLogic/Bootstrap/BootstrapResult.h"
#include "AppLogic/Bootstrap/BootstrapState.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_logic {
class BootstrapProbing;
}  // namespace quorla::app_logic

namespace quorla::app_composition {

// Main thread only. Every start, `accept`, `stop` and `reset` raises the generation (wrapping); a
// probe's result applies only while the generation is still the one its start took, so the newest
// of them wins. `stateChanged` fires only on a real change.
class BootstrapStore final : public QObject {
    Q_OBJECT

public:
    explicit BootstrapStore(std::shared_ptr<app_logic::BootstrapProbing> bootstrap,
                            QObject* parent = nullptr);
    ~BootstrapStore() override;

    [[nodiscard]] const app_logic::BootstrapState& state() const { return state_; }
    [[nodiscard]] app_logic::BootstrapPresentation presentation() const;

    // Shows loading and runs one probe; the state it applied, or none when its result was dropped
    // (overtaken, the token cancelled, or the store gone).
    QCoro::Task<std::optional<app_logic::BootstrapState>> start(
        rpc_contract::BootstrapLocale initialLocale, runtime::CancellationToken token = {});
    void accept(app_logic::BootstrapResult result);
    // A running start drops its result; the state stays.
    void stop();
    // As `stop`, and shows loading again.
    void reset();

Q_SIGNALS:
    void stateChanged();

private:
    void setState(app_logic::BootstrapState state);

    app_logic::BootstrapState state_{app_logic::BootstrapState::Loading{}};
    std::shared_ptr<app_logic::BootstrapProbing> bootstrap_;
    std::uint64_t generation_ = 0;
};

}  // namespace quorla::app_composition
