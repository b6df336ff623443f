/*
 * Turns the parsed locale sources of one catalog into a checked set of texts per locale.
 * assembleCatalog drives the order: settings go into the texts first, keysOf then derives the keys
 * and parameters from en, and each other supported locale is compared with those keys, borrowing
 * from the compiled en where it lacks a text. The pseudo locale is computed from en at the end.
 * Apart from an absent en source, a problem does not stop the run: the helpers add it to the
 * shared Diagnostics and carry on, so one run reports many, and any recorded error withholds the
 * whole catalog.
 */
#include "L10n/tools/CatalogAssembly.h"

#include <algorithm>

#include "L10n/tools/PlaceholderScan.h"
#include "L10n/tools/PseudoLocale.h"

namespace quorla::l10n::catalog_compiler {

namespace {

// Formats names for an error message: {count, name} becomes "{count}, {name}", and an empty set
// reads "none".
std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text.append(text.empty() ? "{" : ", {").append(name).append("}");
    }
    return text.empty() ? "none" : text;
}

// Settings apply in byte order of their names, so a value that itself holds the token of a later
// name is expanded in turn, while the token of an earlier name stays as it is.
void substituteSettings(std::string& text, const std::map<std::string, std::string>& settings) {
    for (const auto& [name, value] : settings) {
        const std::string token = "@" + name + "@";
        // The search resumes behind the inserted value, so a value that contains its own token
        // cannot loop forever. With APP=X, "@APP@ and @APP@" becomes "X and @APP@" and the next
        // search starts at index 1.
        for (std::size_t at = text.find(token); at != std::string::npos;
             at = text.find(token, at + value.size())) {
            text.replace(at, token.size(), value);
        }
    }
}

// Reaches simple texts and plural forms alike; keys, category names and the name of the count
// placeholder are left as read.
void substituteSettings(LocaleSource& source, const std::map<std::string, std::string>& settings) {
    for (auto& [key, text] : source.simple) {
        substituteSettings(text, settings);
    }
    for (auto& [key, plural] : source.plural) {
        for (auto& [category, text] : plural.forms) {
            substituteSettings(text, settings);
        }
    }
}

// The placeholders of `text`, after reporting an unmatched "{".
std::set<std::string> placeholdersOf(const LocaleSource& source, const std::string& key,
                                     const std::string& text, Diagnostics& diagnostics) {
    PlaceholderScan scan = scanPlaceholders(text);
    if (scan.unmatchedOpeningBrace) {
        diagnostics.error(source, key, "a \"{\" begins no placeholder");
    }
    // The names are returned even after an unmatched brace, so the caller's comparisons still run.
    // The move is explicit because a member of a local is not moved implicitly.
    return std::move(scan.names);
}

// As a std::set the names are in byte order, not category order, which the comparisons in
// checkPluralForms rely on.
std::set<std::string> categoryNames(AppLocale locale) {
    std::set<std::string> names;
    for (const L10nPluralCategory category : pluralCategories(locale)) {
        names.emplace(pluralCategoryName(category));
    }
    return names;
}

