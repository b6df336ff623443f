// The application's software update: the store the sheet and the settings read, the user driver
// that writes it, and the updater of this installation, started once.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include "MacUpdater/QuorlaUpdateUserDriver.h"
#include "MacUpdater/Updater.h"
#include "UI/MacUpdate/MacUpdateStore.h"

namespace quorla::mac_updater {

// One per process, main thread only. The store's can-check flag follows the updater's from
// creation on; the store's check action asks the updater for a check on the user's behalf.
class MacUpdateController final : public QObject {
    Q_OBJECT

public:
    // Makes the updater of this installation around the given driver.
    using UpdaterFactory = std::function<std::unique_ptr<Updater>(UpdateUserDriver&)>;

    // Store, driver (with the default sheet test), updater, the can-check observation and the
    // check action, in this order.
    [[nodiscard]] static std::unique_ptr<MacUpdateController> create(UpdaterFactory makeUpdater);
    ~MacUpdateController() override;

    [[nodiscard]] ui::MacUpdateStore& presentation() const { return *presentation_; }
    [[nodiscard]] QuorlaUpdateUserDriver& driver() const { return *driver_; }

    // Starts the updater the first time; later calls do nothing, also after a failed start. A
    // failure shows the sheet's failure display with Close alone.
    void start();

private:
    MacUpdateController() = default;

    std::unique_ptr<ui::MacUpdateStore> presentation_;
    std::unique_ptr<QuorlaUpdateUserDriver> driver_;
    std::unique_ptr<Updater> updater_;
    bool started_ = false;
};

}  // namespace quorla::mac_updater
