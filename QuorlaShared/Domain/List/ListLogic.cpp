/*
 * Makes order keys between two neighbours, validates lists and finds the lists beyond a
 * workspace's limit. A new key is a midpoint text, a separator and the caller's suffix; the
 * midpoint is chosen so that whatever follows it cannot push the key past either bound. The order
 * and character checks on the bounds have to run first, because the midpoint arithmetic relies on
 * them. New and stored lists share one validation path, where the origin decides whether the name
 * is checked.
 */
#include "Domain/List/ListLogic.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "Domain/Core/InputOrigin.h"
#include "Domain/List/ListErrorCodes.h"
#include "Domain/List/OrderKeyText.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {

namespace {

// Code 79, the middle of the allowed range 33 to 126, which leaves similar room on both sides for
// later keys.
constexpr char kMidpointStart = 'O';
// A suffix may not contain this character, so the last "~" in a made key is where its suffix
// begins.
constexpr char kSuffixSeparator = '~';

DomainError spaceExhausted() {
    return DomainError{kOrderKeySpaceExhausted};
}

// A non-empty text that, at some position, has a smaller character than `text` and agrees with it
// before, so it and everything beginning with it order before `text`. None when `text` is empty or
// only "!": nothing lies below it. Each leading "!" is kept, as no character is smaller.
std::optional<std::string> orderKeyBefore(std::string_view text) {
    const std::size_t first =
        text.find_first_not_of(static_cast<char>(ListLogic::minimumOrderCharacterCode));
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const auto code = static_cast<std::uint32_t>(static_cast<unsigned char>(text[first]));
    std::string before(text.substr(0, first));
    // The result lies from "!" up to just below `code`: "O" (79) gives (79 + 32) / 2 = 55, "7",
    // and the lowest possible input, 34, gives 33, "!".
    before.push_back(static_cast<char>((code + ListLogic::minimumOrderCharacterCode - 1) / 2));
    return before;
}

// A text such that everything beginning with it orders strictly after `lower` and before `upper`
// (none: unbounded). Works on bytes: the bounds hold only "!".."~" by now, where bytes, scalars and
// UTF-16 units coincide.
std::optional<std::string> orderKeyMidpoint(std::string_view lower,
                                            const std::optional<std::string_view>& upper) {
    if (!upper) {
        // With no upper bound, extending `lower` is enough, since a longer text orders after its
        // own prefix. An empty `lower` gives "O".
        return std::string(lower) + kMidpointStart;
    }
    const std::string_view hi = *upper;
    std::size_t common = 0;
    while (common < lower.size() && common < hi.size() && lower[common] == hi[common]) {
        ++common;
    }
    // `lower` is a prefix of `upper`, so the key extends `lower` with something below the rest of
    // `upper`. For "O" and "O~a" the rest is "~a", which gives "O", and the midpoint is "OO".
    if (common == lower.size()) {
        auto before = orderKeyBefore(hi.substr(common));
        if (!before) {
            return std::nullopt;
        }
        return std::string(lower) + *before;
    }
    // Here `upper` is a proper prefix of `lower` and so orders before it, which
    // createFractionalOrderKey has already rejected.
    if (common == hi.size()) {
        return std::nullopt;
    }
    const int a = static_cast<unsigned char>(lower[common]);
    const int b = static_cast<unsigned char>(hi[common]);
    // Neighbouring characters leave none between them, so `lower` is extended instead: "A" and "B"
    // give "AO", still below "B" because of its first character.
    if (b - a == 1) {
        return std::string(lower) + kMidpointStart;
    }
    std::string midpoint(lower.substr(0, common));
    // The gap is at least 2, so the average lies strictly between: "A" (65) and "E" (69) give "C"
    // (67). The rest of `lower` is dropped, which keeps the key short.
    midpoint.push_back(static_cast<char>((a + b) / 2));
    return midpoint;
}

std::expected<List, DomainError> validateList(CreateListInput input, InputOrigin origin) {
    if (origin == InputOrigin::newInput) {
        // The length is in scalars, not bytes, so 200 letters of three bytes each still fit.
        const std::size_t length = scalarCount(input.name);
        if (length == 0) {
            return std::unexpected(DomainError{kListNameRequired});
        }
        if (length > static_cast<std::size_t>(ListLogic::LIST_NAME_MAX_LENGTH)) {
            return std::unexpected(DomainError{kListNameTooLong});
        }
    }
    return List{.id = std::move(input.id),
                .name = ListName{std::move(input.name)},
                .orderKey = std::move(input.orderKey),
                .workspaceId = std::move(input.workspaceId)};
}

}  // namespace

