/*
 * Turns what was shared into a single ShareTaskInput. load wraps loadInput, which takes the
 * attachments one after another and sends each to file, url or text by the types it conforms to.
 * Their results gather in three lists, of files, links and texts, and the contents of those lists
 * decide the form of the input. Blocking file reads and PNG encoding go through runtime::offload.
 * Failures are thrown as ShareTaskInputError values, and one failing attachment fails the whole
 * load.
 */
#include "Files/ShareTaskInputLoader.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>
#include <variant>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QStringDecoder>

#include "Domain/Text/NameText.h"
#include "Files/AttachmentFileImporter.h"
#include "Files/SharePageTitle.h"
#include "Files/ShareTaskInputError.h"
#include "Files/ShareTypes.h"
#include "RPCContract/Common/UrlParts.h"
#include "Runtime/Clock.h"
#include "Runtime/Offload.h"

namespace quorla::files::ShareTaskInputLoader {
namespace {

using app_logic::ShareTaskFile;
using app_logic::ShareTaskInput;

// A link attachment: somewhere else, or a local file already read.
using ShareInputURLItem = std::variant<QUrl, ShareTaskFile>;

// "a" and "b" give "a", a line break and "b"; an empty list gives an empty string, as in a
// Combined input without text.
std::string shareInputJoined(const std::vector<std::string>& texts) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        joined += (i == 0 ? "" : "\n") + texts[i];
    }
    return joined;
}

