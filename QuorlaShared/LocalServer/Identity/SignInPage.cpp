/*
 * Builds the HTML pages of the sign-in flow as strings and picks the locale they are written in.
 * Every page builder begins with documentStart, which leaves the body and main elements open,
 * appends its own content and ends with kDocumentEnd, which closes them. Titles, labels, messages,
 * user data and the page token go through escapeHtml on their way into the markup, while literals,
 * the style and the locale's raw value are appended as they are. Nothing is kept between calls, so
 * a page depends only on its arguments.
 */
#include "LocalServer/Identity/SignInPage.h"

#include <algorithm>
#include <charconv>

#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/LocalServer/LocalServerCatalog.h"

namespace quorla::local_server {
namespace {

namespace texts = l10n::LocalServer;

// Inline only: the page's policy refuses every style, script, image and font from elsewhere.
constexpr std::string_view kStyle =
    "body{margin:0;background:#f4f4f6;color:#1c1c1e;font:16px/1.45 system-ui,sans-serif}"
    "main{max-width:30rem;margin:3rem auto;padding:2rem;background:#fff;border-radius:12px;"
    "box-shadow:0 1px 4px rgba(0,0,0,.12)}"
    "h1{font-size:1.4rem;margin:0 0 .75rem}h2{font-size:1rem;margin:1.5rem 0 .5rem}"
    "p{margin:0 0 1rem;color:#48484a}label{display:block;margin:.75rem 0 .25rem;font-weight:600}"
    "input{box-sizing:border-box;width:100%;padding:.6rem;font:inherit;border:1px solid #c7c7cc;"
    "border-radius:8px}"
    "button{font:inherit;cursor:pointer;border-radius:8px;padding:.6rem 1rem;width:100%}"
    ".primary{margin-top:1.25rem;border:0;background:#0a63d8;color:#fff;font-weight:600}"
    ".person{display:block;text-align:start;margin:.4rem 0;background:#fff;"
    "border:1px solid #c7c7cc}.person span{display:block;color:#6e6e73;font-size:.9rem}"
    ".error{color:#c1121f;margin:.25rem 0 0;font-size:.9rem}"
    "button:focus-visible,input:focus-visible{outline:3px solid #0a63d8;outline-offset:2px}";

// The title goes into the head and into the visible heading, so callers add no h1 of their own.
// The text direction is set once here, and the person buttons use "text-align:start" to follow it.
std::string documentStart(l10n::AppLocale locale, std::string_view title) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"";
    html += domain::toRawValue(locale);
    html += "\" dir=\"";
    html += l10n::isRTL(locale) ? "rtl" : "ltr";
    html +=
        "\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width,initial-scale=1\"><title>";
    html += escapeHtml(title);
    html += "</title><style>";
    html += kStyle;
    html += "</style></head><body><main><h1>";
    html += escapeHtml(title);
    html += "</h1>";
    return html;
}

constexpr std::string_view kDocumentEnd = "</main></body></html>\n";

// Each form needs its own copy of this field, because a browser posts only the fields of the form
// that was submitted.
std::string hiddenToken(std::string_view pageToken) {
    return "<input type=\"hidden\" name=\"page_token\" value=\"" + escapeHtml(pageToken) + "\">";
}

// A tag's quality ("q=0.8"), 1 without one; none when it does not read.
std::optional<double> qualityOf(std::string_view parameters) {
    // The parameters are empty or start at the tag's semicolon: in ";q=0.8" the match is at 1, so
    // the number is read from 3 on.
    const auto at = parameters.find("q=");
    if (at == std::string_view::npos) {
        return 1.0;
    }
    auto text = parameters.substr(at + 2);
    // A further parameter ends the number. Without one, find gives npos and min falls back to the
    // whole length.
    text = text.substr(0, std::min(text.find(';'), text.size()));
    double value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A quality out of range is refused, not clamped: "q=1.5" gives none, and pageLocale then
    // drops the tag.
    if (failure != std::errc() || value < 0 || value > 1) {
        return std::nullopt;
    }
    static_cast<void>(end);
    return value;
}

}  // namespace

// One pass over the input, so the ampersands it writes are not escaped again: "a<b&c" becomes
// "a&lt;b&amp;c". Escaping text that is already escaped would show the entities to the reader, so
// it has to happen once, where the text enters the markup.
std::string escapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

