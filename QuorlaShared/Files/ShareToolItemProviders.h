// The share item providers of the share tool, one for each way a thing reaches it: a local file,
// a link, a text, and what was dropped on it. They answer from what they were given, so any may
// be asked on the main thread at any time; file reads run on the pool.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QUrl>
#include <utility>
#include <vector>

#include "Files/ShareItemProvider.h"

namespace quorla::files {

// "public.file-url" and the file's MIME type (by name and content). Its data is the file's bytes,
// read through AttachmentFileImporter::readFile; none when that fails.
class LocalFileShareItemProvider final : public ShareItemProvider {
public:
    explicit LocalFileShareItemProvider(QUrl file);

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

// UTF-8 plain text.
class TextShareItemProvider final : public ShareItemProvider {
public:
    explicit TextShareItemProvider(QString text) : text_(std::move(text)) {}

    [[nodiscard]] QStringList registeredTypes() const override;
    [[nodiscard]] std::optional<QString> suggestedName() const override { return std::nullopt; }
    [[nodiscard]] bool conforms(const QString& type) const override;
    [[nodiscard]] bool canLoadURL() const override { return false; }
    [[nodiscard]] QCoro::Task<std::optional<QUrl>> loadURL() override;
    [[nodiscard]] QCoro::Task<ShareItem> loadItem(QString type) override;
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadData(QString type) override;

private:
    QString text_;
};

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
