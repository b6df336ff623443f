/*
 * Turns the program's arguments, or standard input, into share items in two steps. Parsing sorts
 * each argument into a text, link, file or unreadable item and stops at the first usage error.
 * shareExtensionItems then gives each item a provider that the share input's loader can read.
 * Unreadable things stay in the list as items rather than failing the parse, so the loader is the
 * one to report them.
 */
#include "QuorlaShare/Session/ShareCommandLine.h"

#include <istream>
#include <memory>
#include <optional>
#include <utility>

#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

#include "Files/LinkShareItemProvider.h"
#include "Files/LocalFileShareItemProvider.h"
#include "Files/ShareTypes.h"
#include "Files/TextShareItemProvider.h"

namespace quorla::share {
namespace {

using Kind = ShareCommandLineItem::Kind;

// A text whose bytes could not be had: the loader finds it unreadable.
class UnreadableShareItemProvider final : public files::ShareItemProvider {
public:
    // Registering as UTF-8 text makes the loader treat the item as a text, and the empty results
    // of loadItem and loadData then leave it with nothing to read.
    [[nodiscard]] QStringList registeredTypes() const override {
        return {QString::fromLatin1(files::kShareUTF8TextType)};
    }
    [[nodiscard]] std::optional<QString> suggestedName() const override { return std::nullopt; }
    [[nodiscard]] bool conforms(const QString& type) const override {
        return files::shareTypeConforms(QString::fromLatin1(files::kShareUTF8TextType), type);
    }
    [[nodiscard]] bool canLoadURL() const override { return false; }
    [[nodiscard]] QCoro::Task<std::optional<QUrl>> loadURL() override { co_return std::nullopt; }
    [[nodiscard]] QCoro::Task<files::ShareItem> loadItem(QString) override {
        co_return std::monostate();
    }
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadData(QString) override {
        co_return std::nullopt;
    }
};

// The content decides; only content that tells nothing leaves it to the name.
std::string shareFileMimeType(const QString& path) {
    const QMimeDatabase database;
    // A PNG image named notes.txt is thus image/png. The default type, application/octet-stream,
    // means the content was not recognised, and the second lookup also weighs the name.
    const QMimeType byContent = database.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    if (byContent.isValid() && !byContent.isDefault()) {
        return byContent.name().toStdString();
    }
    return database.mimeTypeForFile(path).name().toStdString();
}

ShareCommandLineItem shareFileItem(const QString& path) {
    const QFileInfo info(path);
    // Folders and missing paths fail isFile and become unreadable items, which keep the path as it
    // was given.
    if (!info.isFile() || !info.isReadable()) {
        return {.kind = Kind::unreadable, .value = path.toStdString(), .mimeType = {}};
    }
    // The path is made absolute here, so the item no longer depends on the working folder when its
    // file URL is built later.
    const QString absolute = info.absoluteFilePath();
    return {.kind = Kind::file,
            .value = absolute.toStdString(),
            .mimeType = shareFileMimeType(absolute)};
}

// A file argument: a path, a file:// URI or a link; none for another scheme.
std::optional<ShareCommandLineItem> shareArgumentItem(const std::string& argument) {
    const QString text = QString::fromStdString(argument);
    // A match needs a letter first and a colon after the scheme, so report.pdf and ./a:b are plain
    // paths.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch match = scheme.match(text);
    // A file that exists under that name is a file, whatever it looks like.
    if (!match.hasMatch() || QFileInfo::exists(text)) {
        return shareFileItem(text);
    }
    const QString name = match.captured(1).toLower();
    const QUrl url(text, QUrl::StrictMode);
    if (name == QLatin1String("file")) {
        // A malformed file URI becomes an unreadable item, not a dropped one, since the user
        // clearly meant a file.
        if (!url.isValid() || !url.isLocalFile()) {
            return ShareCommandLineItem{
                .kind = Kind::unreadable, .value = argument, .mimeType = {}};
        }
        return shareFileItem(url.toLocalFile());
    }
    if (name == QLatin1String("http") || name == QLatin1String("https")) {
        return ShareCommandLineItem{.kind = Kind::url, .value = argument, .mimeType = {}};
    }
    return std::nullopt;
}

ShareCommandLineItem shareStandardInputItem(std::istream& stream) {
    std::string text;
    // One byte more than the limit is requested to tell a full text from one that is too long:
    // 8388608 bytes are accepted, while reading 8388609 shows there was too much. Nothing is cut
    // silently.
    text.resize(kShareStandardInputLimit + 1);
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read sets the stream's fail state, which is expected here; gcount gives the bytes
    // that arrived. Empty input gives an empty text item.
    text.resize(static_cast<std::size_t>(stream.gcount()));
    if (text.size() > kShareStandardInputLimit) {
        return {.kind = Kind::unreadable, .value = {}, .mimeType = {}};
    }
    return {.kind = Kind::text, .value = std::move(text), .mimeType = {}};
}

}  // namespace

std::expected<ShareCommandLine, std::string> parseShareCommandLine(
    const std::vector<std::string>& arguments, ShareStandardInput input) {
    ShareCommandLine parsed;
    bool options = true;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Only the first -- is consumed. A second one, like everything after it, is taken as a
        // file or link argument.
        if (options && argument == "--") {
            options = false;
            continue;
        }
        if (options && (argument == "--text" || argument == "--url")) {
            // The value is taken whatever it looks like, so `--text --help` shares the text
            // --help. An option at the very end has none and is an error.
            if (index + 1 == arguments.size()) {
                return std::unexpected("quorla-share: " + argument + " needs a value");
            }
            const std::string& value = arguments[++index];
            parsed.items.push_back({.kind = argument == "--text" ? Kind::text : Kind::url,
                                    .value = value,
                                    .mimeType = {}});
            continue;
        }
        // Parsing goes on after the flag, so an unknown option later in the line is still an
        // error.
        if (options && (argument == "--help" || argument == "-h")) {
            parsed.help = true;
            continue;
        }
        if (options && argument == "--version") {
            parsed.version = true;
            continue;
        }
        // A lone - is not an option here; it goes on as a file name.
        if (options && argument.size() > 1 && argument.starts_with('-')) {
            return std::unexpected("quorla-share: unknown option " + argument);
        }
        if (auto item = shareArgumentItem(argument)) {
            parsed.items.push_back(std::move(*item));
        }
    }
    // The test is on the arguments, not on the items: a line whose only argument was dropped for
    // its scheme does not fall back to waiting on standard input.
    if (arguments.empty() && !input.terminal && input.stream != nullptr) {
        parsed.items.push_back(shareStandardInputItem(*input.stream));
    }
    return parsed;
}

