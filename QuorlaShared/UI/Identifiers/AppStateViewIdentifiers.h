// The identifiers of a full-area state view and its parts, all computed when it is made.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "Domain/Core/Hashing.h"

namespace quorla::ui {

struct AppStateViewIdentifiers {
    // The parts' suffixes, also the source of the state-view constants of the app shell.
    static constexpr std::string_view indicatorSuffix = "-indicator";
    static constexpr std::string_view iconSuffix = "-icon";
    static constexpr std::string_view titleSuffix = "-title";
    static constexpr std::string_view messageSuffix = "-message";
    static constexpr std::string_view actionsSuffix = "-actions";
    static constexpr std::string_view primaryActionSuffix = "-primary-action";
    static constexpr std::string_view secondaryActionSuffix = "-secondary-action";
    // The start-up error's details line, which only the application's window shows; no member.
    static constexpr std::string_view detailsSuffix = "-details";

    explicit AppStateViewIdentifiers(std::string base);

    std::string root;
    std::string indicator;
    std::string icon;
    std::string title;
    std::string message;
    std::string actions;
    std::string primaryAction;
    std::string secondaryAction;

    bool operator==(const AppStateViewIdentifiers&) const = default;
};

}  // namespace quorla::ui

template <>
struct std::hash<quorla::ui::AppStateViewIdentifiers> {
    std::size_t operator()(const quorla::ui::AppStateViewIdentifiers& identifiers) const noexcept {
        return quorla::domain::hashFields(identifiers.root, identifiers.indicator, identifiers.icon,
                                          identifiers.title, identifiers.message,
                                          identifiers.actions, identifiers.primaryAction,
                                          identifiers.secondaryAction);
    }
};
