// What another program shares into the share tool: items with a text and attachments, each
// attachment a provider that delivers one shared thing in one or more types.
#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace quorla::files {

// What a provider's item load delivers: nothing, a URL, bytes, an image or a text.
using ShareItem = std::variant<std::monostate, QUrl, QByteArray, QImage, QString>;

// Types are the names of ShareTypes.h (MIME names and "public.file-url"). Main thread; each load
// answers once.
class ShareItemProvider {
public:
    virtual ~ShareItemProvider() = default;

    // In the provider's own order of preference.
    [[nodiscard]] virtual QStringList registeredTypes() const = 0;
    [[nodiscard]] virtual std::optional<QString> suggestedName() const = 0;
    // Whether it holds an item of `type` (shareTypeConforms over its registered types).
    [[nodiscard]] virtual bool conforms(const QString& type) const = 0;
    [[nodiscard]] virtual bool canLoadURL() const = 0;

    [[nodiscard]] virtual QCoro::Task<std::optional<QUrl>> loadURL() = 0;
    [[nodiscard]] virtual QCoro::Task<ShareItem> loadItem(QString type) = 0;
    // The bytes of the item's `type` representation; none when it has none.
    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> loadData(QString type) = 0;
};

struct ShareExtensionItem {
    std::optional<QString> contentText;
    std::vector<std::shared_ptr<ShareItemProvider>> attachments;
};

}  // namespace quorla::files
