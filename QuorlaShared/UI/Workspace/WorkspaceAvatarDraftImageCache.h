// The member avatar's last draft picture, decoded once per run of equal bytes.
#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QObject>
#include <QVariant>

#include "UI/Components/SharedImage.h"

namespace quorla::ui {

// One per avatar view, made with it. Not observable: it changes only while the view asks for its
// picture. Main thread only.
class WorkspaceAvatarDraftImageCache : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WorkspaceAvatarDraftImageCache(QObject* parent = nullptr);

    // The picture of `draftImageData` (bytes; undefined or null for none): the last answer when
    // the bytes equal the last ones (so bytes that do not decode are not tried again), else the
    // bytes decoded; a null image for none or bytes that do not decode.
    Q_INVOKABLE quorla::ui::SharedImage image(const QVariant& draftImageData);

    // How many times bytes were decoded.
    [[nodiscard]] int decodeCount() const { return decodeCount_; }

private:
    std::optional<QByteArray> data_;
    SharedImage decoded_;
    int decodeCount_ = 0;
};

}  // namespace quorla::ui