// The en keys and their accessors; errors for keys whose names or placeholders cannot make one.
std::vector<CatalogKey> keysOf(const LocaleSource& en, Diagnostics& diagnostics) {
    std::vector<CatalogKey> keys;
    std::set<std::string> accessors;
    // Shared by simple and counted keys: an empty count marks the key as simple for
    // CatalogKey::plural().
    const auto add = [&](const std::string& key, std::string count,
                         const std::set<std::string>& placeholders) {
        auto names = keyNames(key);
        if (!names) {
            diagnostics.error(en, key,
                              "segments must be lower camel case (the last may hold \"-\")");
            // The key is dropped from the list here, so another locale that holds it is told it is
            // "not a key of en" as well.
            return;
        }
        std::string path;
        for (const std::string& name : names->namespaces) {
            path.append(name).append("::");
        }
        // Distinct keys can meet in one accessor because "-" is removed from the last segment:
        // "menu.a-b" and "menu.ab" both give Menu::ab. The second is reported but still listed, so
        // its texts are checked too.
        if (!accessors.insert(path + names->accessor).second) {
            diagnostics.error(en, key,
                              "its accessor " + path + names->accessor + " is another key's");
        }
        for (const std::string& name : placeholders) {
            // "locale" is refused although it is a well-formed identifier.
            if (!isPlaceholderIdentifier(name) || name == "locale") {
                diagnostics.error(en, key, "placeholder {" + name + "} can name no parameter");
            }
        }
        keys.push_back({key, std::move(*names), std::move(count),
                        std::vector(placeholders.begin(), placeholders.end())});
    };
    for (const auto& [key, text] : en.simple) {
        add(key, {}, placeholdersOf(en, key, text, diagnostics));
    }
    for (const auto& [key, plural] : en.plural) {
        // An empty count has to be refused: the key would otherwise pass for a simple one and be
        // looked up among the simple texts.
        if (!plural.count || plural.count->empty()) {
            diagnostics.error(en, key, "a counted key names its count placeholder as \"count\"");
            continue;
        }
        // The count is a parameter even when no form shows it. The other parameters are the union
        // over all forms, so with "{count} file in {folder}" and "{count} files" the accessor
        // takes count and folder, and checkPluralForms later reports the second form for lacking
        // {folder}.
        std::set<std::string> parameters{*plural.count};
        for (const auto& [category, text] : plural.forms) {
            parameters.merge(placeholdersOf(en, key, text, diagnostics));
        }
        add(key, *plural.count, parameters);
    }
    // Simple keys were added before counted ones, each group sorted by its map; this sort merges
    // both into the single byte order that CompiledCatalog promises.
    std::sort(keys.begin(), keys.end(),
              [](const CatalogKey& a, const CatalogKey& b) { return a.key < b.key; });
    return keys;
}

// Checks one locale's forms of a counted key against the accessor's parameters. A provisional
// locale may lack forms, never hold one its rule does not yield.
void checkPluralForms(const LocaleSource& source, const CatalogKey& key, const PluralSource& plural,
                      bool provisional, Diagnostics& diagnostics) {
    std::set<std::string> categories;
    for (const auto& [category, text] : plural.forms) {
        categories.insert(category);
    }
    if (plural.count && source.locale != AppLocale::en) {
        diagnostics.error(source, key.key, "only en names the count placeholder");
    }
    const std::set<std::string> expected = categoryNames(source.locale);
    // std::includes needs both ranges sorted, which the sets ensure. With {one, other} expected, a
    // provisional locale giving only {other} passes, while {other, two} fails because "two" is not
    // expected.
    const bool lacksOnly = provisional && std::includes(expected.begin(), expected.end(),
                                                        categories.begin(), categories.end());
    if (categories != expected && !lacksOnly) {
        std::string expectedText;
        for (const std::string& each : expected) {
            expectedText.append(expectedText.empty() ? "" : ", ").append(each);
        }
        diagnostics.error(source, key.key, "the forms must be exactly " + expectedText);
    }
    const std::set<std::string> parameters(key.parameters.begin(), key.parameters.end());
    for (const auto& [category, text] : plural.forms) {
        const std::set<std::string> names = placeholdersOf(source, key.key, text, diagnostics);
        for (const std::string& name : names) {
            if (!parameters.contains(name)) {
                diagnostics.error(
                    source, key.key,
                    "form " + category + ": {" + name + "} is no parameter of the accessor");
            }
        }
        for (const std::string& name : parameters) {
            // Only the count may be absent from a form, so that a form can word it, as in "One
            // file".
            if (name != key.count && !names.contains(name)) {
                diagnostics.error(source, key.key, "form " + category + " lacks {" + name + "}");
            }
        }
    }
}