std::string shareUsage() {
    return "Usage: quorla-share [--text TEXT]... [--url URL]... [FILE|URL]...\n"
           "       command | quorla-share\n"
           "\n"
           "Makes a task in Quorla from what is shared: texts, links, and image or PDF files\n"
           "(paths or file:// URIs). With no argument, standard input is shared as one text.\n"
           "The signed-in user of Quorla is the one who shares.\n"
           "\n"
           "  --text TEXT  share TEXT\n"
           "  --url URL    share the link URL\n"
           "  --version    show the version\n"
           "  --help       show this help\n";
}

std::vector<files::ShareExtensionItem> shareExtensionItems(
    const std::vector<ShareCommandLineItem>& items) {
    std::vector<files::ShareExtensionItem> shared;
    // Each item becomes an extension item of its own with one attachment, which keeps the order of
    // the command line.
    for (const ShareCommandLineItem& item : items) {
        std::shared_ptr<files::ShareItemProvider> provider;
        switch (item.kind) {
            case Kind::text:
                provider = std::make_shared<files::TextShareItemProvider>(
                    QString::fromStdString(item.value));
                break;
            case Kind::url:
                provider = std::make_shared<files::LinkShareItemProvider>(
                    QUrl(QString::fromStdString(item.value), QUrl::StrictMode));
                break;
            case Kind::file:
                provider = std::make_shared<files::LocalFileShareItemProvider>(
                    QUrl::fromLocalFile(QString::fromStdString(item.value)),
                    QString::fromStdString(item.mimeType));
                break;
            case Kind::unreadable:
                provider = std::make_shared<UnreadableShareItemProvider>();
                break;
        }
        shared.push_back({.contentText = std::nullopt, .attachments = {std::move(provider)}});
    }
    return shared;
}

}  // namespace quorla::share
