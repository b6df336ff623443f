/*
 * Maps a tip to its catalog keys, its texts in a locale and its picture's file name, and a device
 * to its tips. The lookups are switches without a default, so a compiler that warns about
 * unhandled enumerators can point out a tip added without a case. `titleKey` and `title` must be
 * changed together, as must `bodyKey` and `body`, since one names the text that the other fetches.
 * A new tip also needs a raw value in the header and a place in one of the lists in `tips` to be
 * offered for a device.
 */
#include "UI/Settings/UsageTip.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui::UsageTips {

// The views returned here and by `bodyKey` point to string literals, which live as long as the
// program, so a caller may keep them.
std::string_view titleKey(UsageTip tip) {
    switch (tip) {
        case UsageTip::watchVoice:
            return "usageTips.watchVoiceTitle";
        case UsageTip::watchInput:
            return "usageTips.watchInputTitle";
        case UsageTip::watchFace:
            return "usageTips.watchFaceTitle";
        case UsageTip::watchBrowse:
            return "usageTips.watchBrowseTitle";
        case UsageTip::widgetsIPhone:
        case UsageTip::widgetsIPad:
        case UsageTip::widgetsMac:
            return "usageTips.widgetsTitle";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast; the key is then
    // empty.
    return {};
}

std::string_view bodyKey(UsageTip tip) {
    switch (tip) {
        case UsageTip::watchVoice:
            return "usageTips.watchVoiceBody";
        case UsageTip::watchInput:
            return "usageTips.watchInputBody";
        case UsageTip::watchFace:
            return "usageTips.watchFaceBody";
        case UsageTip::watchBrowse:
            return "usageTips.watchBrowseBody";
        // Unlike the title, the body differs for each kind of widget tip, so these cases cannot be
        // merged.
        case UsageTip::widgetsIPhone:
            return "usageTips.widgetsBodyIPhone";
        case UsageTip::widgetsIPad:
            return "usageTips.widgetsBodyIPad";
        case UsageTip::widgetsMac:
            return "usageTips.widgetsBodyMac";
    }
    return {};
}

std::string title(UsageTip tip, l10n::AppLocale locale) {
    namespace texts = l10n::AppShell::UsageTips;
    switch (tip) {
        case UsageTip::watchVoice:
            return texts::watchVoiceTitle(locale);
        case UsageTip::watchInput:
            return texts::watchInputTitle(locale);
        case UsageTip::watchFace:
            return texts::watchFaceTitle(locale);
        case UsageTip::watchBrowse:
            return texts::watchBrowseTitle(locale);
        case UsageTip::widgetsIPhone:
        case UsageTip::widgetsIPad:
        case UsageTip::widgetsMac:
            return texts::widgetsTitle(locale);
    }
    return {};
}

std::string body(UsageTip tip, l10n::AppLocale locale) {
    namespace texts = l10n::AppShell::UsageTips;
    switch (tip) {
        case UsageTip::watchVoice:
            return texts::watchVoiceBody(locale);
        case UsageTip::watchInput:
            return texts::watchInputBody(locale);
        case UsageTip::watchFace:
            return texts::watchFaceBody(locale);
        case UsageTip::watchBrowse:
            return texts::watchBrowseBody(locale);
        case UsageTip::widgetsIPhone:
            return texts::widgetsBodyIPhone(locale);
        case UsageTip::widgetsIPad:
            return texts::widgetsBodyIPad(locale);
        case UsageTip::widgetsMac:
            return texts::widgetsBodyMac(locale);
    }
    return {};
}

const std::vector<UsageTip>& tips(UsageTipsDevice device) {
    // The lists are built on the first call and kept until the program ends, so the returned
    // reference stays valid and later calls allocate nothing.
    static const std::vector<UsageTip> phone{UsageTip::watchVoice, UsageTip::watchInput,
                                             UsageTip::watchFace, UsageTip::watchBrowse,
                                             UsageTip::widgetsIPhone};
    static const std::vector<UsageTip> tablet{UsageTip::widgetsIPad};
    static const std::vector<UsageTip> desktop{UsageTip::widgetsMac};
    switch (device) {
        case UsageTipsDevice::iPhone:
            return phone;
        case UsageTipsDevice::iPad:
            return tablet;
        case UsageTipsDevice::mac:
            return desktop;
    }
    // A device value outside the three cases gets the desktop list, so the result is not empty
    // even then.
    return desktop;
}

std::string illustrationFileName(UsageTip tip, l10n::AppLocale locale) {
    // The pseudo-locale `enXA` shares the English pictures and needs no files of its own. For
    // `watchVoice` both locales give "usage-tips-watch-voice-en.png".
    const l10n::AppLocale tagged = locale == l10n::AppLocale::enXA ? l10n::AppLocale::en : locale;
    return "usage-tips-" + std::string(domain::toRawValue(tip)) + "-" +
           std::string(domain::toRawValue(tagged)) + ".png";
}

}  // namespace quorla::ui::UsageTips
