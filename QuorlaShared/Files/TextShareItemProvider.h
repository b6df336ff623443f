// The share tool's provider of a text.
#pragma once

#include <optional>
#include <utility>

#include <QString>
#include <QStringList>
#include <QUrl>

#include "Files/ShareItemProvider.h"

namespace quorla::files {

// UTF-8 plain text.
class TextShareItemProvider final : public ShareItemProvider {
public:
    // Takes the text by value and moves it in, so a caller passing a temporary pays for no copy.
    explicit TextShareItemProvider(QString text) : text_(std::move(text)) {}

    [[nodiscard]] QStringList registeredTypes() const override;
    [[nodiscard]] std::optional<QString> suggestedName() const override { return std::nullopt; }
    [[nodiscard]] bool conforms(const QString& type) const override;
    // Agrees with loadURL, which gives std::nullopt even when the text is itself a web link.
    [[nodiscard]] bool canLoadURL() const override { return false; }
    [[nodiscard]] QCoro::Task<std::optional<QUrl>> loadURL() override;
    [[nodiscard]] QCoro::Task<ShareItem> loadItem(QString type) override;
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadData(QString type) override;

private:
    // Set at construction and only read afterwards, so repeated loads give the same answer.
    QString text_;
};

}  // namespace quorla::files
