/*
 * Turns what was shared into one AI extraction input. `load` flattens the attachments of all items
 * into one list, finds a type that the whole list conforms to and awaits that kind's loader, which
 * takes the attachments in turn. For each one the provider is asked for bytes or for an item, and
 * rendering, scaling and JPEG encoding are then handed to `runtime::offload`. Provider failures,
 * missing data and undecodable content all end as `unreadable`, while a share that fits no rule
 * ends as `unsupported`. Nothing is kept between calls.
 */
#include "UI/AIExtractionShareInput/AIExtractionShareInputLoader.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QSizeF>
#include <QStringDecoder>
#include <QTemporaryFile>

#include "Files/AttachmentImageSource.h"
#include "Files/ShareTypes.h"
#include "Runtime/Offload.h"
#include "UI/AIExtraction/AIExtractionImageProcessor.h"

namespace quorla::ui::AIExtractionShareInputLoader {
namespace {

using files::ShareItem;
using files::ShareItemProvider;
using Error = AIExtractionShareInputError;

constexpr char kShareUTF16BigEndianTextType[] = "text/plain;charset=utf-16be";

// A provider's own failure is never passed on: it ends as unreadable.
template <class T>
QCoro::Task<T> provided(QCoro::Task<T> loading) {
    // The await has to be inside the try: an exception from the provider's task surfaces when it
    // is awaited, so handing the task back unawaited would let it past the catch.
    try {
        co_return co_await std::move(loading);
    } catch (...) {
        throw Error::unreadable;
    }
}

// The bytes of one type. A provider that answers with none fails just as one that throws does;
// bytes that are present but of length zero are passed on, and the decoder decides about them.
QCoro::Task<QByteArray> representation(ShareItemProvider& provider, QString type) {
    auto loading = provided(provider.loadData(std::move(type)));
    auto bytes = co_await std::move(loading);
    if (!bytes) {
        throw Error::unreadable;
    }
    co_return std::move(*bytes);
}

// Only a failed open gives none. An empty file gives zero bytes, which callers treat as present.
std::optional<QByteArray> sharedFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

// Gives none for an item that is not a URL and for a URL that is not a local file, so a web link
// is never fetched here; the callers turn none into `unreadable`.
QCoro::Task<std::optional<QByteArray>> localFileBytes(const ShareItem& item) {
    const auto* link = std::get_if<QUrl>(&item);
    if (link == nullptr || !link->isLocalFile()) {
        co_return std::nullopt;
    }
    // Kept in the coroutine's frame, so the reference the lambda takes stays good while this
    // coroutine is suspended on the offloaded read.
    const QString path = link->toLocalFile();
    // References only: GCC 12 destroys a temporary of the co_await twice.
    auto reading = [&path] { return sharedFileBytes(path); };
    co_return co_await runtime::offload(std::move(reading));
}

// The pages of one PDF within `limit` images; beyond the budget it is still opened for its page
// count, one page rendered and dropped.
AIExtractionPDFImages pdfPages(const QByteArray& bytes, std::int64_t limit) {
    // The processor takes a file name, so the bytes go through a temporary file, which is removed
    // when `file` leaves scope; the pages must therefore be complete before the return.
    QTemporaryFile file;
    // The flush matters: the processor opens the file by its name and would not see bytes still
    // held in this object's write buffer.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        throw Error::unreadable;
    }
    auto pages = AIExtractionImageProcessor::pdf(file.fileName(), std::max<std::int64_t>(limit, 1));
    if (!pages) {
        throw Error::unreadable;
    }
    if (limit <= 0) {
        pages->images.clear();
    }
    return std::move(*pages);
}

// Unlike `picture` and `text`, this asks for the PDF type straight away, without going through the
// registered types.
QCoro::Task<AIExtractionPDFImages> pdf(ShareItemProvider& provider, std::int64_t limit) {
    auto loading = representation(provider, QString::fromLatin1(files::kSharePDFType));
    const QByteArray bytes = co_await std::move(loading);
    auto rendering = [&bytes, limit] { return pdfPages(bytes, limit); };
    co_return co_await runtime::offload(std::move(rendering));
}

// Decoded upright and fitted into 1568 on the longer side, never enlarged, sides rounded to the
// nearest pixel; Qt's readers scale while decoding, libheif (HEIC, HEIF) after.
QImage reducedPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // `size()` below is that of the stored pixels, before the orientation is applied. The longer
    // side is the same for a picture turned by 90 degrees, so the scale is right either way.
    reader.setAutoTransform(true);
    if (reader.canRead()) {
        const QSize size = reader.size();
        const double longer = std::max(size.width(), size.height());
        if (size.isValid() && longer > kLongestImageEdge) {
            // For 4000 x 3000 the scale is 0.392 and the result 1568 x 1176. For 10000 x 2 the
            // short side would round from 0.31 to 0, an empty size, hence the lower bound of 1.
            const double scale = static_cast<double>(kLongestImageEdge) / longer;
            reader.setScaledSize(QSize(std::max(1, qRound(size.width() * scale)),
                                       std::max(1, qRound(size.height() * scale))));
        }
        return reader.read();
    }
    // Reached only when Qt has no reader for the bytes. The view borrows `bytes`, which the caller
    // holds until the decoding is over.
    const auto source = files::AttachmentImageSource::open(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return source ? source->thumbnail(source->primaryIndex(), kLongestImageEdge) : QImage();
}

// For a picture the provider hands over already decoded. It is taken by value so that it lives in
// this coroutine's frame while the lambda uses it by reference.
QCoro::Task<std::string> jpegOf(QImage image) {
    auto encoding = [&image] { return AIExtractionImageProcessor::jpeg(image); };
    auto encoded = co_await runtime::offload(std::move(encoding));
    if (!encoded) {
        throw Error::unreadable;
    }
    co_return std::move(*encoded);
}

// Decoding, scaling and encoding make one offloaded step. A picture that cannot be decoded comes
// back null and a failed encoding comes back as none; both leave the step as none and are thrown
// only after the await.
QCoro::Task<std::string> reducedJPEG(QByteArray bytes) {
    auto reducing = [&bytes]() -> std::optional<std::string> {
        const QImage reduced = reducedPicture(bytes);
        return reduced.isNull() ? std::nullopt : AIExtractionImageProcessor::jpeg(reduced);
    };
    auto encoded = co_await runtime::offload(std::move(reducing));
    if (!encoded) {
        throw Error::unreadable;
    }
    co_return std::move(*encoded);
}

// Goes through the types in the order the provider registered them. The first one the share
// decoders take is final: if its bytes fail, no later type is tried. Only when none matches is the
// general image type loaded, as an item that may be a decoded picture, bytes or a link to a local
// file.
QCoro::Task<std::string> picture(ShareItemProvider& provider) {
    const QStringList registered = provider.registeredTypes();
    for (const QString& type : registered) {
        const auto named = files::shareTypeNamed(type);
        if (named && files::shareDecoderTypes().contains(*named)) {
            // The provider is asked for the type as it registered it; the mapped name served only
            // for the lookup.
            auto loading = representation(provider, type);
            QByteArray bytes = co_await std::move(loading);
            auto reducing = reducedJPEG(std::move(bytes));
            co_return co_await std::move(reducing);
        }
    }
    // Conforming to the image type, which `load` checked, is not the same as registering it: a
    // provider that offers only types outside the decoders' set ends here.
    if (!registered.contains(QString::fromLatin1(files::kShareImageType))) {
        throw Error::unreadable;
    }
    auto loading = provided(provider.loadItem(QString::fromLatin1(files::kShareImageType)));
    const ShareItem item = co_await std::move(loading);
    if (const auto* image = std::get_if<QImage>(&item)) {
        auto encoding = jpegOf(*image);
        co_return co_await std::move(encoding);
    }
    std::optional<QByteArray> bytes;
    if (const auto* given = std::get_if<QByteArray>(&item)) {
        bytes = *given;
    } else {
        auto reading = localFileBytes(item);
        bytes = co_await std::move(reading);
    }
    if (!bytes) {
        throw Error::unreadable;
    }
    auto reducing = reducedJPEG(std::move(*bytes));
    co_return co_await std::move(reducing);
}

// Strict decoding: malformed input throws instead of reaching the model with replacement
// characters in it.
std::string decodedText(QByteArrayView bytes, QStringDecoder::Encoding encoding) {
    auto decoder = QStringDecoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    // A stateless decoder drops a high surrogate that ends the bytes without an error.
    const bool truncated = encoding != QStringDecoder::Utf8 && text.size() * 2 != bytes.size();
    if (decoder.hasError() || truncated || !QStringView(text).isValidUtf16()) {
        throw Error::unreadable;
    }
    return text.toStdString();
}

// A byte-order mark decides, else `withoutMark`.
std::string utf16Text(QByteArrayView bytes, QStringDecoder::Encoding withoutMark) {
    // An odd length cannot be whole UTF-16 units. A mark is two bytes, so the check holds with or
    // without one.
    if (bytes.size() % 2 != 0) {
        throw Error::unreadable;
    }
    // The bytes FF FE 41 00 give "A" even under the big-endian type. The mark is cut off before
    // decoding, so it is neither part of the text nor of the length check in `decodedText`.
    if (bytes.startsWith("\xFF\xFE")) {
        return decodedText(bytes.sliced(2), QStringDecoder::Utf16LE);
    }
    if (bytes.startsWith("\xFE\xFF")) {
        return decodedText(bytes.sliced(2), QStringDecoder::Utf16BE);
    }
    return decodedText(bytes, withoutMark);
}

// The decoding a registered text type names; none for another type.
std::optional<std::string (*)(QByteArrayView)> textDecoding(const QString& type) {
    // The lambdas below capture nothing and so convert to plain function pointers, which `text`
    // can copy into its offloaded work.
    const auto named = files::shareTypeNamed(type);
    if (!named) {
        return std::nullopt;
    }
    if (*named == QLatin1String(files::kShareUTF8TextType)) {
        return [](QByteArrayView bytes) { return decodedText(bytes, QStringDecoder::Utf8); };
    }
    if (*named == QLatin1String(files::kShareUTF16TextType)) {
        return [](QByteArrayView bytes) { return utf16Text(bytes, QStringDecoder::Utf16LE); };
    }
    if (*named == QLatin1String(kShareUTF16BigEndianTextType)) {
        return [](QByteArrayView bytes) { return utf16Text(bytes, QStringDecoder::Utf16BE); };
    }
    return std::nullopt;
}

// Follows the same scheme as `picture`: the first registered type with a known decoding is final,
// and the plain text type is the fallback, whose item may be a string, bytes or a link to a local
// file.
QCoro::Task<std::string> text(ShareItemProvider& provider) {
    const QStringList registered = provider.registeredTypes();
    for (const QString& type : registered) {
        if (const auto decoding = textDecoding(type)) {
            auto loading = representation(provider, type);
            const QByteArray bytes = co_await std::move(loading);
            const auto decode = *decoding;
            auto decoded = [&bytes, decode] { return decode(bytes); };
            co_return co_await runtime::offload(std::move(decoded));
        }
    }
    if (!registered.contains(QString::fromLatin1(files::kSharePlainTextType))) {
        throw Error::unreadable;
    }
    auto loading = provided(provider.loadItem(QString::fromLatin1(files::kSharePlainTextType)));
    const ShareItem item = co_await std::move(loading);
    if (const auto* given = std::get_if<QString>(&item)) {
        co_return given->toStdString();
    }
    std::optional<QByteArray> bytes;
    if (const auto* data = std::get_if<QByteArray>(&item)) {
        bytes = *data;
    } else {
        auto reading = localFileBytes(item);
        bytes = co_await std::move(reading);
    }
    if (!bytes) {
        throw Error::unreadable;
    }
    // The plain type names no encoding, so UTF-8 is assumed; bytes that are not valid UTF-8 end as
    // `unreadable`.
    co_return decodedText(*bytes, QStringDecoder::Utf8);
}

// Line breaks go between texts only, and an empty text keeps its place: "a", "" and "b" give "a",
// an empty line and "b".
std::string joinedTexts(const std::vector<std::string>& texts) {
    std::string joined;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (index > 0) {
            joined += '\n';
        }
        joined += texts[index];
    }
    return joined;
}

