// Counted texts of Italian, Brazilian Portuguese and Turkish at counts that choose each form of
// the locale's rule: it has one (1), many (a multiple of a million) and other (0 too); pt-BR the
// same but 0 and 1 are one; tr one and other, which read alike. The photos-sent notice's one form
// names the first photo and holds no number, so a count text changes nothing there.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/Shared/SharedCatalog.h"
#include "L10n/testing/CountCases.h"

namespace quorla::l10n {
namespace {

using testing::CountCase;
using testing::expectCountCases;

struct ItPtTrCountedTexts {
    std::vector<CountCase> comments;
    std::vector<CountCase> assignedTitles;
    std::vector<CountCase> photosSent;
};

void expectItPtTrCountedTexts(const ItPtTrCountedTexts& texts) {
    expectCountCases(texts.comments,
                     [](AppLocale each, std::int64_t count, std::optional<std::string_view> text) {
                         return AppShell::TaskList::commentCountLabel(each, count, text);
                     });
    expectCountCases(texts.assignedTitles,
                     [](AppLocale each, std::int64_t count, std::optional<std::string_view> text) {
                         return Shared::Notification::TaskCreated::Multi::title(each, count, text);
                     });
    expectCountCases(texts.photosSent,
                     [](AppLocale each, std::int64_t count, std::optional<std::string_view> text) {
                         return AppShell::ShareExtraction::imagesSubmitted(each, count, text);
                     });
}

TEST(PluralsItalianPortugueseTurkishTest, ItalianTakesOneForOneManyForMillionsAndOtherForZero) {
    const AppLocale it = AppLocale::it;
    expectItPtTrCountedTexts({
        .comments = {{it, 1, std::nullopt, "1 commento"},
                     {it, 1000000, std::nullopt, "1000000 di commenti"},
                     {it, 0, std::nullopt, "0 commenti"},
                     {it, 11, std::nullopt, "11 commenti"}},
        .assignedTitles = {{it, 1, std::nullopt, "🙋 Ti è stata assegnata 1 attività"},
                           {it, 2000000, std::nullopt,
                            "🙋 Ti sono state assegnate 2000000 di attività"},
                           {it, 3, std::nullopt, "🙋 Ti sono state assegnate 3 attività"}},
        .photosSent = {{it, 1, "uno",
                        "È stata inviata solo la prima foto, per rientrare negli utilizzi rimasti "
                        "questo mese."},
                       {it, 1000000, std::nullopt,
                        "Sono state inviate solo le prime 1000000 di foto, per rientrare negli "
                        "utilizzi rimasti questo mese."},
                       {it, 4, std::nullopt,
                        "Sono state inviate solo le prime 4 foto, per rientrare negli utilizzi "
                        "rimasti questo mese."}},
    });
}

// The many form of the photos-sent notice is worded apart from the other form, not only by "de".
TEST(PluralsItalianPortugueseTurkishTest, PortugueseTakesOneForZeroAndOneAndManyForMillions) {
    const AppLocale ptBR = AppLocale::ptBR;
    expectItPtTrCountedTexts({
        .comments = {{ptBR, 0, std::nullopt, "0 comentário"},
                     {ptBR, 1, std::nullopt, "1 comentário"},
                     {ptBR, 1000000, std::nullopt, "1000000 de comentários"},
                     {ptBR, 2, std::nullopt, "2 comentários"}},
        .assignedTitles = {{ptBR, 1, std::nullopt, "🙋 1 tarefa foi atribuída a você"},
                           {ptBR, 3000000, std::nullopt,
                            "🙋 3000000 de tarefas foram atribuídas a você"},
                           {ptBR, 5, std::nullopt, "🙋 5 tarefas foram atribuídas a você"}},
        .photosSent = {{ptBR, 1, "uma",
                        "Só a primeira foto foi enviada, para caber nos usos restantes deste mês."},
                       {ptBR, 1000000, std::nullopt,
                        "O envio se limitou a 1000000 de fotos, na ordem em que você as escolheu, "
                        "para caber no limite deste mês."},
                       {ptBR, 3, std::nullopt,
                        "Só as primeiras 3 fotos foram enviadas, para caber nos usos restantes "
                        "deste mês."}},
    });
}

// A Turkish noun after a number stays singular, so one and other read alike where both hold the
// number.
TEST(PluralsItalianPortugueseTurkishTest, TurkishTakesOneForOneAndOtherElsewhere) {
    const AppLocale tr = AppLocale::tr;
    expectItPtTrCountedTexts({
        .comments = {{tr, 1, std::nullopt, "1 yorum"},
                     {tr, 0, std::nullopt, "0 yorum"},
                     {tr, 1000000, std::nullopt, "1000000 yorum"}},
        .assignedTitles = {{tr, 1, std::nullopt, "🙋 Size 1 görev atandı"},
                           {tr, 2, std::nullopt, "🙋 Size 2 görev atandı"}},
        .photosSent = {{tr, 1, "bir",
                        "Bu ayın kalan kullanım hakkına sığması için yalnızca ilk fotoğraf "
                        "gönderildi."},
                       {tr, 7, std::nullopt,
                        "Bu ayın kalan kullanım hakkına sığması için yalnızca ilk 7 fotoğraf "
                        "gönderildi."}},
    });
}

}  // namespace
}  // namespace quorla::l10n
