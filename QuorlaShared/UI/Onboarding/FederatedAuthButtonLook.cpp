/*
 * Maps a provider text, with a purpose or a scheme, to a button's label and colours. Each lookup
 * rests on one comparison with "apple" and lets the rest fall to the Google branch, so an
 * unexpected text still gets a complete, matching button. No state is kept between calls.
 */
#include "UI/Onboarding/FederatedAuthButtonLook.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {
namespace {

// The match is exact and case-sensitive: "Apple" or an empty text does not match and gets the
// Google look.
bool isApple(const QString& provider) {
    return provider == QLatin1String("apple");
}

// Google's own sign-in button colours, the same in both schemes.
constexpr QRgb kGoogleText = 0xFF1F1F1F;
constexpr QRgb kGoogleBorder = 0xFF747775;

}  // namespace

QString FederatedAuthButtonLook::label(FederatedAuthButtonPurpose purpose, const QString& provider,
                                       l10n::AppLocale locale) const {
    namespace AppShell = l10n::AppShell;
    if (purpose == FederatedAuthButtonPurpose::signIn) {
        return QString::fromStdString(isApple(provider)
                                          ? AppShell::Onboarding::appleSignInLabel(locale)
                                          : AppShell::Onboarding::googleSignInLabel(locale));
    }
    return QString::fromStdString(isApple(provider) ? AppShell::Auth::Link::appleLabel(locale)
                                                    : AppShell::Auth::Link::googleLabel(locale));
}

QColor FederatedAuthButtonLook::foreground(const QString& provider,
                                           design_tokens::ThemeColorScheme scheme) const {
    if (!isApple(provider)) {
        return QColor::fromRgba(kGoogleText);
    }
    // Must stay the opposite of background(): dark gives black here and white there. Changing one
    // alone would leave the text in the colour of its button.
    return scheme == design_tokens::ThemeColorScheme::dark ? QColor(Qt::black) : QColor(Qt::white);
}

QColor FederatedAuthButtonLook::background(const QString& provider,
                                           design_tokens::ThemeColorScheme scheme) const {
    if (!isApple(provider)) {
        return QColor(Qt::white);
    }
    return scheme == design_tokens::ThemeColorScheme::dark ? QColor(Qt::white) : QColor(Qt::black);
}

QColor FederatedAuthButtonLook::border(const QString& provider) const {
    return isApple(provider) ? QColor(Qt::transparent) : QColor::fromRgba(kGoogleBorder);
}

}  // namespace quorla::ui
