// The URLs the desktop hands to the application as Apple's answer, and the query items they carry:
// any text either is refused or reads to an answer that, written back, reads equal.
//
// Input: the callback URL, read for the scheme "cb" and the state "S".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FirebaseAdapters/Auth/CloudAuthForm.h"
#include "FirebaseAdapters/SignIn/AppleSignInCallback.h"
#include "FirebaseAdapters/SignIn/UrlQueryItems.h"

namespace {

using namespace quorla::firebase_adapters;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Items written back in their encoded form read equal.
void checkItems(std::string_view text) {
    const auto items = decodeUrlQueryItems(text);
    if (!items) {
        return;
    }
    std::string encoded;
    for (std::size_t index = 0; index < items->size(); ++index) {
        const auto& item = (*items)[index];
        if (index > 0) {
            encoded += '&';
        }
        encoded += formValue(item.name);
        if (item.value) {
            encoded += '=' + formValue(*item.value);
        }
    }
    require(decodeUrlQueryItems(encoded) == items);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    checkItems(url);
    const auto answer = parseAppleSignInCallback(url, "cb", "S");
    if (!answer) {
        return 0;
    }
    require(!answer->identityToken.empty() && !answer->authorizationCode.empty());
    const auto again = parseAppleSignInCallback(
        "cb://apple-signin#state=S&id_token=" + formValue(answer->identityToken) +
            "&code=" + formValue(answer->authorizationCode),
        "cb", "S");
    require(again == answer);
    return 0;
}
