/*
 * Takes one window through the looks in order, applying configuration, canvas, mirroring and size
 * before each snapshot. The same window and input serve all looks, so each pass must overwrite
 * what the last one set.
 */
#include "UIKitText/testing/InputLooks.h"

#include <memory>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <gtest/gtest.h>

#include "UIKitText/QtConversion.h"

namespace quorla::uikit_text::testing {
namespace {

// As a mirrored scope above the input does: the attached type needs a context importing QtQuick.
void setMirrored(QmlTestWindow& window, bool mirrored) {
    QQmlComponent scope(&window.engine());
    // The item is there only for its context, and must outlive the writes below that resolve names
    // through it.
    scope.setData("import QtQuick\nItem {}\n", QUrl());
    const std::unique_ptr<QObject> scopeItem(scope.create());
    for (const char* name : {"LayoutMirroring.enabled", "LayoutMirroring.childrenInherit"}) {
        QQmlProperty mirroring(window.root(), QString::fromLatin1(name),
                               qmlContext(scopeItem.get()));
        EXPECT_TRUE(mirroring.write(mirrored)) << name;
    }
}

void show(QmlTestWindow& window, const InputLook& look,
          const std::function<void(const InputLook&)>& apply) {
    // Comes first, because the configuration can change the implicit height read below.
    apply(look);
    window.window().setColor(toQColor(
        design_tokens::colors(look.scheme, design_tokens::SurfacePalette::neutral).surface.canvas));
    setMirrored(window, look.mirrored);
    // An input that grew with its text shows whole.
    QQuickItem* root = window.root();
    root->setHeight(root->implicitHeight());
    // The window only grows; a later, shorter look keeps the larger window.
    if (root->implicitHeight() > window.window().height()) {
        window.window().resize(window.window().width(), static_cast<int>(root->implicitHeight()));
    }
}

}  // namespace

void snapshotEachInputLook(QmlTestWindow& window, const QString& name,
                           const std::function<void(const InputLook&)>& apply) {
    ASSERT_NE(window.root(), nullptr);
    for (const InputLook& look : kInputLooks) {
        SCOPED_TRACE(look.name);
        show(window, look, apply);
        window.snapshot(name + QLatin1Char('-') + QLatin1String(look.name));
    }
    // Restores the first look and draws it, so the caller goes on from a known state, though a
    // window that grew keeps its size.
    show(window, kInputLooks.front(), apply);
    window.renderFrame();
}

}  // namespace quorla::uikit_text::testing