// Used for attachment texts and for the items' content texts alike, so both have the same shape;
// however many texts are joined, they count as one source.
AIExtractionSharedInput textInput(const std::vector<std::string>& texts) {
    return {.input = rpc_contract::AIExtractionText{joinedTexts(texts)},
            .mode = app_logic::AIExtractionMode::text,
            .sourceCount = 1};
}

using Attachments = std::vector<std::shared_ptr<ShareItemProvider>>;

QCoro::Task<AIExtractionSharedInput> pdfInput(const Attachments& attachments) {
    std::vector<std::string> images;
    std::int64_t pages = 0;
    for (const auto& attachment : attachments) {
        // The images still allowed for this PDF. PDFs of 7, 6 and 4 pages get budgets of 10, 3 and
        // 0, which gives 10 images but a page count of 17. The comparison comes first because the
        // unsigned subtraction would wrap around if the limit were ever passed.
        const std::int64_t budget = images.size() >= kImageLimit
                                        ? 0
                                        : static_cast<std::int64_t>(kImageLimit - images.size());
        auto loading = pdf(*attachment, budget);
        AIExtractionPDFImages loaded = co_await std::move(loading);
        std::ranges::move(loaded.images, std::back_inserter(images));
        pages += loaded.pageCount;
    }
    co_return AIExtractionSharedInput{
        .input =
            rpc_contract::AIExtractionImages{.jpegImages = std::move(images),
                                             .source = rpc_contract::AIExtractionImageSource::file},
        .mode = app_logic::AIExtractionMode::file,
        .sourceCount = pages};
}

