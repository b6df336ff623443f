// A text that is looked up in the locale it is shown in, for QML.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// Normally a catalogue accessor; the default one gives the empty text.
class Translation {
    Q_GADGET
    QML_VALUE_TYPE(translation)

public:
    using Translate = std::function<std::string(l10n::AppLocale)>;

    Translation() = default;
    explicit Translation(Translate translate) : translate_(std::move(translate)) {}

    // The text for `locale`, as the function gives it.
    Q_INVOKABLE QString text(quorla::l10n::AppLocale locale) const;

private:
    Translate translate_;
};

}  // namespace quorla::ui