bool shareInputIsWebScheme(std::string scheme) {
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

// The host is required as well, so a link with a web scheme but no host counts as text in
// loadInput.
bool isWebURL(const QUrl& url) {
    return shareInputIsWebScheme(url.scheme().toStdString()) && !url.host().isEmpty();
}

// The absolute string of a URL, as exact text.
std::string shareInputAbsoluteString(const QUrl& url) {
    return url.toString(QUrl::FullyEncoded).toStdString();
}

// The web link a whole text is, once trimmed; none when anything else is in it.
std::optional<std::string> webURL(const std::string& text) {
    const std::string trimmed = domain::trimWhitespaceAndLineBreaks(text);
    const QString candidate = QString::fromStdString(trimmed);
    // Trimming has removed the outer white space, so any left is inside: a link with a word before
    // it, or two links on two lines, is not one link.
    if (std::any_of(candidate.begin(), candidate.end(), [](QChar c) { return c.isSpace(); })) {
        return std::nullopt;
    }
    const auto parts = rpc_contract::parseUrlParts(trimmed);
    if (!parts || !shareInputIsWebScheme(parts->scheme.value_or("")) || !parts->host ||
        parts->host->empty()) {
        return std::nullopt;
    }
    // The trimmed text itself, not a form rebuilt from its parts, so the link stays as it was
    // written.
    return trimmed;
}

bool isFileProvider(const ShareItemProvider& provider) {
    return provider.conforms(kShareImageType) || provider.conforms(kSharePDFType) ||
           provider.conforms(kShareFileURLType);
}

QString shareInputFileName(const std::optional<QString>& suggestedName, const QString& type) {
    // QFileInfo drops any directories: "scans/page.png" becomes "page.png", and "scans/" has no
    // file name left, so the default below is used.
    QString base = suggestedName && !suggestedName->isEmpty() ? QFileInfo(*suggestedName).fileName()
                                                              : QString();
    if (base.isEmpty()) {
        base = QStringLiteral("attachment");
    }
    const qsizetype dot = base.lastIndexOf(u'.');
    // The dot must have something on both sides to count as an extension. "page.png" is kept
    // whatever the type is, while "page" and ".page" get the type's extension added.
    if (dot > 0 && dot < base.size() - 1) {
        return base;
    }
    return base + u'.' + sharePreferredExtension(type);
}

ShareTaskFile makeFile(const QByteArray& data, std::optional<QString> type,
                       const std::optional<QString>& suggestedName) {
    if (data.isEmpty()) {
        throw ShareTaskInputError::unreadable;
    }
    // The format found in the bytes overrides the declared type, so JPEG bytes offered as PNG are
    // labelled as JPEG. If none is found, the declared type stands.
    if (auto detected = shareImageFormatType(std::string_view(data.constData(), data.size()))) {
        type = std::move(detected);
    }
    const auto named = type ? shareTypeNamed(*type) : std::nullopt;
    // Without a declared type, only bytes with a detected image format get past this.
    if (!named || (!shareTypeConforms(*named, kShareImageType) &&
                   !shareTypeConforms(*named, kSharePDFType))) {
        throw ShareTaskInputError::unreadable;
    }
    return ShareTaskFile{.data = data.toStdString(),
                         .fileName = shareInputFileName(suggestedName, *named).toStdString(),
                         .mimeType = named->toStdString()};
}

// Blocking: on the pool.
ShareTaskFile sharedFile(const QUrl& url) {
    // Declared outside the try so that the result outlives it; whatever the reader throws becomes
    // unreadable.
    AttachmentImportedFile read;
    try {
        read = AttachmentFileImporter::readFile(url, std::nullopt, std::nullopt);
    } catch (...) {
        throw ShareTaskInputError::unreadable;
    }
    const auto type = shareTypeNamed(QString::fromStdString(read.mimeType));
    if (!type ||
        (!shareTypeConforms(*type, kShareImageType) && !shareTypeConforms(*type, kSharePDFType))) {
        // The read worked but the kind is wrong, hence unsupported and not unreadable.
        throw ShareTaskInputError::unsupported;
    }
    return ShareTaskFile{.data = std::move(read.bytes),
                         .fileName = std::move(read.fileName),
                         .mimeType = std::move(read.mimeType)};
}

QCoro::Task<ShareTaskFile> sharedFileOffloaded(QUrl url) {
    // url is a parameter kept in the coroutine frame, which stays alive across the co_await, so
    // the reference holds while the pool reads.
    auto reading = [&url] { return sharedFile(url); };
    co_return co_await runtime::offload(std::move(reading));
}

QCoro::Task<QByteArray> data(ShareItemProvider& provider, QString type) {
    auto loading = provider.loadData(std::move(type));
    auto bytes = co_await std::move(loading);
    // The provider advertised the type but delivers no bytes for it.
    if (!bytes) {
        throw ShareTaskInputError::unreadable;
    }
    co_return std::move(*bytes);
}

QCoro::Task<ShareTaskFile> file(ShareItemProvider& provider) {
    const auto suggestedName = provider.suggestedName();
    std::optional<QString> dataType;
    // PDF wins over any image type. Otherwise the first registered type that the decoder list
    // holds is taken, which follows the provider's own order of preference.
    if (provider.conforms(kSharePDFType)) {
        dataType = QString::fromLatin1(kSharePDFType);
    } else {
        for (const auto& registered : provider.registeredTypes()) {
            const auto named = shareTypeNamed(registered);
            if (named && shareDecoderTypes().contains(*named)) {
                // The provider's own spelling is kept, not the normalised name, because a provider
                // may look its data up by exact name, as MimeDataShareItemProvider does.
                dataType = registered;
                break;
            }
        }
    }
    if (dataType) {
        auto loading = data(provider, *dataType);
        const QByteArray bytes = co_await std::move(loading);
        co_return makeFile(bytes, dataType, suggestedName);
    }

    // No type could be loaded as bytes directly. The file URL is preferred to an image object; a
    // local file that is neither an image nor a PDF takes this path and ends as unsupported in
    // sharedFile.
    auto loading = provider.loadItem(provider.conforms(kShareFileURLType)
                                         ? QString::fromLatin1(kShareFileURLType)
                                         : QString::fromLatin1(kShareImageType));
    const ShareItem item = co_await std::move(loading);
    // A URL that is not local matches none of the branches and ends as unreadable: nothing is
    // downloaded here.
    if (const auto* url = std::get_if<QUrl>(&item); url && url->isLocalFile()) {
        auto reading = sharedFileOffloaded(*url);
        co_return co_await std::move(reading);
    }
    if (const auto* bytes = std::get_if<QByteArray>(&item)) {
        co_return makeFile(*bytes, std::nullopt, suggestedName);
    }
    if (const auto* image = std::get_if<QImage>(&item)) {
        // The lambda borrows image, which points into item; both live in this frame until the
        // encoding is done. A null image or a failed write gives empty bytes, which lead to the
        // throw below.
        auto encoding = [&image] {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            return image->isNull() || !writer.write(*image) ? QByteArray() : png;
        };
        const QByteArray png = co_await runtime::offload(std::move(encoding));
        if (!png.isEmpty()) {
            co_return makeFile(png, QString::fromLatin1(kSharePNGType), suggestedName);
        }
    }
    throw ShareTaskInputError::unreadable;
}

QCoro::Task<ShareInputURLItem> url(ShareItemProvider& provider) {
    std::optional<QUrl> link;
    if (provider.canLoadURL()) {
        auto loading = provider.loadURL();
        link = co_await std::move(loading);
    } else {
        auto loading = provider.loadItem(QString::fromLatin1(kShareURLType));
        const ShareItem item = co_await std::move(loading);
        if (const auto* given = std::get_if<QUrl>(&item)) {
            link = *given;
        } else if (const auto* text = std::get_if<QString>(&item)) {
            // Strict mode leaves malformed text as an invalid URL instead of repairing it, and the
            // check below then throws unreadable.
            link = QUrl(*text, QUrl::StrictMode);
        } else if (const auto* bytes = std::get_if<QByteArray>(&item)) {
            auto decoder = QStringDecoder(QStringDecoder::Utf8);
            const QString decoded = decoder(*bytes);
            if (!decoder.hasError()) {
                link = QUrl(decoded, QUrl::StrictMode);
            }
        }
    }
    // Also catches an item of another kind and bytes that are not UTF-8, since both leave link
    // unset.
    if (!link || !link->isValid() || link->isEmpty()) {
        throw ShareTaskInputError::unreadable;
    }
    // A link to a local file becomes the file's content, which loadInput adds to its files and not
    // to its links.
    if (link->isLocalFile()) {
        auto reading = sharedFileOffloaded(*link);
        co_return co_await std::move(reading);
    }
    co_return *link;
}

std::optional<QString> shareInputUTF8(const QByteArray& bytes) {
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    // Bytes the decoder reports as invalid give none instead of a text with replacement
    // characters.
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// By its byte-order mark, else big-endian.
std::optional<QString> shareInputUTF16(const QByteArray& bytes) {
    // UTF-16 units take two bytes, so an odd count cannot be whole text.
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    auto encoding = QStringDecoder::Utf16BE;
    QByteArrayView content(bytes);
    // The mark is cut off before decoding. FF FE 41 00 is little-endian and gives "A"; 00 41 has
    // no mark, is read as big-endian and gives "A" too.
    if (content.startsWith("\xFF\xFE")) {
        encoding = QStringDecoder::Utf16LE;
        content = content.sliced(2);
    } else if (content.startsWith("\xFE\xFF")) {
        content = content.sliced(2);
    }
    auto decoder = QStringDecoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder(content);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

QCoro::Task<std::string> text(ShareItemProvider& provider) {
    for (const auto& registered : provider.registeredTypes()) {
        const auto named = shareTypeNamed(registered);
        // named is an optional; when empty it equals neither name, so an unknown type is skipped.
        const bool utf8 = named == QString::fromLatin1(kShareUTF8TextType);
        if (!utf8 && named != QString::fromLatin1(kShareUTF16TextType)) {
            continue;
        }
        auto loading = data(provider, registered);
        const QByteArray bytes = co_await std::move(loading);
        const auto decoded = utf8 ? shareInputUTF8(bytes) : shareInputUTF16(bytes);
        // The first text type found decides: when its bytes do not decode, later types are not
        // tried.
        if (!decoded) {
            throw ShareTaskInputError::unreadable;
        }
        co_return decoded->toStdString();
    }

    // Neither encoding is registered, so the provider is asked for a plain text item. A string,
    // UTF-8 bytes or a local file holding UTF-8 will do; anything else leaves decoded empty.
    auto loading = provider.loadItem(QString::fromLatin1(kSharePlainTextType));
    const ShareItem item = co_await std::move(loading);
    std::optional<QString> decoded;
    if (const auto* given = std::get_if<QString>(&item)) {
        decoded = *given;
    } else if (const auto* bytes = std::get_if<QByteArray>(&item)) {
        decoded = shareInputUTF8(*bytes);
    } else if (const auto* link = std::get_if<QUrl>(&item); link && link->isLocalFile()) {
        const QString path = link->toLocalFile();
        // References only: GCC 12 destroys a temporary of the co_await twice.
        auto reading = [&path]() -> std::optional<QByteArray> {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                return std::nullopt;
            }
            return file.readAll();
        };
        const auto bytes = co_await runtime::offload(std::move(reading));
        if (bytes) {
            decoded = shareInputUTF8(*bytes);
        }
    }
    if (!decoded) {
        throw ShareTaskInputError::unreadable;
    }
    co_return decoded->toStdString();
}

// titleLoader is borrowed, so the caller must keep it alive until this task ends; loadInput does,
// as its own parameter.
QCoro::Task<ShareTaskInput> textInput(std::string text, const TitleLoader& titleLoader) {
    if (auto link = webURL(text)) {
        auto asking = titleLoader(*link);
        // A missing title does not matter here: the link is returned with or without one.
        auto title = co_await std::move(asking);
        co_return ShareTaskInput{ShareTaskInput::Url{std::move(*link), std::move(title)}};
    }
    co_return ShareTaskInput{ShareTaskInput::Text{std::move(text)}};
}

QCoro::Task<ShareTaskInput> loadInput(std::vector<ShareExtensionItem> items,
                                      TitleLoader titleLoader) {
    std::vector<std::shared_ptr<ShareItemProvider>> providers;
    for (const auto& item : items) {
        providers.insert(providers.end(), item.attachments.begin(), item.attachments.end());
    }
    // Content texts count only when no item has an attachment. One attachment in any item is
    // enough for all of them to be left out.
    if (providers.empty()) {
        std::vector<std::string> contentTexts;
        for (const auto& item : items) {
            if (item.contentText) {
                contentTexts.push_back(item.contentText->toStdString());
            }
        }
        if (contentTexts.empty()) {
            throw ShareTaskInputError::unsupported;
        }
        auto reading = textInput(shareInputJoined(contentTexts), titleLoader);
        co_return co_await std::move(reading);
    }

    std::vector<ShareTaskFile> files;
    std::vector<std::string> links;
    std::vector<std::string> texts;
    for (const auto& provider : providers) {
        // The order of the tests matters. A provider with both an image and a link is taken as a
        // file, and one with both a link and plain text as a link.
        if (isFileProvider(*provider)) {
            auto reading = file(*provider);
            files.push_back(co_await std::move(reading));
        } else if (provider->conforms(kShareURLType)) {
            auto reading = url(*provider);
            auto item = co_await std::move(reading);
            if (auto* shared = std::get_if<ShareTaskFile>(&item)) {
                files.push_back(std::move(*shared));
            } else if (const auto& link = std::get<QUrl>(item); isWebURL(link)) {
                links.push_back(shareInputAbsoluteString(link));
            } else {
                // A link that is not a web link, such as a mail address link, is kept as plain
                // text.
                texts.push_back(shareInputAbsoluteString(link));
            }
        } else if (provider->conforms(kSharePlainTextType)) {
            auto reading = text(*provider);
            texts.push_back(co_await std::move(reading));
        } else {
            throw ShareTaskInputError::unsupported;
        }
    }
    // Only texts were found. They are joined before the link test, so two texts that are one link
    // each become a single text of two lines, not two links.
    if (links.empty() && files.empty()) {
        auto reading = textInput(shareInputJoined(texts), titleLoader);
        co_return co_await std::move(reading);
    }

    std::vector<std::string> kept;
    for (auto& text : texts) {
        // Beside a file or a link, each text is tested by itself, and one that is nothing but a
        // link moves to the links, after those from link attachments.
        if (auto link = webURL(text)) {
            links.push_back(std::move(*link));
        } else {
            kept.push_back(std::move(text));
        }
    }
    // Repeats are dropped by exact comparison and the first place is kept: a, b, a gives a, b.
    // Spellings that differ only in case count as two links.
    std::vector<std::string> distinct;
    for (auto& link : links) {
        if (std::find(distinct.begin(), distinct.end(), link) == distinct.end()) {
            distinct.push_back(std::move(link));
        }
    }
    // files cannot be empty here: without links and files the function has already returned above.
    if (distinct.empty() && kept.empty()) {
        co_return ShareTaskInput{ShareTaskInput::Files{std::move(files)}};
    }
    // A title is looked up only when there is exactly one link, since Combined has room for one
    // title and not for one per link.
    if (distinct.size() == 1) {
        auto asking = titleLoader(distinct.front());
        auto title = co_await std::move(asking);
        if (kept.empty() && files.empty()) {
            co_return ShareTaskInput{
                ShareTaskInput::Url{std::move(distinct.front()), std::move(title)}};
        }
        // One link, an image and the text "note" end here, as "note", the link, its title if there
        // is one, and the image.
        co_return ShareTaskInput{ShareTaskInput::Combined{
            shareInputJoined(kept), std::move(distinct), std::move(title), std::move(files)}};
    }
    // Either no link, or two or more, beside the texts and files; the title stays empty.
    co_return ShareTaskInput{ShareTaskInput::Combined{shareInputJoined(kept), std::move(distinct),
                                                      std::nullopt, std::move(files)}};
}

}  // namespace

TitleLoader pageTitleLoader(QPointer<QNetworkAccessManager> network,
                            std::shared_ptr<runtime::Clock> clock) {
    // The loader shares ownership of the clock, but its QPointer does not keep the network manager
    // alive and turns null when the manager is destroyed.
    return [network, clock](std::string absoluteString) {
        return fetchSharePageTitle(network, clock, std::move(absoluteString), metadataTimeout);
    };
}

QCoro::Task<ShareTaskInput> load(std::vector<ShareExtensionItem> items, TitleLoader titleLoader) {
    try {
        auto loading = loadInput(std::move(items), std::move(titleLoader));
        // Awaited inside the try, because an exception from loadInput comes out at the co_await
        // and not when the task is made.
        co_return co_await std::move(loading);
    } catch (const ShareTaskInputError&) {
        // Errors already of the right type pass unchanged. Others, such as one thrown by a title
        // loader, become unreadable, so callers have one error type to handle.
        throw;
    } catch (...) {
        throw ShareTaskInputError::unreadable;
    }
}

}  // namespace quorla::files::ShareTaskInputLoader
