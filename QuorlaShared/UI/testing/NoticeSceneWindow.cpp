/*
 * Builds a small QML scene around a toolbar and measures the notice panel shown in it. The window
 * function turns the caller's markup and stores into a loaded document; the geometry function
 * relies on the item lookup and maps its result into window coordinates. The environment function
 * stands apart and needs no window.
 */
#include "UI/testing/NoticeSceneWindow.h"

#include <optional>

#include <QVariantMap>

#include "DesignTokens/ThemeMode.h"
#include "UI/DisplaySettings/AccentPreference.h"
#include "UI/Theme/AppTheme.h"

namespace quorla::ui::testing {

std::unique_ptr<uikit_text::testing::QmlTestWindow> noticeSceneWindow(int width, int height,
                                                                      const QString& content,
                                                                      const QVariantList& stores) {
    // Height enters through the root's implicitHeight, width through the window's constructor.
    // `content` fills the higher marker, so it goes in last and a "%1" inside it stays as written.
    const QString document = QStringLiteral(
                                 "import QtQuick\n"
                                 "import QtQuick.Controls.Basic\n"
                                 "import Quorla.UI\n"
                                 "Item {\n"
                                 "    id: root\n"
                                 "    implicitHeight: %1\n"
                                 "    property var stores\n"
                                 "    WindowToolbar {\n"
                                 "        objectName: \"toolbar\"\n"
                                 "        anchors.fill: parent\n"
                                 "%2\n"
                                 "    }\n"
                                 "}\n")
                                 .arg(height)
                                 .arg(content);
    return std::make_unique<uikit_text::testing::QmlTestWindow>(
        uikit_text::testing::QmlTestWindow::Document{document},
        QVariantMap{{QStringLiteral("stores"), stores}}, width);
}

QQuickItem* noticePanelItem(const uikit_text::testing::QmlTestWindow& window) {
    QQuickItem* content = window.findByIdentifier(QStringLiteral("notice-panel"));
    // The identifier is on the panel's content; the popup item is that content's parent.
    return content != nullptr ? content->parentItem() : nullptr;
}

QRectF noticePanelGeometry(const uikit_text::testing::QmlTestWindow& window) {
    QQuickItem* panel = noticePanelItem(window);
    // The rectangle starts at 0,0 because it is in the panel's own coordinates; starting at its x
    // and y would count its position twice.
    return panel != nullptr ? panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()))
                            : QRectF();
}

NoticeEnvironment noticeEnvironment(design_tokens::SurfacePalette palette,
                                    design_tokens::ThemeColorScheme scheme,
                                    Qt::LayoutDirection direction) {
    // Any scheme but light gives dark, so the theme's mode and `colorScheme` below agree.
    const design_tokens::ThemeMode mode = scheme == design_tokens::ThemeColorScheme::light
                                              ? design_tokens::ThemeMode::light
                                              : design_tokens::ThemeMode::dark;
    return NoticeEnvironment{
        .theme = ThemeValue(makeAppTheme(mode, palette, std::nullopt, DynamicTypeSize::large,
                                         AccentPreference::defaultValue(), std::nullopt)),
        .dynamicTypeSize = DynamicTypeSize::large,
        .layoutDirection = direction,
        .colorScheme = scheme};
}

}  // namespace quorla::ui::testing
