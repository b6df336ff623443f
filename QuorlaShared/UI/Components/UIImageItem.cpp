/*
 * Draws a picture that was set already decoded, or one it loads itself from encoded bytes or a
 * URL. A set `image` is shown in preference to the loaded one, and encoded bytes are preferred to
 * the URL. Each load starts in reload(), which first drops the one before; network data gathers in
 * body_ through received() and finished(), then goes to decode(), whose result counts only if no
 * newer load has begun. The status reported is derived from the set image and the load together.
 */
#include "UI/Components/UIImageItem.h"

#include <algorithm>
#include <utility>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTransform>

#include "Runtime/Offload.h"
#include "Runtime/TaskHandle.h"
#include "UI/Components/ImageBytes.h"

namespace quorla::ui {

namespace {

// The item's bounds as the clip shape cuts them; a circle is the largest one centred in them.
QPainterPath clipPath(UIImageItem::ClipShape shape, const QRectF& bounds, double cornerRadius) {
    QPainterPath path;
    switch (shape) {
        case UIImageItem::ClipShape::NoClip:
            path.addRect(bounds);
            break;
        case UIImageItem::ClipShape::Circle: {
            // Bounds of 100x60 give a circle 60 across, starting at x 20.
            const double side = std::min(bounds.width(), bounds.height());
            path.addEllipse(
                QRectF(bounds.center() - QPointF(side / 2, side / 2), QSizeF(side, side)));
            break;
        }
        case UIImageItem::ClipShape::RoundedRectangle:
            path.addRoundedRect(bounds, cornerRadius, cornerRadius);
            break;
    }
    return path;
}

}  // namespace

UIImageItem::UIImageItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

UIImageItem::~UIImageItem() {
    // Without this the download would run on after the item is gone.
    dropLoad();
}

void UIImageItem::setImage(const SharedImage& image) {
    if (image == image_) {
        return;
    }
    image_ = image;
    Q_EMIT imageChanged();
    // A usable image reports Ready even while a load is running or has failed; clearing it brings
    // the load's own status back. The load itself is left alone.
    updateStatus();
    update();
}

void UIImageItem::setEncoded(const QByteArray& encoded) {
    if (encoded == encoded_) {
        return;
    }
    encoded_ = encoded;
    Q_EMIT encodedChanged();
    // While QML is still assigning properties, a load here could fetch a source that encoded bytes
    // set a moment later make needless. componentComplete() starts one load from the final values.
    if (isComponentComplete()) {
        reload();
    }
}

void UIImageItem::setSource(const QUrl& source) {
    if (source == source_) {
        return;
    }
    source_ = source;
    Q_EMIT sourceChanged();
    if (isComponentComplete()) {
        reload();
    }
}

void UIImageItem::setFillMode(FillMode fillMode) {
    if (fillMode == fillMode_) {
        return;
    }
    fillMode_ = fillMode;
    Q_EMIT fillModeChanged();
    update();
}

void UIImageItem::setClipShape(ClipShape clipShape) {
    if (clipShape == clipShape_) {
        return;
    }
    clipShape_ = clipShape;
    Q_EMIT clipShapeChanged();
    update();
}

void UIImageItem::setCornerRadius(double cornerRadius) {
    if (cornerRadius == cornerRadius_) {
        return;
    }
    cornerRadius_ = cornerRadius;
    Q_EMIT cornerRadiusChanged();
    update();
}

void UIImageItem::componentComplete() {
    QQuickPaintedItem::componentComplete();
    reload();
}

void UIImageItem::reload() {
    dropLoad();
    // dropLoad() stops only the network part. The new number is what makes a decode still under
    // way recognise itself as outdated.
    ++generation_;
    setLoaded({});
    update();
    if (!encoded_.isEmpty()) {
        setLoadStatus(Status::Loading);
        decode(encoded_);
        return;
    }
    if (source_.isEmpty()) {
        setLoadStatus(Status::Null);
        return;
    }
    QQmlEngine* engine = qmlEngine(this);
    // An item that was not created by a QML engine has no network manager to use, so a URL ends in
    // Error.
    QNetworkAccessManager* network = engine != nullptr ? engine->networkAccessManager() : nullptr;
    if (network == nullptr) {
        setLoadStatus(Status::Error);
        return;
    }
    QNetworkRequest request(source_);
    // A redirect answers as an error: a picture never comes from where its address does not say.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    reply_ = network->get(request);
    // Refuses an oversized picture by its announced length, before the body is collected. A reply
    // that announces none is held to the same limit in received().
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kMaximumImageBytes) {
            fail();
        }
    });
    connect(reply_, &QNetworkReply::readyRead, this, &UIImageItem::received);
    connect(reply_, &QNetworkReply::finished, this, &UIImageItem::finished);
    setLoadStatus(Status::Loading);
}

