// The platform's preferred interface languages.
#pragma once

#include <string>
#include <vector>

#include <QObject>

namespace quorla::ui {

// `QLocale::system().uiLanguages()`, most preferred first, as BCP 47 tags.
[[nodiscard]] std::vector<std::string> systemPreferredLanguages();

// Where a display settings scope reads the preferred languages from; tests give their own list.
class PreferredLanguagesSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual std::vector<std::string> preferredLanguages() const = 0;
};

// The platform's list, read again at each call.
class SystemPreferredLanguagesSource final : public PreferredLanguagesSource {
    Q_OBJECT

public:
    using PreferredLanguagesSource::PreferredLanguagesSource;

    // The process's one, for scopes that were given none.
    [[nodiscard]] static SystemPreferredLanguagesSource& shared();

    [[nodiscard]] std::vector<std::string> preferredLanguages() const override {
        return systemPreferredLanguages();
    }
};

}  // namespace quorla::ui
