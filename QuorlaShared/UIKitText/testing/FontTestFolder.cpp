/*
 * Gives each caller its own randomly named folder under one temporary root shared by the process.
 */
#include "UIKitText/testing/FontTestFolder.h"

#include <stdexcept>

#include <QTemporaryDir>
#include <QUuid>

namespace quorla::uikit_text {

std::filesystem::path freshFontTestFolder() {
    // Static, so the root is removed at process exit and not when a test ends.
    static const QTemporaryDir root;
    if (!root.isValid()) {
        throw std::runtime_error("no temporary folder for font tests");
    }
    const std::filesystem::path folder =
        std::filesystem::path(root.path().toStdString()) /
        QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    std::filesystem::create_directory(folder);
    return folder;
}

}  // namespace quorla::uikit_text
