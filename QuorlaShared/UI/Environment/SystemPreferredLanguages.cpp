/*
 * Copies Qt's list of interface languages into standard strings, in the same order.
 */
#include "UI/Environment/SystemPreferredLanguages.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace quorla::ui {

std::vector<std::string> systemPreferredLanguages() {
    std::vector<std::string> languages;
    // `uiLanguages()` returns its list by value, so the loop does not depend on the temporary
    // QLocale.
    for (const QString& language : QLocale::system().uiLanguages()) {
        languages.push_back(language.toStdString());
    }
    return languages;
}

SystemPreferredLanguagesSource& SystemPreferredLanguagesSource::shared() {
    static SystemPreferredLanguagesSource source;
    return source;
}

}  // namespace quorla::ui
