/*
 * Runs the stored function at each request; calling an empty std::function would throw, hence the
 * check.
 */
#include "UI/Environment/Translation.h"

namespace quorla::ui {

QString Translation::text(l10n::AppLocale locale) const {
    return translate_ ? QString::fromStdString(translate_(locale)) : QString();
}

}  // namespace quorla::ui
