// A text input's configuration as a QML value, so a screen's store hands the C++ value to a field.
#pragma once

#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "UIKitText/TextInputConfiguration.h"

namespace quorla::uikit_text {

// QML reads the texts a view shows; the field's controller reads the whole value. Not comparable,
// as the configuration is not.
class TextInputConfigurationValue {
    Q_GADGET
    QML_VALUE_TYPE(textInputConfiguration)
    Q_PROPERTY(QString accessibilityIdentifier READ accessibilityIdentifier CONSTANT)
    Q_PROPERTY(bool isEnabled READ isEnabled CONSTANT)

public:
    TextInputConfigurationValue() = default;
    explicit TextInputConfigurationValue(TextInputConfiguration configuration)
        : configuration_(std::move(configuration)) {}

    [[nodiscard]] const TextInputConfiguration& configuration() const { return configuration_; }
    [[nodiscard]] QString accessibilityIdentifier() const {
        return QString::fromStdString(configuration_.accessibilityIdentifier);
    }
    [[nodiscard]] bool isEnabled() const { return configuration_.isEnabled; }

private:
    TextInputConfiguration configuration_;
};

}  // namespace quorla::uikit_text
