// Three nested items built in QML, for the values a scope hands down.
#pragma once

#include <memory>

#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

namespace quorla::uikit_text::testing {

// scope (`root`) > middle > leaf, in a document that imports QtQuick and `module` (which
// registers the attached types under test). Fails the test when the document does not load.
class ScopeTree {
public:
    explicit ScopeTree(const QString& module);

    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
    QQuickItem* middle = nullptr;
    QQuickItem* leaf = nullptr;
};

}  // namespace quorla::uikit_text::testing
