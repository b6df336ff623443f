#include "UI/testing/Environment/DisplayScopeWindow.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtPlugin>

#include <gtest/gtest.h>

// Every test that shows the module's views links its static plugin through this file.
Q_IMPORT_QML_PLUGIN(Quorla_UIPlugin)

namespace quorla::ui::testing {

DisplayScopeWindow::DisplayScopeWindow() = default;

DisplayScopeWindow::~DisplayScopeWindow() {
    window_.reset();
    store_.reset();
}

DisplaySettingsStore& DisplayScopeWindow::store() {
    if (!store_) {
        store_ = std::make_unique<DisplaySettingsStore>(
            settings, [this] { return languages.preferredLanguages(); });
    }
    return *store_;
}

void DisplayScopeWindow::show(const QString& content, const QVariantMap& properties, int width,
                              int height) {
    QVariantMap initial = properties;
    initial.insert(QStringLiteral("store"), QVariant::fromValue(&store()));
    initial.insert(QStringLiteral("colorSchemes"), QVariant::fromValue(&colorSchemes));
    initial.insert(QStringLiteral("languages"), QVariant::fromValue(&languages));
    QString declarations;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        declarations += QStringLiteral("    property var %1\n").arg(it.key());
    }
    const QString document = QStringLiteral(
                                 "import QtQuick\n"
                                 "import Quorla.UI\n"
                                 "Item {\n"
                                 "    id: root\n"
                                 "    implicitHeight: %1\n"
                                 "    required property var store\n"
                                 "    required property var colorSchemes\n"
                                 "    required property var languages\n"
                                 "%2"
                                 "    DisplaySettingsScope {\n"
                                 "        objectName: \"scope\"\n"
                                 "        anchors.fill: parent\n"
                                 "        store: root.store\n"
                                 "        colorSchemeSource: root.colorSchemes\n"
                                 "        languagesSource: root.languages\n"
                                 "%3\n"
                                 "    }\n"
                                 "}\n")
                                 .arg(height)
                                 .arg(declarations, content);
    window_ = std::make_unique<uikit_text::testing::QmlTestWindow>(
        uikit_text::testing::QmlTestWindow::Document{document}, initial, width);
}

DisplaySettingsScope* DisplayScopeWindow::scope() const {
    return qobject_cast<DisplaySettingsScope*>(item(QStringLiteral("scope")));
}

QQuickItem* DisplayScopeWindow::item(const QString& objectName) const {
    if (!window_ || window_->root() == nullptr) {
        ADD_FAILURE() << "no window is shown";
        return nullptr;
    }
    return window_->findByIdentifier(objectName);
}

}  // namespace quorla::ui::testing
