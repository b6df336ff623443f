/*
 * Asks ICU once for its recommended emoji set and keeps the sequences as Qt strings for the rest
 * of the process.
 */
#include "UIKitText/Emoji/RgiEmoji.h"

#include <unicode/uniset.h>
#include <unicode/usetiter.h>

namespace quorla::uikit_text {

const QStringList& rgiEmoji() {
    static const QStringList emoji = [] {
        QStringList sequences;
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeSet set(icu::UnicodeString(u"[:RGI_Emoji:]"), status);
        if (U_FAILURE(status)) {
            // An ICU failure yields an empty list, and since the static is initialised once, that
            // list stays for the process.
            return sequences;
        }
        for (icu::UnicodeSetIterator each(set); each.next();) {
            const icu::UnicodeString& text = each.getString();
            sequences.push_back(
                QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length()));
        }
        return sequences;
    }();
    return emoji;
}

}  // namespace quorla::uikit_text
