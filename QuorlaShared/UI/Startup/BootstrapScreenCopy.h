// Which text set the start-up screen and the client update gate show.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace quorla::ui {
namespace BootstrapScreenCopies {
Q_NAMESPACE
QML_ELEMENT

// Loading shows the loading view; the others a state view with their title and message.
enum class BootstrapScreenCopy { loading, offline, error, updateRequired };
Q_ENUM_NS(BootstrapScreenCopy)

}  // namespace BootstrapScreenCopies

using BootstrapScreenCopies::BootstrapScreenCopy;

}  // namespace quorla::ui
