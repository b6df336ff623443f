#include "Runtime/ImageAtlas.h"

#include <QByteArray>
#include <QtGlobal>

namespace quorla::runtime {
namespace {

// Qt sizes the atlas from the window, 1024 × 1024 for a usual one: 4 MB of texture, held in the
// process's own memory where OpenGL is rendered in software, for a few icons and avatars.
constexpr const char* kImageAtlasSide = "512";

}  // namespace

void limitImageAtlas() {
    for (const char* name : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"}) {
        if (!qEnvironmentVariableIsSet(name)) {
            qputenv(name, kImageAtlasSide);
        }
    }
}

}  // namespace quorla::runtime