QCoro::Task<AIExtractionSharedInput> pictureInput(const Attachments& attachments) {
    std::vector<std::string> images;
    // Of 13 pictures 10 are loaded and 13 reported. The last three are never asked for, so one of
    // them being unreadable cannot fail the share.
    const std::size_t loaded = std::min(attachments.size(), kImageLimit);
    for (std::size_t index = 0; index < loaded; ++index) {
        auto loading = picture(*attachments[index]);
        images.push_back(co_await std::move(loading));
    }
    co_return AIExtractionSharedInput{
        .input = rpc_contract::AIExtractionImages{.jpegImages = std::move(images),
                                                  .source =
                                                      rpc_contract::AIExtractionImageSource::photo},
        .mode = app_logic::AIExtractionMode::photo,
        .sourceCount = static_cast<std::int64_t>(attachments.size())};
}

QCoro::Task<AIExtractionSharedInput> plainTextInput(const Attachments& attachments) {
    std::vector<std::string> texts;
    for (const auto& attachment : attachments) {
        auto loading = text(*attachment);
        texts.push_back(co_await std::move(loading));
    }
    co_return textInput(texts);
}

// The check for emptiness is needed because `all_of` holds for an empty list: without it a share
// with no attachments would pass as PDFs with zero pages and its content texts would never be
// used.
bool allConform(const Attachments& attachments, const char* type) {
    return !attachments.empty() && std::ranges::all_of(attachments, [type](const auto& attachment) {
        return attachment->conforms(QString::fromLatin1(type));
    });
}

}  // namespace

