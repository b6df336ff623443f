// A display settings scope at the root of an offscreen window, over a store the test drives, and
// the looks every view is snapshotted in.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include "DesignTokens/ThemeColorScheme.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Environment/DisplaySettingsScope.h"
#include "UI/Environment/Env.h"
#include "UI/testing/Environment/FakeColorSchemeSource.h"
#include "UI/testing/Environment/FakePreferredLanguages.h"
#include "UI/testing/RecordingDisplaySettings.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui::testing {

// A look a view is shown in: the language chosen in the settings and the desktop's scheme.
struct ScopeLook {
    const char* name;
    l10n::AppLocale locale;
    design_tokens::ThemeColorScheme scheme;
};

// The looks of every view's snapshots: English light and dark, Arabic (right to left) and the
// pseudo-locale (long, accented texts).
inline constexpr std::array<ScopeLook, 4> kSnapshotLooks{{
    {"en-light", l10n::AppLocale::en, design_tokens::ThemeColorScheme::light},
    {"en-dark", l10n::AppLocale::en, design_tokens::ThemeColorScheme::dark},
    {"ar", l10n::AppLocale::ar, design_tokens::ThemeColorScheme::light},
    {"en-XA", l10n::AppLocale::enXA, design_tokens::ThemeColorScheme::light},
}};

// German (long compound words) beside those, for the views a change touches: every look costs each
// snapshot its checks, so the other views keep kSnapshotLooks.
inline constexpr ScopeLook kGermanLook{"de", l10n::AppLocale::de,
                                       design_tokens::ThemeColorScheme::light};
inline constexpr std::array<ScopeLook, 5> kSnapshotLooksWithGerman{
    {kSnapshotLooks[0], kSnapshotLooks[1], kSnapshotLooks[2], kSnapshotLooks[3], kGermanLook}};

// The store reads the same fake languages as the scope. `show(content)` loads "import QtQuick /
// import QtQuick.Controls.Basic / import QtQuick.Layouts / import Quorla.UI /
// Item { DisplaySettingsScope { <canvas> <content> } }"
// with the scope filling the root, the theme's canvas behind the content and the root's
// properties from `properties`; items are found by objectName. Until a test chooses a look, the
// store follows the fake languages (none: en) and the desktop has no scheme (light).
class DisplayScopeWindow {
public:
    DisplayScopeWindow();
    ~DisplayScopeWindow();

    void show(const QString& content, const QVariantMap& properties = {}, int width = 320,
              int height = 120);

    // Shows one view of the module as wide as the window: "<type> { ... }" with each of
    // `properties` bound to the root's property of that name; `view()` is it.
    void showView(const QString& type, const QVariantMap& properties = {}, int width = 320,
                  int height = 120);
    [[nodiscard]] QQuickItem* view() const;

    [[nodiscard]] DisplaySettingsScope* scope() const;
    [[nodiscard]] QQuickItem* item(const QString& objectName) const;
    // The environment an item below the scope reads.
    [[nodiscard]] Env* envOf(const QString& objectName) const { return Env::of(item(objectName)); }
    [[nodiscard]] uikit_text::testing::QmlTestWindow& window() const { return *window_; }

    // Chooses the look's language in the store and its scheme on the desktop.
    void setLook(const ScopeLook& look);
    // A snapshot "<name>-<look>" in each of `looks`, each after a rendered frame, checking
    // in each that every control draws from the theme and, in the dark ones, that every text can
    // be read; then the language and scheme in force before come back. `settled`, when given,
    // runs after each look is chosen and before its snapshot, for what follows the look a loop
    // turn later (it asserts what it waits for).
    void snapshotEachLook(const QString& name,
                          const std::function<void(const ScopeLook&)>& settled = {},
                          std::span<const ScopeLook> looks = kSnapshotLooks);

    std::shared_ptr<RecordingDisplaySettings> settings =
        std::make_shared<RecordingDisplaySettings>();
    FakeColorSchemeSource colorSchemes;
    FakePreferredLanguages languages;
    // Made on first use, so a test may store values first.
    [[nodiscard]] DisplaySettingsStore& store();

private:
    std::unique_ptr<DisplaySettingsStore> store_;
    std::unique_ptr<uikit_text::testing::QmlTestWindow> window_;
};

}  // namespace quorla::ui::testing
