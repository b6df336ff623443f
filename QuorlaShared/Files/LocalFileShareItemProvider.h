// The share tool's provider of a local file; its bytes are read on the pool.
#pragma once

#include <optional>
#include <utility>

#include <QString>
#include <QStringList>
#include <QUrl>

#include "Files/ShareItemProvider.h"

namespace quorla::files {

// "public.file-url" and the file's MIME type (by name and content). Its data is the file's bytes,
// read through AttachmentFileImporter::readFile; none when that fails.
class LocalFileShareItemProvider final : public ShareItemProvider {
public:
    explicit LocalFileShareItemProvider(QUrl file);
    // With the MIME type the caller already found.
    LocalFileShareItemProvider(QUrl file, const QString& mimeType);

    [[nodiscard]] QStringList registeredTypes() const override;
    [[nodiscard]] std::optional<QString> suggestedName() const override;
    [[nodiscard]] bool conforms(const QString& type) const override;
    [[nodiscard]] bool canLoadURL() const override { return true; }
    [[nodiscard]] QCoro::Task<std::optional<QUrl>> loadURL() override;
    [[nodiscard]] QCoro::Task<ShareItem> loadItem(QString type) override;
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadData(QString type) override;

private:
    QUrl file_;
    QStringList types_;
};

}  // namespace quorla::files
