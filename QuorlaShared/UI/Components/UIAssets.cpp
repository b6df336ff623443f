#include "UI/Components/UIAssets.h"

#include <QFile>
#include <QRegularExpression>

namespace quorla::ui {

std::optional<QString> uiAssetPath(const QString& name) {
    // Only names, never a path: no slash, no leading, trailing or doubled dot.
    static const QRegularExpression assetName(QStringLiteral("^[A-Za-z0-9]+(\\.[A-Za-z0-9]+)*$"));
    if (!assetName.match(name).hasMatch()) {
        return std::nullopt;
    }
    QString path = QStringLiteral(":/quorla/ui/assets/%1.svg").arg(name);
    if (!QFile::exists(path)) {
        return std::nullopt;
    }
    return path;
}

}  // namespace quorla::ui
