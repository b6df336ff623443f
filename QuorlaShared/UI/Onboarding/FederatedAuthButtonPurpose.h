// Which sign-in surface the provider buttons stand on; it chooses their labels.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace quorla::ui {
namespace FederatedAuthButtonPurposes {
Q_NAMESPACE
QML_ELEMENT

// `link` turns an anonymous account into a registered one; `signIn` signs in to an existing one.
enum class FederatedAuthButtonPurpose { link, signIn };
Q_ENUM_NS(FederatedAuthButtonPurpose)

}  // namespace FederatedAuthButtonPurposes

using FederatedAuthButtonPurposes::FederatedAuthButtonPurpose;

}  // namespace quorla::ui
