/*
 * Cuts the file name out of the URL as a view that lives no longer than `url`; without a "/",
 * `npos + 1` wraps to 0 and the whole address is returned.
 */
#include "UIKitText/Fonts/DynamicFontFile.h"

namespace quorla::uikit_text {

std::string_view DynamicFontFile::fileName() const {
    const std::string_view address = url;
    return address.substr(address.rfind('/') + 1);
}

}  // namespace quorla::uikit_text