OrderKey ListLogic::createOrderKey(std::string value) {
    return OrderKey{std::move(value)};
}

std::expected<OrderKey, DomainError> ListLogic::createFractionalOrderKey(
    const std::optional<OrderKey>& lower, const std::optional<OrderKey>& upper,
    std::string_view suffix) {
    // Equal bounds fail here too. The bounds may still hold any text at this point, so they are
    // compared in UTF-16 units, the order in which siblings are shown.
    if (lower && upper && !utf16CodeUnitsPrecede(lower->value, upper->value)) {
        return std::unexpected(DomainError{kInvalidOrderKeyBoundaries});
    }
    for (const auto* bound : {&lower, &upper}) {
        if (*bound && hasInvalidOrderCharacter((*bound)->value)) {
            return std::unexpected(DomainError{kInvalidOrderKeyCharacter});
        }
    }
    if (suffix.empty() || hasInvalidOrderKeySuffixCharacter(suffix)) {
        return std::unexpected(DomainError{kInvalidOrderKeySuffix});
    }

    // A missing lower bound acts as the empty text, which orders before every other text.
    const std::string_view lo = lower ? std::string_view(lower->value) : std::string_view();
    // A missing upper bound must stay distinct from an empty one: none means unbounded, while
    // nothing can order below an empty text.
    std::optional<std::string_view> hi;
    if (upper) {
        hi = upper->value;
    }
    auto midpoint = orderKeyMidpoint(lo, hi);
    if (!midpoint) {
        return std::unexpected(spaceExhausted());
    }
    // Bounds "A" and "C" with the suffix "x1" give the midpoint "B" and the key "B~x1".
    std::string key = std::move(*midpoint);
    key.push_back(kSuffixSeparator);
    key.append(suffix);

    // Unreachable after the checks above; kept so a flaw in the midpoint can never misplace a key.
    if ((lower && !utf16CodeUnitsPrecede(lower->value, key)) ||
        (upper && !utf16CodeUnitsPrecede(key, upper->value))) {
        return std::unexpected(spaceExhausted());
    }
    return OrderKey{std::move(key)};
}

std::expected<List, DomainError> ListLogic::createList(CreateListInput input) {
    return validateList(std::move(input), InputOrigin::newInput);
}

std::expected<List, DomainError> ListLogic::createListFromStored(CreateListInput input) {
    return validateList(std::move(input), InputOrigin::stored);
}

std::set<std::string> ListLogic::resolveLockedListIds(const std::vector<List>& lists,
                                                      const WorkspaceLimits& limits) {
    const auto limit = limits.finite(WorkspaceLimitKey::workspaceListCountLimit);
    if (!limit || *limit >= static_cast<std::int64_t>(lists.size())) {
        return {};
    }
    // Sorting pointers avoids copying the lists and leaves the caller's order alone; they stay
    // valid because `lists` is not changed here.
    std::vector<const List*> ordered;
    ordered.reserve(lists.size());
    for (const List& list : lists) {
        ordered.push_back(&list);
    }
    std::ranges::stable_sort(
        ordered, [](const List* a, const List* b) { return precedesInSiblingOrder(*a, *b); });
    std::set<std::string> locked;
    // With a limit of 2 and five lists, positions 2, 3 and 4 are locked. Without the clamp, a
    // limit of -1 would become a huge index and lock nothing.
    for (std::size_t i = static_cast<std::size_t>(std::max<std::int64_t>(*limit, 0));
         i < ordered.size(); ++i) {
        locked.insert(ordered[i]->id.value);
    }
    return locked;
}

std::string ListLogic::normalizeListName(std::string_view name) {
    return NameText::normalizeSingleLineName(name);
}

}  // namespace quorla::domain
