// Time per title of parseDuePhrases in each locale, over a fixed corpus of titles: some with a
// due phrase, some with guarded look-alikes, some with none. Run a Release build:
//   DuePhrase_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseLogic.h"

namespace {

using quorla::domain::DuePhraseLocale;
using quorla::domain::DuePhraseToday;
using quorla::domain::DuePhraseLogic::parseDuePhrases;

struct LocaleCorpus {
    DuePhraseLocale locale;
    std::vector<std::string> titles;
};

// Wednesday 15 January 2025, 10:00.
constexpr DuePhraseToday kToday{.day = 15, .isoWeekday = 3, .month = 1, .year = 2025};
constexpr std::int64_t kNowMinutes = 600;

const std::vector<LocaleCorpus>& corpus() {
    static const std::vector<LocaleCorpus> corpus{
        {DuePhraseLocale::ja,
         {"明日15時に歯医者", "毎週月曜日の会議", "きょうまでにレポート提出",
          "午後3時半から打ち合わせ", "牛乳を買う", "3月5日(火) 9:30 面談"}},
        {DuePhraseLocale::en,
         {"pay rent tomorrow at 9am", "call mom on friday", "every monday standup",
          "dentist at 3:30 pm", "buy milk", "review the day after tomorrow"}},
        {DuePhraseLocale::zhHans,
         {"明天下午3点开会", "周五交报告", "每周一例会", "晚上8:15吃饭", "买牛奶", "后天出发"}},
        {DuePhraseLocale::hi,
         {"कल शाम 5 बजे मीटिंग", "सोमवार को रिपोर्ट", "आज दूध खरीदना", "हर सोमवार बैठक",
          "15/03 को भुगतान", "दोपहर 2:30 कॉल"}},
        {DuePhraseLocale::es,
         {"llamar a mamá mañana a las 5", "reunión el lunes", "pagar el alquiler pasado mañana",
          "cada lunes gimnasio", "comprar leche", "cita a las 10:30"}},
        {DuePhraseLocale::ar,
         {"اجتماع غدا الساعة 5 مساء", "تقرير يوم الاثنين", "شراء الحليب", "كل يوم اثنين رياضة",
          "موعد اليوم 10:30", "دفع الإيجار بعد غد"}},
        {DuePhraseLocale::it,
         {"chiamare domani alle 15", "riunione lunedì", "comprare il latte", "ogni lunedì palestra",
          "dentista dopodomani alle 9:30", "pagare oggi"}},
        {DuePhraseLocale::zhHant,
         {"明天下午三點開會", "每週三例會", "3月5日至7日出差", "月底交報告", "買牛奶",
          "下週一 10:30 面談"}},
        {DuePhraseLocale::fr,
         {"appeler maman demain à 15h", "réunion le 1er janvier", "chaque lundi sport",
          "acheter du lait", "rendez-vous le 15/03 à 9h30", "payer le loyer lundi"}},
        {DuePhraseLocale::ptBR,
         {"ligar para a mãe amanhã às 15h", "reunião na segunda-feira", "toda segunda academia",
          "comprar leite", "dentista dia 15/03", "pagar aluguel depois de amanhã"}},
        {DuePhraseLocale::id,
         {"rapat besok jam 9", "bayar tagihan hari senin", "setiap senin olahraga", "beli susu",
          "makan siang bersama", "kirim laporan tanggal 5 maret 2026"}},
        {DuePhraseLocale::de,
         {"Anruf morgen um 15 Uhr", "Bericht bis Freitag", "jeden Montag Sport", "Milch kaufen",
          "Zahnarzt am 15.3. um halb acht", "Meeting übermorgen 9:30"}},
        {DuePhraseLocale::vi,
         {"họp ngày mai lúc 9 giờ", "nộp báo cáo thứ hai", "mỗi thứ hai tập thể dục", "mua sữa",
          "khám răng ngày 5 tháng 3 lúc 15h30", "ăn trưa với bạn"}},
        {DuePhraseLocale::tr,
         {"toplantı yarın saat 3'te", "rapor cumaya kadar", "her pazartesi spor", "süt al",
          "dişçi 15 mart 2026'da bire on kala", "akşam 8'de yemek"}},
        {DuePhraseLocale::ko,
         {"회의 내일 오후 3시", "보고서 금요일까지", "매주 월요일 운동", "우유 사기",
          "치과 3월 15일 오후 3시 15분", "점심 정오에"}},
        {DuePhraseLocale::th,
         {"ประชุม พรุ่งนี้ บ่ายสองโมง", "ส่งรายงาน วันศุกร์", "ออกกำลังกาย ทุกวันจันทร์", "ซื้อนม",
          "หมอฟัน 15/3/2568 สองทุ่มครึ่ง", "กินข้าว เที่ยง"}},
    };
    return corpus;
}

// One title per iteration, cycling through the corpus, so the reported time is per title. The
// titles are parsed once before timing: the first parse compiles the locale's patterns.
void parseTitles(benchmark::State& state, const LocaleCorpus& locale) {
    for (const auto& title : locale.titles) {
        benchmark::DoNotOptimize(parseDuePhrases(
            {.locale = locale.locale, .nowMinutes = kNowMinutes, .text = title, .today = kToday}));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseDuePhrases({.locale = locale.locale,
                                                  .nowMinutes = kNowMinutes,
                                                  .text = locale.titles[next],
                                                  .today = kToday}));
        next = (next + 1) % locale.titles.size();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    for (const auto& locale : corpus()) {
        benchmark::RegisterBenchmark(
            ("parseDuePhrases/" + std::string(toRawValue(locale.locale))).c_str(), parseTitles,
            locale)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
