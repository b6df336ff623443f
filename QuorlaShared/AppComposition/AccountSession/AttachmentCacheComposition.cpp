/*
 * Holds the one composition shared by the whole process, built on first use.
 */
#include "AppComposition/AccountSession/AttachmentCacheComposition.h"

namespace quorla::app_composition {

AttachmentCacheComposition& AttachmentCacheComposition::shared() {
    static AttachmentCacheComposition composition;
    return composition;
}

}  // namespace quorla::app_composition
