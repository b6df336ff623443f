// The guards the due-phrase readers test on the text before or after a match, written as the
// readers write them; the grammars do not list them, so tests that hold every pattern to the
// engine take them from here.
#pragma once

#include <string>
#include <vector>

namespace quorla::domain {

// Each guard is tied to one side of a match. Those ending in $ are for the text before it and must
// touch its end; those starting with ^ are for the text after it and must touch its start. So
// \d{4}/$ finds "2026/" but not "26/". Many guards spell out their word edges as "no letter, mark
// or digit here": the uhr guard matches " uhr" but not " uhrwerk", because a letter follows. Marks
// are in that set so that a combining accent also counts as part of the word.
inline const std::vector<std::string>& duePhraseReaderGuardPatterns() {
    // A comma ends a pattern, not a line: neighbouring literals are joined, often in the middle of
    // a group or just before its question mark, so a lost comma would silently merge two guards
    // into one. The outermost parentheses of each raw literal are its delimiters and not part of
    // the pattern. Entries that look alike can still differ: of the two for après, both match
    // "après-", but only the one with \s* around the hyphen matches "après - ". The Portuguese
    // guards spell terca and sabado without accents, so as written they do not match the accented
    // forms.
    static const std::vector<std::string> patterns{
        R"(\d{4}/$)",
        R"(^\s*uhr(?![\p{L}\p{M}\p{N}]))",
        "[週毎]$",
        "[每上下这這本个個]$",
        R"(^\s*(?:(?:之前|以前|前)\s*)?的)",
        "[〇零一二兩三四五六七八九十]$",
        "(?:週|周|星期|禮拜)[一二三四五六]$",
        R"((?:每(?:逢|個)?|[上前](?:一?個)?|上上|這(?:個)?|本|隔(?:個)?)\s*$)",
        "[上下]個?$",
        R"((?:(?:每(?:逢|個)?|[上前](?:一?個)?|上上|這(?:個)?|本|隔(?:個)?)\s*)"
        R"((?:週|周|星期|禮拜)[一二三四五六日天]|每天|每日|每週|每月|昨天|前天|大前天|大後天))"
        R"([\s,、]*(?:的\s*)?(?:(?:上午|早上|早晨|清晨|凌晨|中午|下午|傍晚|晚上|夜間)\s*)?$)",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:il|un|del|al|dal|nel|sul|col|ogni|questo|quel))"
        R"((?:\s+(?:mio|tuo|suo|nostro|vostro|loro))?\s*$)",
        R"(^\s+(?:scors[oa]|passat[oa])(?![\p{L}\p{M}\p{N}]))",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:le|un|du|de|au|chaque|ce|notre|votre|leur)\s*$)",
        R"(\b(?:partir|compter)\s+de\s*$)",
        R"(apr[eè]s(?:\s*[-‐]\s*|\s+)$)",
        R"(^\s+(?:dernier|pass[eé]|pr[eé]c[eé]dent)(?![\p{L}\p{M}\p{N}]))",
        R"(apr[eè]s(?:[-‐]|\s+)$)",
        R"(\b(?:dix|vingt)(?:[-‐\s]+et)?[-‐\s]+$)",
        R"(^\s+(?:(?:de|par)\s+|d[’'](?=[\p{L}])))",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:chaque|le|les)\s+)"
        R"((?:lundi|mardi|mercredi|jeudi|vendredi|samedi|dimanche)s?|)"
        R"((?:lundi|mardi|mercredi|jeudi|vendredi|samedi|dimanche)\s+)"
        R"((?:dernier|pass[eé]|pr[eé]c[eé]dent))[\s,]*(?:(?:[aà]|vers)\s+)?$)",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:de|do|da|no|na|o|a|um|uma|meu|seu|nosso|este|esse)\s*$)",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:cada|tod[oa]s?|ultim[oa]|passad[oa])(?:\s+[oa]s?)?|)"
        R"([oa]s|pel[oa]s)\s*$)",
        R"(^\s+(?:passad[oa]s?|anterior|retrasad[oa]|via|dose|parcela|parte|serie|)"
        R"(colocad[oa]|feira)(?![\p{L}\p{M}\p{N}]))",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:(?:a\s+)?cada|tod[oa]s?(?:\s+[oa]s?)?|ultim[oa]|)"
        R"([oa]s|pel[oa]s)\s+(?:segunda|terca|quarta|quinta|sexta|sabado|domingo)s?)"
        R"((?:[- ]feiras?)?|(?:segunda|terca|quarta|quinta|sexta|sabado|domingo)s?)"
        R"((?:[- ]feiras?)?\s+(?:passad[oa]s?|anterior|retrasad[oa]))\s*,?\s*$)",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:por|durante|ha|em|leva|levam|demora|demoram|durou)\s*$)",

        // German.
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:am|im|vom|zum|beim|jeden|jedem|der|)"
        R"(den|dem|das|des|ein|einem|einen|eines|dieser|diesen|diesem|guten|)"
        R"(frühen|späten|nächsten|kommenden|folgenden|heutigen|gestrigen|)"
        R"(morgigen|gestern|vorgestern|jed(?:en|em)(?:\s+[\p{L}\p{M}]+))"
        R"(?|letzt(?:en|em|er)|vorig(?:en|em|er)|vergangen(?:en|em|er)|)"
        R"(alle)\s*$)",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:jed(?:en|em)(?:\s+[\p{L}\p{M}]+)?|)"
        R"(letzt(?:en|em|er)|vorig(?:en|em|er)|vergangen(?:en|em|er)|alle))"
        R"(\s*$)",
        R"(^\s+(?:letzter|voriger|vergangener)\s+woche(?![\p{L}\p{M}\p{N}]))",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:jed(?:en|em)(?:\s+[\p{L}\p{M}]+))"
        R"(?|letzt(?:en|em|er)|vorig(?:en|em|er)|vergangen(?:en|em|er)|)"
        R"(alle)\s+(?:montag|dienstag|mittwoch|donnerstag|freitag|samstag|)"
        R"(sonnabend|sonntag|morgen)|(?:montag|dienstag|mittwoch|donnerstag|)"
        R"(freitag|samstag|sonnabend|sonntag)(?:s|\s+(?:letzter|voriger|)"
        R"(vergangener)\s+woche)|(?:gestern|vorgestern)(?:\s+(?:morgen|)"
        R"(abend))?)\s*,?\s*(?:(?:morgens|am\s+morgen|früh|vormittags|am\s+vormittag|)"
        R"(mittags|am\s+mittag|nachmittags|am\s+nachmittag|abends|am\s+abend|)"
        R"(nachts|in\s+der\s+nacht|a\.\s?m\.?|am(?!\s+[\p{L}\p{M}\p{N}]))"
        R"(|p\.?\s?m\.?)\s+)?(?:(?:um|gegen|bis(?:\s+um)?)\s+)?$)",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:heute|morgen|übermorgen|uebermorgen))"
        R"(\s+$)",
        // Indonesian.
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:setiap|tiap)\s+(?:hari\s+)?(?:senin|)"
        R"(selasa|rabu|kamis|jumat|sabtu|minggu)|(?:senin|selasa|rabu|kamis|)"
        R"(jumat|sabtu|minggu)\s+(?:(?:minggu|pekan|yang)\s+)?(?:lalu|kemarin|)"
        R"(silam|sebelumnya))[\s,]+(?:(?:pada|jam|pukul|setengah|\d{1,2}))"
        R"(\s+)*$)",
        R"(^\s+(?:(?:minggu|pekan|yang)\s+)?(?:lalu|kemarin|silam|sebelumnya))"
        R"((?![\p{L}\p{M}\p{N}]))",
        R"(^\s+(?:ini|ke|depan|pertama|kedua|ketiga|keempat|kelima)(?![\p{L}\p{M}\p{N}])"
        R"())",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:rp|versi|version|v|tanggal|tgl\.?))"
        R"(\s*$)",
        R"(\d\s*$)",
        // Vietnamese.
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:mỗi(?:\s+khi)?|mọi|các|cứ|(?:hằng|)"
        R"(hàng)\s+(?:ngày|tuần)|tuần\s+(?:trước|rồi|qua)|của|về)(?:\s+vào))"
        R"(?\s*$)",
        R"(^\s+(?:tuần\s+(?:trước|rồi|qua)|(?:hằng|hàng)\s+tuần|vừa\s+rồi|)"
        R"(trước(?!\s+(?:khi|lúc|\d))|đã\s+qua|của)(?![\p{L}\p{M}\p{N}]))",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:mỗi(?:\s+khi)?|mọi|các|cứ|(?:hằng|)"
        R"(hàng)\s+(?:ngày|tuần)|tuần\s+(?:trước|rồi|qua)|của|về)(?:\s+vào))"
        R"(?\s+(?:thứ\s+(?=hai|ba|tư|bốn|năm|sáu|bảy|[2-7])|chủ\s+(?=nhật))"
        R"()(?:hai|ba|tư|bốn|năm|sáu|bảy|nhật|[2-7])|(?:thứ\s+(?=hai|ba|)"
        R"(tư|bốn|năm|sáu|bảy|[2-7])|chủ\s+(?=nhật))(?:hai|ba|tư|bốn|năm|)"
        R"(sáu|bảy|nhật|[2-7])\s+(?:tuần\s+(?:trước|rồi|qua)|(?:hằng|hàng))"
        R"(\s+tuần|vừa\s+rồi|trước(?!\s+(?:khi|lúc|\d))|đã\s+qua|của)|(?:ngày\s+))"
        R"(?hôm\s+(?:qua|kia|trước)|(?:hằng|hàng)\s+(?:ngày|tuần|tháng))"
        R"(|mỗi\s+(?:ngày|sáng|trưa|chiều|tối|đêm|tuần|tháng))(?![\p{L}\p{M}\p{N}]))"
        R"(\s*,?(?:\s+(?:vào|lúc))?\s*$)",
        R"(^[\s,]+(?:(?:mỗi(?:\s+khi)?|mọi|các|cứ|(?:hằng|hàng)\s+(?:ngày|)"
        R"(tuần)|tuần\s+(?:trước|rồi|qua)|của|về)(?:\s+vào)?\s+(?:thứ\s+(?=hai|)"
        R"(ba|tư|bốn|năm|sáu|bảy|[2-7])|chủ\s+(?=nhật))(?:hai|ba|tư|bốn|)"
        R"(năm|sáu|bảy|nhật|[2-7])|(?:thứ\s+(?=hai|ba|tư|bốn|năm|sáu|bảy|)"
        R"([2-7])|chủ\s+(?=nhật))(?:hai|ba|tư|bốn|năm|sáu|bảy|nhật|[2-7]))"
        R"(\s+(?:tuần\s+(?:trước|rồi|qua)|(?:hằng|hàng)\s+tuần|vừa\s+rồi|)"
        R"(trước(?!\s+(?:khi|lúc|\d))|đã\s+qua|của)|(?:ngày\s+)?hôm\s+(?:qua|)"
        R"(kia|trước)|(?:hằng|hàng)\s+(?:ngày|tuần|tháng)|mỗi\s+(?:ngày|)"
        R"(sáng|trưa|chiều|tối|đêm|tuần|tháng))(?![\p{L}\p{M}\p{N}]))",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:thứ\s+(?=hai|ba|tư|bốn|năm|sáu|bảy|)"
        R"([2-7])|chủ\s+(?=nhật))(?:hai|ba|tư|bốn|năm|sáu|bảy|nhật|[2-7]))"
        R"(\s+tuần\s*$)",
        R"((?:^|[^\p{L}\p{M}\p{N}])\d{1,2}\s*(?:giờ\s+(?:(?:lẻ|linh|kém))"
        R"(\s+)?|h\s+)$)",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:trong|suốt|mất|sau|thêm|đủ)\s*$)",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:ngủ|chờ|đợi)\s*$)",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:ăn|bữa|buổi|cơm|nghỉ|ngủ|\d{1,2}(?:\s*giờ(?:\s+(?)"
        R"(:rưỡi|\d{1,2}(?:\s*phút)?))?)?)\s*$)",
        // Turkish.
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:her(?:\s+hafta)?|geçen(?:\s+hafta))"
        R"(?|geçtiğimiz|önceki|bir)\s+$)",
        R"(^\s+günleri(?![\p{L}\p{M}\p{N}]))",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:her(?:\s+hafta)?|geçen(?:\s+hafta))"
        R"(?|geçtiğimiz|önceki|bir)\s+(?:pazartesi|salı|çarşamba|perşembe|)"
        R"(cumartesi|cuma|pazar)(?:y?[ae](?:\s+(?:kadar|dek)(?![\p{L}\p{M}\p{N}]))"
        R"()?|[dt][ae]|\s+gün(?:üne(?:\s+(?:kadar|dek)(?![\p{L}\p{M}\p{N}]))"
        R"()?|ü|ünde)(?![\p{L}\p{M}\p{N}]))?|(?:pazartesi|salı|çarşamba|)"
        R"(perşembe|cumartesi|cuma|pazar)(?:leri|ları|\s+günleri)|(?:dün|)"
        R"(evvelsi\s+gün)(?:\s+(?:gece|akşam|sabah))?)[\s,]+(?:(?:öğleden\s+sonra|)"
        R"(öğleden\s+önce|sabah|öğlen|akşam|gece)\s+)?(?:saat\s+)?$)",
        R"(^\s+(?:kişi|insan|adet|tane|elma|armut|kitap|bilet|çocuk|öğrenci|)"
        R"(üye|sayfa|paket|kutu|ekmek|yumurta|saat|dakika|saniye|gün|hafta|)"
        R"(ay|yıl|kilo|kg|gram|litre)(?:[yn]?(?:[ıiuüae]|l[ae])|[dt][ae]n?))"
        R"(?(?![\p{L}\p{M}\p{N}]))",
        // Korean.
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:매\s*주(?:일)?|매일|매월(?:\s*(?:첫째|)"
        R"(둘째|셋째|넷째|다섯째))?|매|지난(?:\s*주)?|저번(?:\s*주)?)(?:\s*[월화수목금토)"
        R"(일]요일)?(?:까지[는도]?|부터[는도]?|쯤에?|경에?|중에?|에[는도]?|)"
        R"(은|는|도)?|[월화수목금토일]요일마다)(?:(?:\s|,)+(?:오전|오후|)"
        R"(아침|저녁|밤|새벽|낮))?(?:\s|,)*$)",
        R"((?:^|[^\p{L}\p{M}\p{N}])(?:매\s*주(?:일)?|매일|매월(?:\s*(?:첫째|)"
        R"(둘째|셋째|넷째|다섯째))?|매|지난(?:\s*주)?|저번(?:\s*주)?|다음\s*주|)"
        R"(이번\s*주)\s*$)",
        // Thai.
        R"((?:(?:ทุก(?:\s*ๆ|\s*วัน)?|แต่ละ(?:วัน)?|(?:ข่าว|แผน|เมนู|ตาราง|รายงาน|)"
        R"(การประชุม|นัดหมาย|เอกสาร|รายการ)\s*ของ|เมื่อ|ตั้งแต่|วัน(?:ที่)?)\s*|[a-z0-9_]))"
        R"($)",
        R"(^(?:[a-z_]|\s*(?:ที่แล้ว|ที่ผ่านมา|ก่อนหน้า|ก่อนนี้|ของ(?:เรา|คุณ|ฉัน|เขา|)"
        R"(ทีม)|เพ็ญ|ตก|หน้าใหม่|ธรรม|แท้)))",
        R"((?:ทุก(?:\s*ๆ)?\s*(?:วัน\s*)?(?:จันทร์|อังคาร|พุธ|พฤหัสบดี|พฤหัส|ศุกร์|)"
        R"(เสาร์|อาทิตย์)|ทุกวัน|เมื่อวาน|(?:จันทร์|อังคาร|พุธ|พฤหัสบดี|พฤหัส|ศุกร์|เสาร์|)"
        R"(อาทิตย์)\s*(?:ที่แล้ว|ที่ผ่านมา))\s*(?:(?:ตอนเวลา|ตอน|เวลา|ก่อน)\s*)?$)",
        R"((?:(?:ตี|บ่าย|ซื่อสัตย์)\s*|[0-9:.a-z_])$)",
        R"(^\s*(?:[0-9]|คน|ครั้ง|ชิ้น|ตัว|อัน|ใบ|กิโล|ชั่วโมง|นาที|ครึ่ง|โมง|ทุ่ม|ธรรม|)"
        R"(แท้|คืน|ชีวิต|เย็น|เท|งบ|ทุน))",
        R"((?:จันทร์|อังคาร|พุธ|พฤหัสบดี|พฤหัส|ศุกร์|เสาร์|อาทิตย์)\s*$)",
    };
    // A guard has to be run on the cut text before or after a match, since on a whole title the
    // anchors would test the title's own ends. The longer guards reach back over words between a
    // day and the match: before a time, "jeden montag um " matches the German one through jeden,
    // montag and the optional um, while "montag um " alone does not. Lookaheads carry exceptions
    // that are easy to lose in an edit: " trước" matches as a word after a match, but " trước 5"
    // does not, and thứ pairs with hai but not with nhật, which needs chủ.
    return patterns;
}

}  // namespace quorla::domain
