/*
 * Turns a file the user chose into a photo picker item that reads its bytes only when asked.
 * `item` merely stores the path in a source; each `loadBytes` then opens and reads the file again
 * through `offload`, so a file changed or removed since the choice shows up at load time.
 */
#include "UI/Components/PhotoPickerFiles.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include <QFile>

#include "Runtime/Offload.h"

namespace quorla::ui {

namespace {

class PhotoPickerFileSource final : public PhotoPickerItemSource {
public:
    explicit PhotoPickerFileSource(QString path) : path_(std::move(path)) {}

    QCoro::Task<std::optional<QByteArray>> loadBytes() override {
        // Named, not a temporary inside the co_await: g++ 12 destroys those twice.
        auto reading = [path = path_] {
            // The lambda has its own copy of the path, so the read does not touch the source
            // object from another thread.
            QFile file(path);
            if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
                throw std::runtime_error("the chosen photo cannot be read");
            }
            QByteArray read = file.readAll();
            // `readAll` reports no failure itself and may return only part of the file, so the
            // error is checked before the bytes count as whole.
            if (file.error() != QFileDevice::NoError) {
                throw std::runtime_error("the chosen photo cannot be read");
            }
            return read;
        };
        QByteArray bytes = co_await runtime::offload(std::move(reading));
        if (bytes.isEmpty()) {
            co_return std::nullopt;
        }
        co_return bytes;
    }

private:
    const QString path_;
};

}  // namespace

PhotoPickerFiles::PhotoPickerFiles(QObject* parent) : QObject(parent) {}

QStringList PhotoPickerFiles::imageNameFilters() {
    // Patterns only: a name before them would be text no catalog translates.
    return {
        QStringLiteral("*.png *.jpg *.jpeg *.gif *.webp *.heic *.heif *.PNG *.JPG *.JPEG "
                       "*.GIF *.WEBP *.HEIC *.HEIF")};
}

PhotoPickerItem PhotoPickerFiles::item(const QUrl& file) {
    // A URL that is not a local file becomes an empty path, which fails at load, not here.
    return PhotoPickerItem(std::make_shared<PhotoPickerFileSource>(
        file.isLocalFile() ? file.toLocalFile() : QString()));
}

}  // namespace quorla::ui