void UIImageItem::dropLoad() {
    body_.clear();
    if (reply_ == nullptr) {
        return;
    }
    QNetworkReply* reply = reply_;
    // Null also means that no load is running, which is what received() and finished() test.
    reply_ = nullptr;
    // Aborting emits `finished` at once: nothing of this item may hear it.
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void UIImageItem::received() {
    if (reply_ == nullptr) {
        return;
    }
    const qint64 room = kMaximumImageBytes - body_.size();
    // A body of exactly the maximum size is accepted; one byte more fails the load.
    if (reply_->bytesAvailable() > room) {
        fail();
        return;
    }
    body_.append(reply_->read(room));
}

void UIImageItem::finished() {
    if (reply_ == nullptr) {
        return;
    }
    // Takes what arrived since the last readyRead. It may fail the load and clear reply_, hence
    // the second check.
    received();
    if (reply_ == nullptr) {
        return;
    }
    const QVariant httpStatus = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Schemes other than HTTP have no status code, so there the absence of an error is enough. A
    // redirect that was not followed carries a code such as 302 and falls outside the range.
    const bool answered =
        reply_->error() == QNetworkReply::NoError &&
        (!httpStatus.isValid() || (httpStatus.toInt() >= 200 && httpStatus.toInt() < 300));
    // The bytes are moved out first because dropLoad() clears body_.
    QByteArray bytes = std::exchange(body_, {});
    dropLoad();
    if (!answered) {
        setLoadStatus(Status::Error);
        return;
    }
    decode(std::move(bytes));
}

void UIImageItem::fail() {
    dropLoad();
    setLoadStatus(Status::Error);
}

void UIImageItem::decode(QByteArray bytes) {
    runtime::spawn([self = QPointer<UIImageItem>(this), generation = generation_,
                    bytes = std::move(bytes)]() -> QCoro::Task<void> {
        // Named, not a temporary in the await: GCC 12 destroys such a temporary twice.
        auto decoding = [bytes] { return decodeImageBytes(bytes); };
        QImage image = co_await runtime::offload(std::move(decoding));
        // During the await the item may have been destroyed or given something else to load. The
        // pointer has to be tested before the generation is read through it; a decode begun as
        // generation 3 is dropped silently once the item is at 4.
        if (self == nullptr || self->generation_ != generation) {
            co_return;
        }
        if (image.isNull()) {
            self->setLoadStatus(Status::Error);
            co_return;
        }
        // The picture is stored before the status changes, so a handler that sees Ready already
        // finds it.
        self->setLoaded(SharedImage(std::make_shared<const QImage>(std::move(image))));
        self->setLoadStatus(Status::Ready);
        self->update();
    });
}

void UIImageItem::setLoaded(SharedImage loaded) {
    if (loaded == loaded_) {
        return;
    }
    loaded_ = std::move(loaded);
    Q_EMIT decodedChanged();
}

void UIImageItem::setLoadStatus(Status status) {
    loadStatus_ = status;
    updateStatus();
}

void UIImageItem::updateStatus() {
    const Status status = image_.isNull() ? loadStatus_ : Status::Ready;
    if (status == status_) {
        return;
    }
    status_ = status;
    Q_EMIT statusChanged();
}

const SharedImage& UIImageItem::shown() const {
    return image_.isNull() ? loaded_ : image_;
}

const QImage& UIImageItem::scaledFor(const SharedImage& picture, QSize pixels) {
    // Holds one resampled copy. Repaints for a new clip shape or corner radius reuse it; another
    // picture or pixel size replaces it.
    if (!(scaledSource_ == picture) || scaled_.size() != pixels) {
        // The aspect ratio is ignored so that the result has exactly the size asked for. A size
        // corrected by a pixel would miss the check above on every paint.
        scaled_ = picture.image()->scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaledSource_ = picture;
    }
    return scaled_;
}

void UIImageItem::paint(QPainter* painter) {
    const SharedImage& picture = shown();
    const QRectF bounds(0, 0, width(), height());
    if (picture.isNull() || bounds.isEmpty()) {
        return;
    }
    const QImage& original = *picture.image();
    const double horizontal = bounds.width() / original.width();
    const double vertical = bounds.height() / original.height();
    // For a 200x100 picture in a 100x100 box the ratios are 0.5 and 1. Fill takes 1 and draws
    // 200x100 from x -50; fit takes 0.5 and draws 100x50 from y 25.
    const double scale = fillMode_ == FillMode::Fill ? std::max(horizontal, vertical)
                                                     : std::min(horizontal, vertical);
    const QSizeF drawn = QSizeF(original.size()) * scale;
    const QRectF target(bounds.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    const double ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    // At least one pixel each way, as the placement below divides by these sides.
    const QSize pixels = (drawn * ratio).toSize().expandedTo(QSize(1, 1));
    const QImage& resampled = scaledFor(picture, pixels);

    QPainterPath visible;
    visible.addRect(target);
    // A brush fill keeps the clipped edge antialiased, which a clip path would not.
    QBrush brush(resampled);
    QTransform placement;
    placement.translate(target.x(), target.y());
    // Maps device pixels back to item units: at a ratio of 2, 100 units are resampled to 200
    // pixels and scaled here by 0.5.
    placement.scale(drawn.width() / pixels.width(), drawn.height() / pixels.height());
    brush.setTransform(placement);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    // A texture brush repeats beyond its image, so without the intersection a fitted picture would
    // be tiled into the empty margins.
    painter->drawPath(clipPath(clipShape_, bounds, cornerRadius_).intersected(visible));
}

}  // namespace quorla::ui
