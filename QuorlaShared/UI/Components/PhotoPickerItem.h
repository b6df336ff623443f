// A photo chosen in the photo picker, whose bytes are read when asked.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>

namespace quorla::ui {

// Where a chosen photo's bytes come from: a file, or a test's script.
class PhotoPickerItemSource {
public:
    virtual ~PhotoPickerItemSource() = default;

    // The encoded bytes as stored, none for an empty item; throws when they cannot be read.
    virtual QCoro::Task<std::optional<QByteArray>> loadBytes() = 0;
};

// None by default. Equal when both hold the same source (or none): each choice is a new item.
class PhotoPickerItem {
    Q_GADGET
    QML_VALUE_TYPE(photoPickerItem)
    Q_PROPERTY(bool present READ present CONSTANT)

public:
    PhotoPickerItem() = default;
    explicit PhotoPickerItem(std::shared_ptr<PhotoPickerItemSource> source)
        : source_(std::move(source)) {}

    [[nodiscard]] bool present() const { return source_ != nullptr; }
    // The source's bytes; none without a source.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadBytes() const;

    bool operator==(const PhotoPickerItem& other) const { return source_ == other.source_; }

private:
    std::shared_ptr<PhotoPickerItemSource> source_;
};

}  // namespace quorla::ui
