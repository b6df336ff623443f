// The stored accent and the synced accent text: bytes that read give a value that writes and reads
// back equal; a colour's synced text is "#" and six upper-case digits that come back as the same
// text; any synced text gives a value without failing.
//
// Input: one byte choosing the reader (even: the stored accent bytes, odd: a synced colour text),
// then the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <variant>

#include "FirestoreContract/UserConfig/UserConfigAccent.h"
#include "UI/DisplaySettings/AccentPreferenceCoding.h"
#include "UI/DisplaySettings/AccentPreferenceSync.h"

namespace quorla::ui {
namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool isUpperHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

void checkSyncedForm(const AccentPreference& preference) {
    const firestore::UserConfigAccent synced = toUserConfigAccent(preference);
    const auto* srgb = std::get_if<firestore::UserConfigAccent::SRGB>(&synced.value);
    if (srgb == nullptr) {
        require(toAccentPreference(synced) == preference);
        return;
    }
    require(srgb->hex.size() == 7 && srgb->hex[0] == '#');
    for (std::size_t i = 1; i < 7; ++i) {
        require(isUpperHexDigit(srgb->hex[i]));
    }
    require(toUserConfigAccent(toAccentPreference(synced)) == synced);
}

void checkStoredBytes(std::span<const std::byte> bytes) {
    const auto decoded = decodeAccentPreference(bytes);
    if (!decoded) {
        return;
    }
    require(decodeAccentPreference(encodeAccentPreference(*decoded)) == decoded);
    checkSyncedForm(*decoded);
}

void checkSyncedText(std::span<const std::byte> bytes) {
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const AccentPreference local = toAccentPreference(firestore::UserConfigAccent::srgb(text));
    require(std::holds_alternative<AccentPreference::SRGB>(local.value) ||
            local == AccentPreference::defaultValue());
    checkSyncedForm(local);
}

}  // namespace
}  // namespace quorla::ui

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        quorla::ui::checkStoredBytes(bytes);
    } else {
        quorla::ui::checkSyncedText(bytes);
    }
    return 0;
}
