/*
 * Checks the workspace sharing catalog: texts with names and links filled in, the plural body of
 * the delete dialog, and rules that the texts spell out, such as the name length and the steps for
 * moving to the new app. Most tests go through the accessors. The feedback test reads the tables
 * by key instead, because the raw values it stands for are strings that have to match keys
 * exactly. The web address comes from the macro QUORLA_L10N_PUBLIC_WEB_URL, so the expected text
 * is put together from it.
 */
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalogTables.h"
#include "L10n/testing/CountCases.h"
#include "L10n/testing/GivenRows.h"

// Inside the catalog's namespace, so its groups need no prefix (and no using-directive meets
// another catalog's groups of the same name in a unity batch).
namespace quorla::l10n::WorkspaceSharing {
namespace {

using testing::localeName;

TEST(WorkspaceSharingCatalogTest, TheMemberCountChoosesTheFormOfTheDeleteBody) {
    // The two en forms differ in more than the noun: "one" speaks of the workspace’s 1 member,
    // "other" of all 0 members. With count 1 and countText "01" the "one" form stays and only the
    // digits change. ar's form for 2 says "both members" in words and shows no number, and es at
    // 1000000 takes "many", with "de" before the noun.
    const std::vector<testing::CountCase> cases = {
        {AppLocale::en, 1, std::nullopt,
         "All lists, tasks, comments, and attachments for the workspace’s 1 member will be "
         "deleted. This can’t be undone."},
        {AppLocale::en, 0, std::nullopt,
         "All lists, tasks, comments, and attachments for all 0 members will be deleted. This "
         "can’t be undone."},
        {AppLocale::en, 1, "01",
         "All lists, tasks, comments, and attachments for the workspace’s 01 member will be "
         "deleted. This can’t be undone."},
        {AppLocale::ar, 2, std::nullopt,
         "ستُحذف جميع القوائم والمهام والتعليقات والمرفقات لكلا العضوين. لا يمكن التراجع عن هذا "
         "الإجراء."},
        {AppLocale::es, 1000000, std::nullopt,
         "Se eliminarán todas las listas, tareas, comentarios y archivos adjuntos de los 1000000 "
         "de miembros. No se puede deshacer."},
    };
    testing::expectCountCases(
        cases, [](AppLocale locale, std::int64_t count, std::optional<std::string_view> countText) {
            return deleteSharedWorkspaceConfirmationBody(locale, count, countText);
        });
}

TEST(WorkspaceSharingCatalogTest, NamesAreInsertedAsGivenAndNeverExpandedAgain) {
    // Names are typed by people and may look like a placeholder. Here the name equals the very
    // placeholder it fills and must come out unchanged.
    EXPECT_EQ(removeMemberConfirmation(AppLocale::en, "{memberName}"),
              "Remove {memberName} from this workspace? Their assignments and comments will show "
              "as “Former member”.");
    // An empty name is not an error: the rest of the text stays, with its leading blank.
    EXPECT_EQ(currentMemberLabel(AppLocale::en, ""), " (you)");
    EXPECT_EQ(currentMemberLabel(AppLocale::ja, "Ann"), "Ann（自分）");
    // The address is the second argument and the workspace name the third. The name is "{url}", so
    // filling the name first and then searching the whole text for {url} would put the address
    // between the quotes as well. It must appear just once, on its own line.
    EXPECT_EQ(invitationShareText(AppLocale::en, "https://x.example/i?code=T", "{url}"),
              "You’re invited to “{url}” on Quorla. Open the link to join.\n"
              "https://x.example/i?code=T\n(This link works once and expires in 3 days.)");
    EXPECT_EQ(invitedBy(AppLocale::en, ""), "Invitation from ");
    // ja puts the name first, so an empty name leaves the text starting with "さん", where en ends
    // in a blank.
    EXPECT_EQ(invitedBy(AppLocale::ja, ""), "さんからの招待");
    EXPECT_EQ(deleteWorkspaceConfirmationTitle(AppLocale::fr, "Famille"),
              "Supprimer l’espace «\u00A0Famille\u00A0»\u00A0?");
    EXPECT_EQ(failed(AppLocale::en), "Something went wrong. Please try again. (E01)");
}

TEST(WorkspaceSharingCatalogTest, RulesAndCodesAreWrittenIntoTheTexts) {
    // The text points to two buttons by their labels in quotes. If a label is reworded, this text
    // has to follow, or it sends people to a button they can't find.
    const std::string exit = lastSharedWorkspaceDelete(AppLocale::en);
    EXPECT_NE(exit.find("“Create workspace”"), std::string::npos);
    EXPECT_NE(exit.find("“Start personal use”"), std::string::npos);
    // Japanese and Chinese set the code in full-width brackets, which are other characters than
    // the ASCII ones in en's "(E01)".
    for (const AppLocale locale : {AppLocale::ja, AppLocale::zhHans, AppLocale::zhHant}) {
        EXPECT_TRUE(failed(locale).ends_with("（E01）")) << localeName(locale);
    }
    // The range is the same, 1 to 50, but its sign differs by language: a wave dash in ja, a tilde
    // in ko, an en dash in the locales of the loop. es writes "1 a 50" in words, so it is checked
    // by its row further down and not here.
    EXPECT_NE(nameInvalid(AppLocale::ja).find("1〜50"), std::string::npos);
    EXPECT_NE(nameInvalid(AppLocale::ko).find("1~50"), std::string::npos);
    for (const AppLocale locale : {AppLocale::en, AppLocale::de, AppLocale::id, AppLocale::vi,
                                   AppLocale::tr, AppLocale::th, AppLocale::zhHant}) {
        EXPECT_NE(nameInvalid(locale).find("1–50"), std::string::npos) << localeName(locale);
    }
}

TEST(WorkspaceSharingCatalogTest, TheShareTextOfWaitingMembersHoldsItsStepsInEveryLocale) {
    for (const AppLocale locale : allCases) {
        SCOPED_TRACE(localeName(locale));
        const std::string text = pendingMembersShareText(locale, "Home");
        // Three line breaks make four lines, which keeps each step on a line of its own in every
        // locale, en-XA included.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
        // Chinese sets the full-width colon before the address, with no blank after it.
        const bool chinese = locale == AppLocale::zhHans || locale == AppLocale::zhHant;
        // The expected piece runs from the colon over the address to the number of the second
        // step. It therefore also fails if anything, even a full stop, follows the address on its
        // line, where it could be taken as part of the link.
        const std::string firstStepEnd =
            std::string(chinese ? "：" : ": ") + QUORLA_L10N_PUBLIC_WEB_URL + "\n2. ";
        // en-XA accents the address like every other letter of its en text.
        if (locale != AppLocale::enXA) {
            EXPECT_NE(text.find(firstStepEnd), std::string::npos);
        }
        // Arabic reads from right to left, so its arrow points left, towards the next step.
        const std::string_view arrow = locale == AppLocale::ar ? " ← " : " → ";
        // The two button names stay Japanese in every locale, since they are quoted as they
        // appear. en-XA passes too, because its rule accents only Latin letters and leaves the
        // kana, kanji and arrow alone.
        EXPECT_NE(text.find(std::string("「新しいアプリへ移行する」") + std::string(arrow) +
                            "「移行を始める」"),
                  std::string::npos);
    }
}

// The sharing feature names its outcomes by these raw values, and a screen shows the text of the
// key of the same name.
TEST(WorkspaceSharingCatalogTest, EveryFeedbackKeyIsAKeyOfTheCatalog) {
    // The list is written out by hand, so a new outcome is covered only once its raw value is
    // added here too.
    const std::vector<std::string_view> feedbackKeys = {
        "failed",
        "networkFailed",
        "nameInvalid",
        "linkRequired",
        "tokenInvalid",
        "rejected",
        "displayNameRequired",
        "displayNameTooLong",
        "profileSaveFailed",
        "profileConflict",
        "imageUploadFailed",
    };
    for (const AppLocale locale : allCases) {
        const SimpleTable& table = *workspace_sharing_catalog::simpleLocaleMap().tables.at(locale);
        for (const std::string_view key : feedbackKeys) {
            // ASSERT ends the test at the first missing key, before at(key) looks it up below. An
            // empty text is only recorded, and the loop goes on.
            ASSERT_TRUE(table.contains(key)) << localeName(locale) << " " << key;
            EXPECT_FALSE(table.at(key).empty());
        }
    }
}

TEST(WorkspaceSharingCatalogTest, HoldsEveryGivenTranslation) {
    using enum L10nPluralCategory;
    // Texts are given as stored, with {count} or {workspaceName} unfilled. A form may leave its
    // placeholder out: ar's "one" and "two" name the number in words, while es's "one" still shows
    // {count} in brackets. Word order is free as well, as invitedBy shows: ja and hi begin with
    // {name}, tr ends with it.
    const std::vector<testing::GivenRow> rows = {
        {AppLocale::ja, "deleteWorkspaceConfirmationTitle", std::nullopt,
         "ワークスペース「{workspaceName}」を削除しますか？"},
        {AppLocale::de, "deleteWorkspaceConfirmationTitle", std::nullopt,
         "Arbeitsbereich „{workspaceName}“ löschen?"},
        {AppLocale::ar, "deleteWorkspaceConfirmationTitle", std::nullopt,
         "هل تريد حذف مساحة العمل «{workspaceName}»؟"},
        {AppLocale::fr, "deleteWorkspaceConfirmationTitle", std::nullopt,
         "Supprimer l’espace « {workspaceName} » ?"},
        {AppLocale::tr, "leaveWorkspaceConfirmationTitle", std::nullopt,
         "“{workspaceName}” çalışma alanından ayrılsın mı?"},
        {AppLocale::ja, "removeMemberConfirmation", std::nullopt,
         "{memberName}"
         "さんをこのワークスペースから外しますか？担当していたタスクやコメントは「以前のメンバー」"
         "の表示になります。"},
        {AppLocale::ja, "currentMemberLabel", std::nullopt, "{memberName}（自分）"},
        {AppLocale::ko, "memberActionsLabel", std::nullopt, "{memberName}님 관리"},
        {AppLocale::es, "nameInvalid", std::nullopt,
         "Escribe un nombre para el espacio de trabajo de 1 a 50 caracteres."},
        {AppLocale::es, "deleteSharedWorkspaceConfirmationBody", one,
         "Se eliminarán todas las listas, tareas, comentarios y archivos adjuntos del único "
         "miembro ({count}). No se puede deshacer."},
        {AppLocale::es, "deleteSharedWorkspaceConfirmationBody", many,
         "Se eliminarán todas las listas, tareas, comentarios y archivos adjuntos de los {count} "
         "de miembros. No se puede deshacer."},
        {AppLocale::es, "deleteSharedWorkspaceConfirmationBody", other,
         "Se eliminarán todas las listas, tareas, comentarios y archivos adjuntos de los {count} "
         "miembros. No se puede deshacer."},
        {AppLocale::ar, "deleteSharedWorkspaceConfirmationBody", one,
         "ستُحذف جميع القوائم والمهام والتعليقات والمرفقات للعضو الوحيد. لا يمكن التراجع عن هذا "
         "الإجراء."},
        {AppLocale::ar, "deleteSharedWorkspaceConfirmationBody", two,
         "ستُحذف جميع القوائم والمهام والتعليقات والمرفقات لكلا العضوين. لا يمكن التراجع عن هذا "
         "الإجراء."},
        {AppLocale::de, "submitting", std::nullopt, "Wird gesendet …"},
        {AppLocale::ja, "invitedBy", std::nullopt, "{name}さんからの招待"},
        {AppLocale::tr, "invitedBy", std::nullopt, "Davet eden: {name}"},
        {AppLocale::hi, "invitedBy", std::nullopt, "{name} का आमंत्रण"},
        {AppLocale::ja, "invitationShareText", std::nullopt,
         "クオルラの「{workspaceName}」に招待します。リンクを開いて参加してください。\n{url}"
         "\n（このリンクは3日間・1回だけ使えます）"},
        {AppLocale::fr, "invitationShareText", std::nullopt,
         "Voici votre invitation à rejoindre l’espace « {workspaceName} » sur Quorla. Pour "
         "l’accepter, ouvrez ce lien.\n{url}\n(Lien à usage unique, valable 3 jours.)"},
        {AppLocale::de, "moreEmojiLabel", std::nullopt, "Andere …"},
        {AppLocale::ja, "moreEmojiLabel", std::nullopt, "その他…"},
        {AppLocale::ja, "imagePrivacy", std::nullopt,
         "プロフィール画像は、URL を知っている人なら誰でも見られます。"},
    };
    // Both tables are passed, because the rows mix simple texts with the plural forms of the
    // delete body.
    testing::expectGivenRows(workspace_sharing_catalog::simpleLocaleMap(),
                             &workspace_sharing_catalog::pluralLocaleMap(), rows);
}

}  // namespace
}  // namespace quorla::l10n::WorkspaceSharing
