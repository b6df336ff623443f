/*
 * Builds the fixed titles of each locale and writes parse results as one line of text. Each locale
 * starts from six hand-written everyday titles; withExtras then appends two look-alikes and two
 * titles that longTitle stretches to 200 scalars. The finished table is made on the first call of
 * duePhraseCorpus and shared by later callers. Lengths are counted in Unicode scalars, not bytes,
 * so a long title has the same length in every script. describeDuePhraseReadings is independent of
 * the table and works on whatever readings it is given.
 */
#include "Domain/testing/DuePhraseCorpus.h"

#include <string_view>

#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {
namespace {

constexpr std::size_t kLongTitleScalars = 200;

// A title of exactly 200 scalars: `filler` repeated, cut, then `ending`. With an empty ending it
// is the worst case while typing, a long title that holds no phrase.
std::string longTitle(std::string_view filler, std::string_view ending = {}) {
    std::u32string scalars;
    // The added space keeps the copies of the filler apart. It also means that each round of the
    // loop below adds at least one scalar, so the loop ends even for an empty filler.
    const std::u32string fillerScalars = toScalars(filler) + U' ';
    // The ending must have at most 200 scalars, since the unsigned subtraction would wrap round
    // otherwise. Both sides count scalars: the Japanese ending has 9 of them in 21 bytes, so the
    // room is 191, where a byte count would leave 179 and a title that is too short.
    const std::size_t room = kLongTitleScalars - scalarCount(ending);
    while (scalars.size() < room) {
        scalars += fillerScalars;
    }
    // The loop stops at or past the room, and this cuts the surplus. The English filler is 74
    // scalars and a space, so three copies make 225, cut to 200 without an ending, or to 183
    // before the 17 scalars of " by friday at 5pm". The cut may fall at any point of the filler,
    // even inside a word.
    scalars.resize(room);
    return fromScalars(scalars) + std::string(ending);
}

// The kinds of title every locale has beyond its everyday ones.
struct Extra {
    // Must hold no phrase, whole or cut at any point, because the first long title is made of it
    // alone.
    std::string_view filler;
    // In each locale one of the two look-alikes is a version number, such as 2.15.3, whose digits
    // and dots resemble a date; the other has a day or time word inside a longer one, as in
    // "tomorrowland". Which of the two comes first differs between locales.
    std::string_view lookAlike;
    std::string_view otherLookAlike;
    // Starts with a space in each locale, so that the phrase stands apart from the filler,
    // wherever that was cut.
    std::string_view longEnding;
};

DuePhraseLocaleCorpus withExtras(DuePhraseLocale locale, std::vector<std::string> titles,
                                 const Extra& extra) {
    // The views are copied into strings here, so the titles do not depend on the Extra, a
    // temporary in the calls below. The extras go last: after six everyday titles, the look-alikes
    // have indexes 6 and 7 and the long titles 8 and 9.
    titles.emplace_back(extra.lookAlike);
    titles.emplace_back(extra.otherLookAlike);
    titles.push_back(longTitle(extra.filler));
    titles.push_back(longTitle(extra.filler, extra.longEnding));
    return {locale, std::move(titles)};
}

}  // namespace

