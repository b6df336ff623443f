/*
 * Builds the font screen's rows from the catalog's families for the shown locale and the display
 * store's selection, download and face state. The four store signals and the two setters all end
 * in `rowsChanged`, which makes QML read the rows, the lock and the fraction again together. A
 * choice leaves the model as a task that awaits the store; success comes back through the store's
 * signals, while a handled failure becomes a notice. Without a display store the rows are still
 * listed, but nothing is locked and choosing does nothing.
 */
#include "UI/Settings/SettingsFontModel.h"

#include <optional>
#include <string>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "UI/DisplaySettings/FontSelectionError.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Notices/NoticeTone.h"
#include "UI/Settings/FontSettingsIdentifiers.h"
#include "UI/Theme/ThemeTypography.h"
#include "UIKitText/Fonts/DynamicFontCatalog.h"
#include "UIKitText/Fonts/DynamicFontError.h"
#include "UIKitText/QtConversion.h"

namespace quorla::ui {
namespace {

constexpr double kFontNoticeMilliseconds = 4000;

QVariantMap fontRow(const std::optional<std::string>& id, const std::string& name,
                    const std::optional<uikit_text::FontFaceSelection>& face, DynamicTypeSize size,
                    bool selected, bool downloading) {
    // The row's name is drawn with the theme's body font built for this size and face, so each row
    // previews its own family.
    const ThemeTypography typography{.dynamicTypeSize = size, .fontFace = face};
    // The default row's missing id becomes "", and `choose` turns "" back into no id. A family
    // must therefore never have an empty id.
    return {
        {QStringLiteral("id"), QString::fromStdString(id.value_or(""))},
        {QStringLiteral("identifier"), QString::fromStdString(FontSettingsIdentifiers::row(id))},
        {QStringLiteral("name"), QString::fromStdString(name)},
        {QStringLiteral("font"), uikit_text::toQFont(typography.body())},
        {QStringLiteral("selected"), selected},
        {QStringLiteral("downloading"), downloading},
    };
}

}  // namespace

SettingsFontModel::SettingsFontModel(DisplaySettingsStore* display, NoticeStore* notices,
                                     QObject* parent)
    : QObject(parent), display_(display), notices_(notices) {
    if (display == nullptr) {
        return;
    }
    // The braced list needs one common element type, so a signal added here must have the same
    // signature as the others. Since progress is among them, the whole row list is read again on
    // each progress report too.
    for (const auto changed : {&DisplaySettingsStore::selectedFontIDChanged,
                               &DisplaySettingsStore::downloadingFontIDChanged,
                               &DisplaySettingsStore::fontDownloadProgressChanged,
                               &DisplaySettingsStore::fontRevisionChanged}) {
        connect(display, changed, this, &SettingsFontModel::rowsChanged);
    }
}

void SettingsFontModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    Q_EMIT localeChanged();
    // The families come from the locale's catalog entry and the default label is translated, so
    // the rows change along with the title.
    Q_EMIT rowsChanged();
}

void SettingsFontModel::setDynamicTypeSize(DynamicTypeSize size) {
    if (size == dynamicTypeSize_) {
        return;
    }
    dynamicTypeSize_ = size;
    Q_EMIT rowsChanged();
}

QString SettingsFontModel::title() const {
    return QString::fromStdString(l10n::AppShell::Settings::fontLabel(locale_));
}

QString SettingsFontModel::downloadingText() const {
    return QString::fromStdString(l10n::AppShell::Settings::Font::downloading(locale_));
}

QVariantList SettingsFontModel::rows() const {
    // Without a store both ids stay empty: the default row is then the selected one and no row is
    // downloading.
    const std::optional<std::string> selected =
        display_ ? display_->selectedFontID() : std::optional<std::string>();
    const std::optional<std::string> downloading =
        display_ ? display_->downloadingFontID() : std::optional<std::string>();
    // The default row is always in the system face.
    QVariantList rows{fontRow(std::nullopt, l10n::AppShell::Settings::Font::defaultLabel(locale_),
                              std::nullopt, dynamicTypeSize_, !selected.has_value(), false)};
    for (const uikit_text::DynamicFontDefinition& font :
         uikit_text::DynamicFontCatalog::fonts(domain::toRawValue(locale_))) {
        // An empty optional equals no string, so with nothing selected only the default row is
        // marked. With families A and B and B selected, the default row and A get false and B gets
        // true. A family without a face, or any family when there is no store, passes nullopt.
        rows.push_back(fontRow(font.id, font.displayName,
                               display_ ? display_->fontFace(font.id) : std::nullopt,
                               dynamicTypeSize_, selected == font.id, downloading == font.id));
    }
    return rows;
}

bool SettingsFontModel::locked() const {
    return display_ && display_->downloadingFontID().has_value();
}

QVariant SettingsFontModel::fraction() const {
    // There are two ways to have no number: no progress at all, or a progress whose fraction is
    // not known. Both give an invalid QVariant, which QML sees as undefined and can tell apart
    // from a real 0.
    if (!display_ || !display_->fontDownloadProgress()) {
        return {};
    }
    const std::optional<double> fraction = display_->fontDownloadProgress()->fractionCompleted();
    return fraction ? QVariant(*fraction) : QVariant();
}

void SettingsFontModel::choose(const QString& id) {
    if (!display_) {
        return;
    }
    std::optional<std::string> fontID;
    if (!id.isEmpty()) {
        fontID = id.toStdString();
    }
    // The task works on copies, not on `this`, so it reads no member of the model once it has been
    // created. The copied QPointers do not keep the stores alive; they only turn null when a store
    // is destroyed, hence the checks inside.
    runtime::spawn(
        [display = display_, notices = notices_, fontID, locale = locale_]() -> QCoro::Task<void> {
            if (!display) {
                co_return;
            }
            std::optional<std::string> message;
            try {
                co_await display->selectFont(fontID);
            } catch (const runtime::CancellationError&) {
            } catch (const uikit_text::DynamicFontError& error) {
                // Only the offline case has a text of its own; the other download errors and a
                // FontSelectionError share the general one.
                message = error.errorCase() == uikit_text::DynamicFontError::Case::offline
                              ? l10n::AppShell::Settings::Font::offline(locale)
                              : l10n::AppShell::Settings::Font::downloadFailed(locale);
            } catch (const FontSelectionError&) {
                message = l10n::AppShell::Settings::Font::downloadFailed(locale);
            }
            // The notice store is checked after the await, because it may have been destroyed
            // while the task was suspended.
            if (message && notices) {
                notices->show(*message, l10n::AppShell::Support::dismissLabel(locale),
                              NoticeTone::error, kFontNoticeMilliseconds,
                              std::string(AppShellIdentifiers::supportNotice));
            }
        });
}

}  // namespace quorla::ui
