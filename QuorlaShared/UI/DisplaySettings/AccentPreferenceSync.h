// The accent between this device's form and the synced user configuration's.
#pragma once

#include "FirestoreContract/UserConfig/UserConfigAccent.h"
#include "UI/DisplaySettings/AccentPreference.h"

namespace quorla::ui {

// A preset keeps its name (also one that names no preset); a colour becomes "#RRGGBB" of each
// component times 255 rounded half away from zero, upper-case digits.
[[nodiscard]] firestore::UserConfigAccent toUserConfigAccent(const AccentPreference& preference);

// A colour text loses its first character (the "#"); the rest must be ASCII hexadecimal digits
// whose value fits 32 bits, of which bits 16-23, 8-15 and 0-7 are red, green and blue over 255.
// Any other text, one that is no well-formed UTF-8 included, gives the default preset "orange". For
// "#" and six digits this undoes toUserConfigAccent exactly on the 256 levels of each component.
[[nodiscard]] AccentPreference toAccentPreference(const firestore::UserConfigAccent& accent);

}  // namespace quorla::ui
