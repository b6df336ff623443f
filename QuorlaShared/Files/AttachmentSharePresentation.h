// One file handed to the desktop's app chooser, kept while the chooser is open.
#pragma once

#include <functional>

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace quorla::files {

// Main thread only. The chooser's answer arrives as the portal request's Response signal, which
// the share sheet connects to `response`.
class AttachmentSharePresentation final : public QObject {
    Q_OBJECT

public:
    // `fileURL` is the copy handed out; `fileName` the attachment's name, its subject.
    AttachmentSharePresentation(QUrl fileURL, QString fileName);

    [[nodiscard]] const QUrl& fileURL() const { return fileURL_; }
    [[nodiscard]] const QString& fileName() const { return fileName_; }

    // Run once with the portal's answer (0 chosen, 1 dismissed, 2 anything else).
    std::function<void(uint)> onChoose;

    // The Response signal of org.freedesktop.portal.Request; only its first call counts.
    Q_SLOT void response(uint code, const QVariantMap& results);

private:
    QUrl fileURL_;
    QString fileName_;
    bool answered_ = false;
};

}  // namespace quorla::files
