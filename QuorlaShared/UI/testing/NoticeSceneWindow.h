// A window whose content lies below a toolbar, for the notice panel and the screens that attach
// their stores to it.
#pragma once

#include <memory>

#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QVariantList>

#include "DesignTokens/SurfacePalette.h"
#include "DesignTokens/ThemeColorScheme.h"
#include "UI/Notices/NoticeEnvironment.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui::testing {

// Loads "Item { WindowToolbar { <content> } }" into an offscreen window of `width` x `height`,
// the toolbar filling it. The root's `stores` is `stores`.
[[nodiscard]] std::unique_ptr<uikit_text::testing::QmlTestWindow> noticeSceneWindow(
    int width, int height, const QString& content = {}, const QVariantList& stores = {});

// The popup item of the window's notice panel (null, and a failure, when it has none or two).
[[nodiscard]] QQuickItem* noticePanelItem(const uikit_text::testing::QmlTestWindow& window);
// Where the panel lies in the window.
[[nodiscard]] QRectF noticePanelGeometry(const uikit_text::testing::QmlTestWindow& window);

// The look of a screen in a theme of `palette` and `scheme`.
[[nodiscard]] NoticeEnvironment noticeEnvironment(design_tokens::SurfacePalette palette,
                                                  design_tokens::ThemeColorScheme scheme,
                                                  Qt::LayoutDirection direction = Qt::LeftToRight);

}  // namespace quorla::ui::testing
