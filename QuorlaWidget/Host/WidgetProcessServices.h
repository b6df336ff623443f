// The widget program's surroundings as the desktop gives them: the build's bundle, the secure
// store the application keeps its user in, the group folder, the desktop's languages and zone,
// the network and the clocks.
#pragma once

#include <memory>

#include <QNetworkAccessManager>

#include "QuorlaWidget/Data/WidgetServices.h"

namespace quorla::runtime {
class MonotonicClock;
class SystemAppClock;
}  // namespace quorla::runtime

namespace quorla::widget {

// Made once by the program on the main thread after the application object, whose name must be
// the application's bundle identifier: the secure store's file (where no Secret Service runs) lies
// in the application's own data folder. `services()` holds pointers into it and lives no longer.
class WidgetProcessServices {
public:
    WidgetProcessServices();
    ~WidgetProcessServices();
    WidgetProcessServices(const WidgetProcessServices&) = delete;
    WidgetProcessServices& operator=(const WidgetProcessServices&) = delete;

    [[nodiscard]] const WidgetServices& services() const { return services_; }
    [[nodiscard]] QNetworkAccessManager& network() { return network_; }

private:
    QNetworkAccessManager network_;
    std::shared_ptr<runtime::MonotonicClock> monotonicClock_;
    std::shared_ptr<runtime::SystemAppClock> wallClock_;
    WidgetServices services_;
};

}  // namespace quorla::widget
