// The application's 16 languages as the server knows them: the language of account bootstrap,
// device registration, new workspaces and AI requests.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "Domain/Core/RawValue.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace quorla::rpc_contract {

enum class BootstrapLocale {
    ja,
    en,
    zhHans,
    hi,
    es,
    ar,
    it,
    zhHant,
    fr,
    ptBR,
    id,
    de,
    vi,
    tr,
    ko,
    th
};

}  // namespace quorla::rpc_contract

template <>
struct quorla::domain::RawValues<quorla::rpc_contract::BootstrapLocale> {
    using enum quorla::rpc_contract::BootstrapLocale;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::rpc_contract::BootstrapLocale>>({
            {ja, "ja"},
            {en, "en"},
            {zhHans, "zh-Hans"},
            {hi, "hi"},
            {es, "es"},
            {ar, "ar"},
            {it, "it"},
            {zhHant, "zh-Hant"},
            {fr, "fr"},
            {ptBR, "pt-BR"},
            {id, "id"},
            {de, "de"},
            {vi, "vi"},
            {tr, "tr"},
            {ko, "ko"},
            {th, "th"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::rpc_contract {

inline constexpr auto kAllBootstrapLocales = domain::allCases<BootstrapLocale>();

// The locale of an application language tag: the pseudo-language "en-XA" is `en`; any other tag
// must be one of the 16 raw values exactly (letter case included), else none.
[[nodiscard]] std::optional<BootstrapLocale> resolveBootstrapLocale(std::string_view appLocale);

// The wire value: the n-th case, counted from 0, is n + 1; never the unspecified value 0.
[[nodiscard]] taskapp::v1::BootstrapLocale rpcValue(BootstrapLocale locale);

}  // namespace quorla::rpc_contract
