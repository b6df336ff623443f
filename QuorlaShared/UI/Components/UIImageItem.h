// A picture drawn into its item: a decoded one handed in, encoded bytes, or one loaded from a URL,
// filling or fitting the item, clipped to a circle or rounded rectangle with smooth edges.
#pragma once

#include <cstdint>

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSize>
#include <QUrl>

#include "UI/Components/SharedImage.h"

class QNetworkReply;

namespace quorla::ui {

// `image` wins over `encoded`, and non-empty `encoded` bytes over `source`. The bytes are decoded
// off the main thread, once per change; `decoded` is what they or the source gave (null while none
// did), and bytes that do not decode paint nothing and end in error. A source is loaded through the
// item's QML engine's network access manager: no redirect is followed, a body above
// kMaximumImageBytes is refused (by its announced length before reading, else as it arrives), and
// the bytes are decoded off the main thread. A new source drops the load in flight; a late result
// is ignored. `status`: null without a picture to show, loading, ready, or error (refused, failed
// or undecodable). Qt Quick 6.4 has no image mask without extra modules, so the item paints the
// clipped shape itself.
class UIImageItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorla::ui::SharedImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(QByteArray encoded READ encoded WRITE setEncoded NOTIFY encodedChanged)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(quorla::ui::SharedImage decoded READ decoded NOTIFY decodedChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(ClipShape clipShape READ clipShape WRITE setClipShape NOTIFY clipShapeChanged)
    Q_PROPERTY(
        double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

public:
    enum class Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)
    // Fill covers the item, cropping the centred picture; Fit shows it whole, centred.
    enum class FillMode { Fill, Fit };
    Q_ENUM(FillMode)
    enum class ClipShape { NoClip, Circle, RoundedRectangle };
    Q_ENUM(ClipShape)

    static constexpr std::int64_t kMaximumImageBytes = 16 * 1024 * 1024;

    explicit UIImageItem(QQuickItem* parent = nullptr);
    ~UIImageItem() override;

    [[nodiscard]] const SharedImage& image() const { return image_; }
    void setImage(const SharedImage& image);
    [[nodiscard]] const QByteArray& encoded() const { return encoded_; }
    void setEncoded(const QByteArray& encoded);
    [[nodiscard]] const QUrl& source() const { return source_; }
    [[nodiscard]] const SharedImage& decoded() const { return loaded_; }
    void setSource(const QUrl& source);
    [[nodiscard]] Status status() const { return status_; }
    [[nodiscard]] FillMode fillMode() const { return fillMode_; }
    void setFillMode(FillMode fillMode);
    [[nodiscard]] ClipShape clipShape() const { return clipShape_; }
    void setClipShape(ClipShape clipShape);
    [[nodiscard]] double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double cornerRadius);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageChanged();
    void encodedChanged();
    void sourceChanged();
    void decodedChanged();
    void statusChanged();
    void fillModeChanged();
    void clipShapeChanged();
    void cornerRadiusChanged();

protected:
    void componentComplete() override;

private:
    void reload();
    void dropLoad();
    void received();
    void finished();
    void fail();
    void decode(QByteArray bytes);
    void setLoaded(SharedImage loaded);
    void setLoadStatus(Status status);
    void updateStatus();
    [[nodiscard]] const SharedImage& shown() const;
    [[nodiscard]] const QImage& scaledFor(const SharedImage& picture, QSize pixels);

    SharedImage image_;
    QByteArray encoded_;
    QUrl source_;
    // What the source's load has come to, and the status last notified.
    Status loadStatus_ = Status::Null;
    Status status_ = Status::Null;
    FillMode fillMode_ = FillMode::Fill;
    ClipShape clipShape_ = ClipShape::NoClip;
    double cornerRadius_ = 0;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    SharedImage loaded_;
    // Counts loads and decodes, so a decode that ends after another load began changes nothing.
    std::uint64_t generation_ = 0;
    // The shown picture resampled once for the painted size: the painter's own filter would
    // alias a large picture drawn small.
    SharedImage scaledSource_;
    QImage scaled_;
};

}  // namespace quorla::ui
