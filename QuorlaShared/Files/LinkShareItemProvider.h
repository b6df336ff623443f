// The share tool's provider of a link.
#pragma once

#include <optional>
#include <utility>

#include <QString>
#include <QStringList>
#include <QUrl>

#include "Files/ShareItemProvider.h"

namespace quorla::files {

// "text/uri-list": the link, or its encoded text and CR LF.
class LinkShareItemProvider final : public ShareItemProvider {
public:
    explicit LinkShareItemProvider(QUrl link) : link_(std::move(link)) {}

    [[nodiscard]] QStringList registeredTypes() const override;
    [[nodiscard]] std::optional<QString> suggestedName() const override { return std::nullopt; }
    [[nodiscard]] bool conforms(const QString& type) const override;
    [[nodiscard]] bool canLoadURL() const override { return true; }
    [[nodiscard]] QCoro::Task<std::optional<QUrl>> loadURL() override;
    [[nodiscard]] QCoro::Task<ShareItem> loadItem(QString type) override;
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadData(QString type) override;

private:
    QUrl link_;
};

}  // namespace quorla::files
