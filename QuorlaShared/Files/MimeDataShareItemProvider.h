// The share tool's provider of what was dropped on it.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "Files/ShareItemProvider.h"

namespace quorla::files {

// A copy of a drop's formats, taken at once (the drop's data goes with its event). An image is
// offered first as "image/png"; the first URL is its link, its text the plain text.
class MimeDataShareItemProvider final : public ShareItemProvider {
public:
    explicit MimeDataShareItemProvider(const QMimeData& drop);

    [[nodiscard]] QStringList registeredTypes() const override;
    [[nodiscard]] std::optional<QString> suggestedName() const override { return std::nullopt; }
    [[nodiscard]] bool conforms(const QString& type) const override;
    [[nodiscard]] bool canLoadURL() const override { return !urls_.isEmpty(); }
    [[nodiscard]] QCoro::Task<std::optional<QUrl>> loadURL() override;
    [[nodiscard]] QCoro::Task<ShareItem> loadItem(QString type) override;
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadData(QString type) override;

private:
    QStringList types_;
    std::vector<std::pair<QString, QByteArray>> formats_;
    QList<QUrl> urls_;
    std::optional<QString> text_;
    QImage image_;
};

}  // namespace quorla::files
