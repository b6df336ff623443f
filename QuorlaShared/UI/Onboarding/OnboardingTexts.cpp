/*
 * Looks up the onboarding texts and names for a page that QML passes as raw text. The methods that
 * take a page first send it through pageOf(), so one unknown text gives the same page's title,
 * message, identifier and illustration. Texts come from the catalogue on each call and nothing is
 * cached.
 */
#include "UI/Onboarding/OnboardingTexts.h"

#include <string_view>

#include <QStringList>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Onboarding/OnboardingPage.h"

namespace quorla::ui {
namespace {

namespace Onboarding = l10n::AppShell::Onboarding;

// Text that is no raw value, such as "Cloud" with a capital, yields an empty optional and so
// becomes sharing.
OnboardingPage pageOf(const QString& raw) {
    return domain::fromRawValue<OnboardingPage>(raw.toStdString())
        .value_or(OnboardingPage::sharing);
}

// The length is passed along because a string_view need not end in a null character.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString OnboardingTexts::title(const QString& page, l10n::AppLocale locale) const {
    // There is no default label, so a compiler that checks switches can point out a page without a
    // case. The return after the switch serves only a value outside the enumerators.
    switch (pageOf(page)) {
        case OnboardingPage::sharing:
            return QString::fromStdString(Onboarding::Sharing::title(locale));
        case OnboardingPage::cloud:
            return QString::fromStdString(Onboarding::Cloud::title(locale));
        case OnboardingPage::reminders:
            return QString::fromStdString(Onboarding::Reminders::title(locale));
    }
    return {};
}

QString OnboardingTexts::message(const QString& page, l10n::AppLocale locale) const {
    switch (pageOf(page)) {
        case OnboardingPage::sharing:
            return QString::fromStdString(Onboarding::Sharing::message(locale));
        case OnboardingPage::cloud:
            return QString::fromStdString(Onboarding::Cloud::message(locale));
        case OnboardingPage::reminders:
            return QString::fromStdString(Onboarding::Reminders::message(locale));
    }
    return {};
}

QString OnboardingTexts::identifier(const QString& page) const {
    // The raw value is written back from the parsed page instead of using the argument, so an
    // unknown text gives "app-shell-onboarding-sharing" and not an identifier of its own.
    return QStringLiteral("app-shell-onboarding-") + fromView(domain::toRawValue(pageOf(page)));
}

QString OnboardingTexts::illustrationPrefix(const QString& page) const {
    // These names are spelled out, not derived from the raw values, so renaming a raw value leaves
    // them alone.
    switch (pageOf(page)) {
        case OnboardingPage::sharing:
            return QStringLiteral("OnboardingSharing");
        case OnboardingPage::cloud:
            return QStringLiteral("OnboardingCloud");
        case OnboardingPage::reminders:
            return QStringLiteral("OnboardingReminders");
    }
    return {};
}

QStringList OnboardingTexts::pages() const {
    QStringList raw;
    for (const std::string_view value : domain::allRawValues<OnboardingPage>()) {
        raw.append(fromView(value));
    }
    return raw;
}

QString OnboardingTexts::primaryLabel(const QString& page, l10n::AppLocale locale) const {
    // Names reminders directly, while OnboardingPages::next finds the last page by order. A page
    // added after reminders needs a change here, or the start label would stand on a page that
    // only moves on.
    return QString::fromStdString(pageOf(page) == OnboardingPage::reminders
                                      ? Onboarding::startLabel(locale)
                                      : Onboarding::nextLabel(locale));
}

QString OnboardingTexts::existingAccountLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(Onboarding::existingAccountLabel(locale));
}

QString OnboardingTexts::loginTitle(l10n::AppLocale locale) const {
    return QString::fromStdString(Onboarding::loginTitle(locale));
}

QString OnboardingTexts::googleSignInNeedsCloudConfig(l10n::AppLocale locale) const {
    return QString::fromStdString(Onboarding::googleSignInNeedsCloudConfig(locale));
}

}  // namespace quorla::ui