// Each counted key gets an entry for every en category, in category order, so other locales can
// copy it whole.
CompiledLocale compiledEn(const LocaleSource& en) {
    CompiledLocale compiled;
    compiled.simple = en.simple;
    for (const auto& [key, plural] : en.plural) {
        auto& forms = compiled.plural[key];
        forms.rule = AppLocale::en;
        for (const L10nPluralCategory category : pluralCategories(AppLocale::en)) {
            const auto form = plural.forms.find(std::string(pluralCategoryName(category)));
            // An absent form becomes an empty text to keep the list complete. It never reaches a
            // returned catalog, since keysOf or checkPluralForms has recorded an error for that
            // key.
            forms.forms.emplace_back(category, form == plural.forms.end() ? "" : form->second);
        }
    }
    return compiled;
}

// The locale's forms in category order when it gives every one of them; otherwise en's forms
// under en's rule, so that no count shows the other language.
CompiledForms formsOf(const std::map<std::string, std::string>& given, const CompiledForms& enForms,
                      AppLocale locale) {
    CompiledForms forms{locale, {}};
    for (const L10nPluralCategory category : pluralCategories(locale)) {
        const auto form = given.find(std::string(pluralCategoryName(category)));
        if (form == given.end()) {
            // Forms collected so far are discarded, since mixing them with en's would put two
            // languages under one rule. If a locale needs one, few and other but gives one and
            // other, all its forms for the key come from en.
            return enForms;
        }
        forms.forms.emplace_back(category, form->second);
    }
    return forms;
}

// Walks en's keys rather than the locale's own, so gaps show up; the locale's surplus keys are
// looked for afterwards. Requires `en` to be compiled from the same source as `keys`, as the at()
// lookups throw for a key it lacks.
CompiledLocale compiledLocale(const LocaleSource& source, const std::vector<CatalogKey>& keys,
                              const CompiledLocale& en, bool provisional,
                              Diagnostics& diagnostics) {
    CompiledLocale compiled;
    int takenFromEn = 0;
    int partlyGiven = 0;
    for (const CatalogKey& key : keys) {
        const auto simple = source.simple.find(key.key);
        const auto plural = source.plural.find(key.key);
        if (simple == source.simple.end() && plural == source.plural.end()) {
            if (!provisional) {
                diagnostics.error(source, key.key, "missing");
            }
            // Filled in for a non-provisional locale too, where the error already prevents the
            // result from being returned; the count is read only for provisional ones.
            ++takenFromEn;
            if (key.plural()) {
                compiled.plural.emplace(key.key, en.plural.at(key.key));
            } else {
                compiled.simple.emplace(key.key, en.simple.at(key.key));
            }
            continue;
        }
        // At least one of the two lookups succeeded here, so once the kinds agree, the iterator
        // used below is valid: `plural` for a counted key, `simple` otherwise.
        if (key.plural() != (plural != source.plural.end())) {
            diagnostics.error(source, key.key,
                              key.plural() ? "counted in en, a single text here"
                                           : "a single text in en, counted here");
            continue;
        }
        if (!key.plural()) {
            const std::set<std::string> names =
                placeholdersOf(source, key.key, simple->second, diagnostics);
            const std::set<std::string> enNames(key.parameters.begin(), key.parameters.end());
            // Simple texts must match en's set exactly in both directions, unlike plural forms,
            // which may omit the count.
            if (names != enNames) {
                diagnostics.error(
                    source, key.key,
                    "placeholders " + joined(names) + " differ from en's " + joined(enNames));
            }
            compiled.simple.emplace(key.key, simple->second);
            continue;
        }
        checkPluralForms(source, key, plural->second, provisional, diagnostics);
        CompiledForms forms = formsOf(plural->second.forms, en.plural.at(key.key), source.locale);
        // The rule differs from the locale only when formsOf fell back to en, so this detects the
        // fallback without comparing texts.
        if (forms.rule != source.locale) {
            ++takenFromEn;
            ++partlyGiven;
        }
        compiled.plural.emplace(key.key, std::move(forms));
    }
    // Compares against the accepted keys, not the raw en source, so a key that keysOf refused
    // counts as unknown here.
    const auto isKey = [&](const std::string& name) {
        return std::any_of(keys.begin(), keys.end(),
                           [&](const CatalogKey& key) { return key.key == name; });
    };
    for (const auto& [key, text] : source.simple) {
        if (!isKey(key)) {
            diagnostics.error(source, key, "not a key of en");
        }
    }
    for (const auto& [key, plural] : source.plural) {
        if (!isKey(key)) {
            diagnostics.error(source, key, "not a key of en");
        }
    }
    if (provisional) {
        const std::string locale(domain::toRawValue(source.locale));
        if (takenFromEn == 0) {
            diagnostics.error(
                source, {},
                "lacks no text: remove " + locale + " from QUORLA_L10N_PROVISIONAL_LOCALES");
        } else {
            // Partly given keys are included in the total: three absent keys and one incomplete
            // counted key read "4 texts taken from en, 1 of them counted keys given in part".
            std::string note = source.file + ": " + locale + ": " + std::to_string(takenFromEn) +
                               " texts taken from en";
            if (partlyGiven > 0) {
                note += ", " + std::to_string(partlyGiven) + " of them counted keys given in part";
            }
            diagnostics.notes.push_back(std::move(note));
        }
    }
    return compiled;
}

