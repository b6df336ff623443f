/*
 * Shows test content inside a `DisplaySettingsScope` whose store, colour schemes and languages the
 * test can change while the window is up. `showView` writes the QML for a single type and hands it
 * to `show`, which wraps it in a document and loads that in a new window. `view`, `scope` and
 * `item` then look into the loaded document, and fail the test when there is none.
 * `snapshotEachLook` drives the same store and colour schemes through a series of looks, checking
 * each, and puts both back at the end.
 */
#include "UI/testing/Environment/DisplayScopeWindow.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtPlugin>

#include <gtest/gtest.h>

#include "UI/testing/Environment/KeyboardReachChecks.h"
#include "UI/testing/Environment/LookChecks.h"

// Every test that shows the module's views links its static plugin through this file.
Q_IMPORT_QML_PLUGIN(Quorla_UIPlugin)

namespace quorla::ui::testing {

DisplayScopeWindow::DisplayScopeWindow() = default;

// The window goes first because its document holds plain pointers to the store, which its bindings
// may still read while they are torn down.
DisplayScopeWindow::~DisplayScopeWindow() {
    window_.reset();
    store_.reset();
}

// Made on first use, so a test can prepare `settings` and `languages` beforehand. The same store
// then serves every later window.
DisplaySettingsStore& DisplayScopeWindow::store() {
    if (!store_) {
        store_ = std::make_unique<DisplaySettingsStore>(
            settings, [this] { return languages.preferredLanguages(); });
    }
    return *store_;
}

void DisplayScopeWindow::show(const QString& content, const QVariantMap& properties, int width,
                              int height) {
    // The names `store`, `colorSchemes` and `languages` are taken by the document, as are `root`
    // and `shownView`; `properties` must not use them.
    QVariantMap initial = properties;
    initial.insert(QStringLiteral("store"), QVariant::fromValue(&store()));
    initial.insert(QStringLiteral("colorSchemes"), QVariant::fromValue(&colorSchemes));
    initial.insert(QStringLiteral("languages"), QVariant::fromValue(&languages));
    QString declarations;
    // Initial values can only be set on properties that exist, so each key is declared on the
    // root, where the content reads it as `root.<key>`.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        declarations += QStringLiteral("    property var %1\n").arg(it.key());
    }
    // The height fills %1 first. Declarations and content then go in together in one pass, so a
    // "%1" inside the content is left as it is.
    const QString document = QStringLiteral(
                                 "import QtQuick\n"
                                 "import QtQuick.Controls.Basic\n"
                                 "import QtQuick.Layouts\n"
                                 "import Quorla.UI\n"
                                 "Item {\n"
                                 "    id: root\n"
                                 "    implicitHeight: %1\n"
                                 "    required property var store\n"
                                 "    required property var colorSchemes\n"
                                 "    required property var languages\n"
                                 "    property Item shownView: null\n"
                                 "%2"
                                 "    DisplaySettingsScope {\n"
                                 "        objectName: \"scope\"\n"
                                 "        anchors.fill: parent\n"
                                 "        store: root.store\n"
                                 "        colorSchemeSource: root.colorSchemes\n"
                                 "        languagesSource: root.languages\n"
                                 "        Rectangle { anchors.fill: parent; z: -1\n"
                                 "            color: Env.theme.surface.canvas }\n"
                                 "%3\n"
                                 "    }\n"
                                 "}\n")
                                 .arg(height)
                                 .arg(declarations, content);
    // When a window is already shown, the new one is built before the old one is destroyed. Item
    // pointers taken from the old window dangle afterwards.
    window_ = std::make_unique<uikit_text::testing::QmlTestWindow>(
        uikit_text::testing::QmlTestWindow::Document{document}, initial, width);
    window_->checkEachSnapshot(expectKeyboardReach);
}

void DisplayScopeWindow::showView(const QString& type, const QVariantMap& properties, int width,
                                  int height) {
    // A key `title` becomes `; title: root.title`. Being a binding, it also carries later changes
    // of the root's property to the view.
    QString bindings;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        bindings += QStringLiteral("; %1: root.%1").arg(it.key());
    }
    // The completion handler is what fills `shownView` for `view()`. Content given straight to
    // `show` has to set it itself, or `view()` returns null.
    show(
        QStringLiteral("%1 { width: parent.width; Component.onCompleted: root.shownView = this%2 }")
            .arg(type, bindings),
        properties, width, height);
}

void DisplayScopeWindow::setLook(const ScopeLook& look) {
    store().setLocalePreference(DisplayLocalePreference::app(look.locale));
    colorSchemes.setColorScheme(look.scheme);
}

void DisplayScopeWindow::snapshotEachLook(const QString& name,
                                          const std::function<void(const ScopeLook&)>& settled,
                                          std::span<const ScopeLook> looks) {
    // Leaves only this method; the calling test goes on unless it checks for fatal failures.
    ASSERT_TRUE(window_) << "no window is shown";
    // Both are saved as copies before the first look, since `setLook` overwrites them and restores
    // nothing.
    const DisplayLocalePreference preference = store().localePreference();
    const std::optional<design_tokens::ThemeColorScheme> scheme = colorSchemes.colorScheme();
    for (const ScopeLook& look : looks) {
        SCOPED_TRACE(look.name);
        setLook(look);
        // Runs with the look already set but before its picture is taken, so the caller can wait
        // or check here; an empty function is skipped.
        if (settled) {
            settled(look);
        }
        // The name "list" with a look named "dark" gives "list-dark", so look names must differ
        // within one call.
        window_->snapshot(name + QLatin1Char('-') + QLatin1String(look.name));
        // Read anew for each look, because the theme follows the look just set.
        const AppTheme& theme = Env::of(scope())->theme().theme();
        expectControlsThemed(window_->window(), theme);
        if (look.scheme == design_tokens::ThemeColorScheme::dark) {
            expectTextsReadableOnCanvas(window_->window(), theme);
        }
    }
    store().setLocalePreference(preference);
    colorSchemes.setColorScheme(scheme);
    // Laid out again, so that what the test does next meets the items where they show.
    window_->renderFrame();
}

QQuickItem* DisplayScopeWindow::view() const {
    if (!window_ || window_->root() == nullptr) {
        ADD_FAILURE() << "no window is shown";
        return nullptr;
    }
    // Null without a failure when the content has not set `shownView`.
    return window_->root()->property("shownView").value<QQuickItem*>();
}

DisplaySettingsScope* DisplayScopeWindow::scope() const {
    return qobject_cast<DisplaySettingsScope*>(item(QStringLiteral("scope")));
}

// With no window the failure is not fatal and the result is null, so callers still have to check
// it.
QQuickItem* DisplayScopeWindow::item(const QString& objectName) const {
    if (!window_ || window_->root() == nullptr) {
        ADD_FAILURE() << "no window is shown";
        return nullptr;
    }
    return window_->findByIdentifier(objectName);
}

}  // namespace quorla::ui::testing