QCoro::Task<AIExtractionSharedInput> load(std::vector<files::ShareExtensionItem> items) {
    // One list over all items, so a PDF in one item and a picture in another count as mixed. It
    // holds shared pointers and lives in this frame, which keeps the providers alive through the
    // awaits below.
    Attachments attachments;
    for (const files::ShareExtensionItem& item : items) {
        attachments.insert(attachments.end(), item.attachments.begin(), item.attachments.end());
    }
    // Named, not temporaries in the awaits: GCC 12 destroys such a temporary twice.
    if (allConform(attachments, files::kSharePDFType)) {
        auto loading = pdfInput(attachments);
        co_return co_await std::move(loading);
    }
    if (allConform(attachments, files::kShareImageType)) {
        auto loading = pictureInput(attachments);
        co_return co_await std::move(loading);
    }
    if (allConform(attachments, files::kSharePlainTextType)) {
        auto loading = plainTextInput(attachments);
        co_return co_await std::move(loading);
    }
    // Attachments of mixed or other kinds end the load even if the items also carry content text;
    // that text counts only when there is no attachment at all.
    if (!attachments.empty()) {
        throw Error::unsupported;
    }
    std::vector<std::string> texts;
    for (const files::ShareExtensionItem& item : items) {
        // Items without content text are skipped, while one whose text is present but empty still
        // counts.
        if (item.contentText) {
            texts.push_back(item.contentText->toStdString());
        }
    }
    if (texts.empty()) {
        throw Error::unsupported;
    }
    co_return textInput(texts);
}

}  // namespace quorla::ui::AIExtractionShareInputLoader