l10n::AppLocale pageLocale(const std::string* acceptLanguage) {
    if (acceptLanguage == nullptr) {
        return l10n::AppLocale::en;
    }
    // The tags are views into the header's own string, which has to outlive this list.
    std::vector<std::pair<double, std::string_view>> tags;
    std::string_view rest = *acceptLanguage;
    while (!rest.empty()) {
        const auto comma = std::min(rest.find(','), rest.size());
        const auto item = rest.substr(0, comma);
        // The last item has no comma, so comma equals the size and comma + 1 would lie past the
        // end, where substr throws. The min leaves an empty rest instead, which ends the loop.
        rest = rest.substr(std::min(comma + 1, rest.size()));
        const auto semicolon = std::min(item.find(';'), item.size());
        auto tag = item.substr(0, semicolon);
        while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) {
            tag.remove_prefix(1);
        }
        while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) {
            tag.remove_suffix(1);
        }
        const auto quality = qualityOf(item.substr(semicolon));
        // A quality of 0 marks a language the browser does not want. The test also drops a
        // "q=nan", which passes the range check in qualityOf but would break the ordering the sort
        // relies on.
        if (!tag.empty() && tag != "*" && quality && *quality > 0) {
            tags.emplace_back(*quality, tag);
        }
    }
    // Stable, so that tags of equal quality keep the header's order: "fr;q=0.5, de, it" is tried
    // as de, it, fr.
    std::ranges::stable_sort(tags, std::greater<>{}, &std::pair<double, std::string_view>::first);
    // Each tag on its own: the first that names one of the locales wins.
    for (const auto& [quality, tag] : tags) {
        const std::array<std::string_view, 1> one = {tag};
        const auto locale = l10n::match(one);
        // Passing over the pseudo-locale, not returning en at once, leaves the lower-ranked tags
        // their chance.
        if (locale == l10n::AppLocale::enXA) {
            continue;
        }
        const auto language = tag.substr(0, std::min(tag.find_first_of("-_"), tag.size()));
        // The fallback alone does not show that the tag named it, so it counts only when the tag's
        // language is "en" in either case. "EN_us" is cut to "EN", and the bit 0x20 lowers both
        // letters. Any other tag that ends in the fallback is skipped, and the next one is tried.
        if (locale != l10n::fallback ||
            (language.size() == 2 && (language[0] | 0x20) == 'e' && (language[1] | 0x20) == 'n')) {
            return locale;
        }
    }
    return l10n::AppLocale::en;
}

// Both forms post to the same address and differ in their fields: "user" from the list, "name" and
// "email" from the new-user form. A default `problem` gives empty fields without error marks.
std::string signInPageHtml(l10n::AppLocale locale, std::string_view pageToken,
                           const std::vector<SignInUser>& knownUsers,
                           const SignInFormProblem& problem) {
    auto html = documentStart(locale, texts::SignIn::title(locale));
    html += "<p>" + escapeHtml(texts::SignIn::intro(locale)) + "</p>";
    if (!knownUsers.empty()) {
        html += "<h2 id=\"known\">" + escapeHtml(texts::SignIn::knownUsersTitle(locale)) + "</h2>";
        html += "<form method=\"post\" action=\"/oauth/authorize\" aria-labelledby=\"known\">";
        html += hiddenToken(pageToken);
        for (const auto& user : knownUsers) {
            // All people share one form, since a browser sends the name and value of the pressed
            // button only. The address is thus what tells them apart in the post.
            html += "<button class=\"person\" type=\"submit\" name=\"user\" value=\"" +
                    escapeHtml(user.email) + "\">" + escapeHtml(user.name) + "<span>" +
                    escapeHtml(user.email) + "</span></button>";
        }
        html += "</form>";
    }
    html += "<h2 id=\"new\">" + escapeHtml(texts::SignIn::newUserTitle(locale)) + "</h2>";
    html += "<form method=\"post\" action=\"/oauth/authorize\" aria-labelledby=\"new\">";
    html += hiddenToken(pageToken);
    // `id` serves as the element's id, the posted field name and the stem of the error's id, so it
    // has to be unique on the page. It is written unescaped along with `type` and `autocomplete`,
    // so these three must stay literals.
    const auto field = [&](const char* id, const char* type, const char* autocomplete,
                           const std::string& label, const std::string& value, bool invalid,
                           const std::string& error) {
        html += std::string("<label for=\"") + id + "\">" + escapeHtml(label) + "</label>";
        html += std::string("<input id=\"") + id + "\" name=\"" + id + "\" type=\"" + type +
                "\" autocomplete=\"" + autocomplete + "\" required value=\"" + escapeHtml(value) +
                "\"";
        // The input tag is still open here, so that the invalid case can add attributes tying the
        // field to its error text. Both branches have to close it.
        if (invalid) {
            html += std::string(" aria-invalid=\"true\" aria-describedby=\"") + id + "-error\">";
            html += std::string("<p class=\"error\" id=\"") + id + "-error\">" + escapeHtml(error) +
                    "</p>";
        } else {
            html += ">";
        }
    };
    field("name", "text", "name", texts::SignIn::nameLabel(locale), problem.name,
          problem.nameInvalid, texts::SignIn::nameInvalid(locale));
    field("email", "email", "email", texts::SignIn::emailLabel(locale), problem.email,
          problem.emailInvalid, texts::SignIn::emailInvalid(locale));
    html += "<button class=\"primary\" type=\"submit\">" +
            escapeHtml(texts::SignIn::button(locale)) + "</button></form>";
    html += kDocumentEnd;
    return html;
}

// Only a redirect refusal has its own text; every other value gets the general one about the
// request.
std::string refusedPageHtml(l10n::AppLocale locale, AuthorizationRefusal refusal) {
    auto html = documentStart(locale, texts::Refused::title(locale));
    html +=
        "<p>" +
        escapeHtml(refusal == AuthorizationRefusal::redirect ? texts::Refused::redirect(locale)
                                                             : texts::Refused::request(locale)) +
        "</p>";
    html += kDocumentEnd;
    return html;
}

std::string expiredPageHtml(l10n::AppLocale locale) {
    auto html = documentStart(locale, texts::Refused::title(locale));
    html += "<p>" + escapeHtml(texts::SignIn::pageExpired(locale)) + "</p>";
    html += kDocumentEnd;
    return html;
}

std::string unknownUserPageHtml(l10n::AppLocale locale) {
    auto html = documentStart(locale, texts::Refused::title(locale));
    html += "<p>" + escapeHtml(texts::Refused::unknownUser(locale)) + "</p>";
    html += kDocumentEnd;
    return html;
}

}  // namespace quorla::local_server