const std::vector<DuePhraseLocaleCorpus>& duePhraseCorpus() {
    using enum DuePhraseLocale;
    // Initialised once, even with concurrent first callers, and the reference stays valid
    // afterwards. generatedDuePhraseTexts picks its pieces by index from the words of these
    // titles, so adding, removing or splitting a word changes the texts that its fixed seed gives
    // for that locale.
    static const std::vector<DuePhraseLocaleCorpus> corpus{
        withExtras(ja,
                   {"明日15時に歯医者", "毎週月曜日の会議", "きょうまでにレポート提出",
                    "午後3時半から打ち合わせ", "牛乳を買う", "3月5日(火) 9:30 面談"},
                   {"新しい企画の資料をまとめて関係者に共有し意見を集める",
                    "バージョン2.15.3を公開", "日曜大工の道具を片付ける", " 明日15時に提出"}),
        withExtras(en,
                   {"pay rent tomorrow at 9am", "call mom on friday", "every monday standup",
                    "dentist at 3:30 pm", "buy milk", "review the day after tomorrow"},
                   {"gather the notes from the design review and share them with the whole team",
                    "tomorrowland tickets", "bump version 2.15.3", " by friday at 5pm"}),
        withExtras(
            zhHans,
            {"明天下午3点开会", "周五交报告", "每周一例会", "晚上8:15吃饭", "买牛奶", "后天出发"},
            {"整理设计评审的笔记并分享给整个团队成员", "周末计划表", "版本3.15发布",
             " 明天下午3点交"}),
        withExtras(hi,
                   {"कल शाम 5 बजे मीटिंग", "सोमवार को रिपोर्ट", "आज दूध खरीदना", "हर सोमवार बैठक",
                    "15/03 को भुगतान", "दोपहर 2:30 कॉल"},
                   {"डिज़ाइन समीक्षा के नोट्स इकट्ठा करके पूरी टीम के साथ साझा करना", "कलम खरीदना",
                    "संस्करण 2.15.3 जारी करना", " कल शाम 5 बजे"}),
        withExtras(
            es,
            {"llamar a mamá mañana a las 5", "reunión el lunes", "pagar el alquiler pasado mañana",
             "cada lunes gimnasio", "comprar leche", "cita a las 10:30"},
            {"reunir las notas de la revisión de diseño y compartirlas con todo el equipo",
             "cantar las mañanitas a la abuela", "publicar la versión 2.15.3",
             " el viernes a las 5"}),
        withExtras(ar,
                   {"اجتماع غدا الساعة 5 مساء", "تقرير يوم الاثنين", "شراء الحليب",
                    "كل يوم اثنين رياضة", "موعد اليوم 10:30", "دفع الإيجار بعد غد"},
                   {"جمع ملاحظات مراجعة التصميم ومشاركتها مع الفريق كله", "تحديث اليومية المحاسبية",
                    "نشر النسخة 2.15.3", " غدا الساعة 5 مساء"}),
        withExtras(it,
                   {"chiamare domani alle 15", "riunione lunedì", "comprare il latte",
                    "ogni lunedì palestra", "dentista dopodomani alle 9:30", "pagare oggi"},
                   {"raccogliere le note della revisione del progetto e condividerle con tutta la "
                    "squadra",
                    "riporre gli oggetti in cantina", "pubblicare la versione 2.15.3",
                    " venerdì alle 17"}),
        withExtras(zhHant,
                   {"明天下午三點開會", "每週三例會", "3月5日至7日出差", "月底交報告", "買牛奶",
                    "下週一 10:30 面談"},
                   {"整理設計評審的筆記並分享給整個團隊成員", "週末計畫表", "版本3.15發佈",
                    " 明天下午三點交"}),
        withExtras(fr,
                   {"appeler maman demain à 15h", "réunion le 1er janvier", "chaque lundi sport",
                    "acheter du lait", "rendez-vous le 15/03 à 9h30", "payer le loyer lundi"},
                   {"rassembler les notes de la revue de conception et les partager avec toute "
                    "l'équipe",
                    "randonnée à demainville", "publier la version 2.15.3", " vendredi à 17h"}),
        withExtras(
            ptBR,
            {"ligar para a mãe amanhã às 15h", "reunião na segunda-feira", "toda segunda academia",
             "comprar leite", "dentista dia 15/03", "pagar aluguel depois de amanhã"},
            {"reunir as notas da revisão do projeto e compartilhar com toda a equipe",
             "fotografar o amanhecer na praia", "publicar a versão 2.15.3", " sexta-feira às 17h"}),
        withExtras(id,
                   {"rapat besok jam 9", "bayar tagihan hari senin", "setiap senin olahraga",
                    "beli susu", "makan siang bersama", "kirim laporan tanggal 5 maret 2026"},
                   {"kumpulkan catatan tinjauan desain dan bagikan kepada seluruh anggota tim",
                    "baca koran harian", "rilis versi 2.15.3", " besok jam 9"}),
        withExtras(
            de,
            {"Anruf morgen um 15 Uhr", "Bericht bis Freitag", "jeden Montag Sport", "Milch kaufen",
             "Zahnarzt am 15.3. um halb acht", "Meeting übermorgen 9:30"},
            {"die Notizen aus der Entwurfsprüfung sammeln und mit dem ganzen Team teilen",
             "Morgenröte malen", "Version 2.15.3 veröffentlichen", " bis Freitag um 17 Uhr"}),
        withExtras(vi,
                   {"họp ngày mai lúc 9 giờ", "nộp báo cáo thứ hai", "mỗi thứ hai tập thể dục",
                    "mua sữa", "khám răng ngày 5 tháng 3 lúc 15h30", "ăn trưa với bạn"},
                   {"tổng hợp ghi chú đánh giá thiết kế và chia sẻ với cả nhóm",
                    "chụp ảnh mai vàng", "phát hành phiên bản 2.15.3", " ngày mai lúc 9 giờ"}),
        withExtras(tr,
                   {"toplantı yarın saat 3'te", "rapor cumaya kadar", "her pazartesi spor",
                    "süt al", "dişçi 15 mart 2026'da bire on kala", "akşam 8'de yemek"},
                   {"tasarım incelemesinin notlarını toplayıp bütün ekiple paylaşmak",
                    "yarıçap hesabını kontrol et", "sürüm 2.15.3 yayınla", " yarın saat 3'te"}),
        withExtras(ko,
                   {"회의 내일 오후 3시", "보고서 금요일까지", "매주 월요일 운동", "우유 사기",
                    "치과 3월 15일 오후 3시 15분", "점심 정오에"},
                   {"디자인 검토 메모를 모아서 팀 전체와 공유하기", "내일로 기차표 예매",
                    "버전 2.15.3 배포", " 내일 오후 3시"}),
        withExtras(th,
                   {"ประชุม พรุ่งนี้ บ่ายสองโมง", "ส่งรายงาน วันศุกร์", "ออกกำลังกาย ทุกวันจันทร์", "ซื้อนม",
                    "หมอฟัน 15/3/2568 สองทุ่มครึ่ง", "กินข้าว เที่ยง"},
                   {"รวบรวมบันทึกการทบทวนการออกแบบแล้วแบ่งปันให้ทั้งทีม", "ปล่อยเวอร์ชัน 2.15.3",
                    "ซื้อชามเย็นตาโฟ", " พรุ่งนี้ บ่ายสองโมง"}),
    };
    return corpus;
}

// Keeps the order of the vector and does not sort, so the caller must pass the best reading first.
// A reading dated 2025-01-16 at 09:00 with the ranges 0-5 and 8-12 gives "2025-01-16
// 09:00@0-5,8-12"; without a time, the @ follows the date directly.
std::string describeDuePhraseReadings(const std::vector<DuePhraseCandidate>& readings) {
    if (readings.empty()) {
        return "-";
    }
    std::string line;
    for (const auto& reading : readings) {
        if (!line.empty()) {
            line += " | ";
        }
        line += reading.date;
        if (reading.time) {
            line += " " + *reading.time;
        }
        // Reset for each reading, so that its first range gets the @ and the later ones a comma.
        char separator = '@';
        for (const auto& range : reading.ranges) {
            line += separator + std::to_string(range.start) + "-" + std::to_string(range.end);
            separator = ',';
        }
    }
    return line;
}

}  // namespace quorla::domain