CompiledLocale pseudoLocale(const CompiledLocale& en) {
    CompiledLocale compiled;
    for (const auto& [key, text] : en.simple) {
        compiled.simple.emplace(key, pseudoLocaleText(text));
    }
    for (const auto& [key, forms] : en.plural) {
        auto& pseudoForms = compiled.plural[key];
        // Categories and their order stay en's; only the rule's locale and the texts change.
        pseudoForms.rule = AppLocale::enXA;
        for (const auto& [category, text] : forms.forms) {
            pseudoForms.forms.emplace_back(category, pseudoLocaleText(text));
        }
    }
    return compiled;
}

}  // namespace

std::optional<CompiledCatalog> assembleCatalog(CatalogInput input, Diagnostics& diagnostics) {
    // Must come before any scan, so that braces brought in by a setting's value are checked like
    // the rest of the text.
    for (LocaleSource& source : input.sources) {
        substituteSettings(source, input.settings);
    }
    // Returns a pointer into input.sources, valid because the vector is not resized afterwards;
    // the first source of a locale wins.
    const auto sourceOf = [&](AppLocale locale) -> const LocaleSource* {
        for (const LocaleSource& source : input.sources) {
            if (source.locale == locale) {
                return &source;
            }
        }
        return nullptr;
    };
    const LocaleSource* en = sourceOf(AppLocale::en);
    if (en == nullptr) {
        diagnostics.errors.push_back(input.name + ": no en source");
        return std::nullopt;
    }
    CompiledCatalog catalog{input.name,
                            input.accessorNamespace.empty() ? input.name : input.accessorNamespace,
                            keysOf(*en, diagnostics),
                            {}};
    for (const CatalogKey& key : catalog.keys) {
        if (key.plural()) {
            // en gets no provisional allowance: its forms must be complete, because other locales
            // fall back on them.
            checkPluralForms(*en, key, en->plural.at(key.key), false, diagnostics);
        }
    }
    const auto enIndex = static_cast<std::size_t>(AppLocale::en);
    // The array is indexed by the enum's value, so AppLocale's values must run from 0 without
    // gaps. en's slot has to be filled before the loop, which reads it for every other locale.
    catalog.locales[enIndex] = compiledEn(*en);
    for (const AppLocale locale : supportedLocales) {
        if (locale == AppLocale::en) {
            continue;
        }
        const LocaleSource* source = sourceOf(locale);
        if (source == nullptr) {
            diagnostics.errors.push_back(input.name + ": no " +
                                         std::string(domain::toRawValue(locale)) + " source");
            continue;
        }
        catalog.locales[static_cast<std::size_t>(locale)] =
            compiledLocale(*source, catalog.keys, catalog.locales[enIndex],
                           input.provisional.contains(locale), diagnostics);
    }
    catalog.locales[static_cast<std::size_t>(AppLocale::enXA)] =
        pseudoLocale(catalog.locales[enIndex]);
    // Checked only at the end, so errors from all locales are gathered, along with those recorded
    // before this call.
    if (!diagnostics.errors.empty()) {
        return std::nullopt;
    }
    return catalog;
}

}  // namespace quorla::l10n::catalog_compiler
