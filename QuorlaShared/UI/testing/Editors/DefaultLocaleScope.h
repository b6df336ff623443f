// The application's default locale set for one test and put back to C after it.
#pragma once

#include <QLocale>

namespace quorla::ui::testing {

class DefaultLocaleScope {
public:
    explicit DefaultLocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocaleScope() { QLocale::setDefault(QLocale::c()); }
    DefaultLocaleScope(const DefaultLocaleScope&) = delete;
    DefaultLocaleScope& operator=(const DefaultLocaleScope&) = delete;
};

}  // namespace quorla::ui::testing
