/*
 * Compares a fixed list of translations with the tables compiled into the app-shell catalog. Each
 * row names a locale, a key and the exact text, and its optional plural category decides whether
 * the simple or the plural tables are read. The texts are compared as stored, with their
 * placeholders still in braces, so neither plural selection by count nor filling of arguments
 * takes part. A changed translation therefore has to be changed both in the catalog and in its row
 * here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "L10n/Catalogs/AppShell/AppShellCatalogTables.h"

namespace quorla::l10n {
namespace {

// Every row of another locale that the catalog's texts were given with, copied from them.
struct GivenRow {
    // Picks the table to read, as each locale has its own. The rows cover the pseudo-locale too,
    // whose table is looked up in the same way.
    AppLocale locale;
    // The full dotted key, groups included, such as "taskList.menu.assigneeAdd". The same key may
    // stand in several rows, once for each locale and, if it is counted, once for each plural
    // form, so a key alone does not identify a row.
    std::string key;
    // Set for a form of a counted key and empty for a simple key. It must agree with the kind of
    // the key, because it alone chooses which tables are searched:
    // "taskDetail.reminderOneDayBeforeDue" is simple despite its wording, while
    // "taskDetail.reminderDaysBeforeDue" is counted and needs a category.
    std::optional<L10nPluralCategory> category;
    // The stored text, compared exactly, so spaces, quotation marks and kinds of parentheses
    // count. German "Entfernung wird gespeichert …" has a space before the ellipsis and Indonesian
    // "Menghapus…" has none. Placeholders keep their names in braces, as in "{name} zuweisen".
    std::string text;
};

// Walks the rows one by one and reads the catalog's tables directly, not through the accessors.
// That way a form can be checked by its category without finding a count that selects it, and a
// text with placeholders needs no arguments.
TEST(AppShellCatalogTest, HoldsEveryGivenTranslation) {
    using enum L10nPluralCategory;
    // Forms of one key may differ in more than the noun. Turkish everyMonthsLabel drops {every} in
    // its one form, Arabic attachmentCountLabel drops {count} for one and two, and Spanish many
    // adds "de". Forms may also be equal, as in the three ptBR rows of taskList.selection.count.
    // Near-twin keys are not interchangeable: Spanish has "Días" for reminderDaysUnit but "días"
    // for recurrenceDaysUnit. Long texts are split into adjacent literals that the compiler joins
    // with nothing between them, so the space that ends a piece, as after "thông", is part of the
    // text. The date placeholder is localized in some locales, such as "AAAA-MM-GG" in Italian,
    // while "HH:mm" is the same in each row that has it.
    const std::vector<GivenRow> rows = {
        {AppLocale::ja, "taskList.dueDateLabel", std::nullopt, "{date} {weekday}"},
        {AppLocale::zhHant, "taskList.dueDateLabel", std::nullopt, "{date}（{weekday}）"},
        {AppLocale::ja, "taskList.completeTaskAccessibilityLabel", std::nullopt,
         "「{task}」を完了にする"},
        {AppLocale::th, "taskList.quickDueAppliedAccessibilityLabel", std::nullopt,
         "ตั้งวันครบกำหนดเป็น {when} แล้ว แตะเพื่อล้าง"},
        {AppLocale::hi, "taskList.subtaskProgressLabel", one, "उपकार्य {total} में से {done} पूरा"},
        {AppLocale::hi, "taskList.subtaskProgressLabel", other, "उपकार्य {total} में से {done} पूरे"},
        {AppLocale::ko, "taskList.subtaskProgressLabel", other,
         "하위 할 일 {total}개 중 {done}개 완료"},
        {AppLocale::ar, "taskList.attachmentCountLabel", zero, "{count} مرفق"},
        {AppLocale::ar, "taskList.attachmentCountLabel", one, "مرفق واحد"},
        {AppLocale::ar, "taskList.attachmentCountLabel", two, "مرفقان"},
        {AppLocale::ar, "taskList.attachmentCountLabel", few, "{count} مرفقات"},
        {AppLocale::ar, "taskList.attachmentCountLabel", many, "{count} مرفقًا"},
        {AppLocale::ar, "taskList.attachmentCountLabel", other, "{count} مرفق"},
        {AppLocale::es, "taskList.attachmentCountLabel", one, "{count} archivo adjunto"},
        {AppLocale::es, "taskList.attachmentCountLabel", many, "{count} de archivos adjuntos"},
        {AppLocale::es, "taskList.attachmentCountLabel", other, "{count} archivos adjuntos"},
        {AppLocale::ja, "taskList.menu.assigneeAdd", std::nullopt, "{name}を担当にする"},
        {AppLocale::de, "taskList.menu.assigneeAdd", std::nullopt, "{name} zuweisen"},
        {AppLocale::vi, "taskList.recurrence.everyMonthsLabel", one,
         "Ngày {day} mỗi {every} tháng {time}"},
        {AppLocale::vi, "taskList.recurrence.everyMonthsLabel", other,
         "Ngày {day} mỗi {every} tháng {time}"},
        {AppLocale::tr, "taskList.recurrence.everyMonthsLabel", one, "Her ayın {day}. günü {time}"},
        {AppLocale::tr, "taskList.recurrence.everyMonthsLabel", other,
         "{every} ayda bir, ayın {day}. günü {time}"},
        {AppLocale::hi, "taskList.recurrence.everyMonthsLabel", one,
         "हर {every} महीने {day} तारीख {time}"},
        {AppLocale::ar, "taskList.recurrence.afterCompletionDaysLabel", one,
         "بعد الإكمال بيوم واحد {time}"},
        {AppLocale::ar, "taskList.recurrence.afterCompletionDaysLabel", two,
         "بعد الإكمال بيومين {time}"},
        {AppLocale::es, "taskList.recurrence.everyWeeksLabel", many,
         "Cada {every} de semanas {weekdays} {time}"},
        {AppLocale::it, "taskList.recurrence.weeklyLabel", std::nullopt,
         "Ogni settimana, {weekdays} {time}"},
        {AppLocale::ptBR, "taskList.selection.count", one, "{count} em seleção"},
        {AppLocale::ptBR, "taskList.selection.count", many, "{count} em seleção"},
        {AppLocale::ptBR, "taskList.selection.count", other, "{count} em seleção"},
        {AppLocale::ja, "taskDetail.createdByLabel", std::nullopt, "{name}が作成"},
        {AppLocale::it, "taskDetail.createdByLabel", std::nullopt, "Autore: {name}"},
        {AppLocale::vi, "taskDetail.createdByLabel", std::nullopt, "Người tạo: {name}"},
        {AppLocale::ptBR, "taskDetail.titleRevertedMessage", std::nullopt,
         "O título anterior foi mantido. Use de 1 a 200 caracteres."},
        {AppLocale::vi, "taskDetail.titleRevertedMessage", std::nullopt,
         "Tiêu đề cần có 1–200 ký tự. Quorla đã giữ lại tiêu đề cũ."},
        {AppLocale::ja, "taskDetail.autoSaveFailedMessage", std::nullopt,
         "変更を保存できませんでした。もう一度お試しください。（E05）"},
        {AppLocale::fr, "taskDetail.commentTextTooLongError", std::nullopt,
         "Un commentaire est limité à 1 000 caractères."},
        {AppLocale::de, "taskDetail.subtaskPlaceholder", std::nullopt, "Teilaufgabe hinzufügen"},
        {AppLocale::de, "taskDetail.subtaskAddLabel", std::nullopt, "Hinzufügen"},
        {AppLocale::fr, "taskDetail.commentAddLabel", std::nullopt, "Ajouter"},
        {AppLocale::fr, "taskDetail.addCommentLabel", std::nullopt, "Ajouter un commentaire"},
        {AppLocale::de, "taskDetail.commentAddLabel", std::nullopt, "Kommentieren"},
        {AppLocale::de, "taskDetail.addCommentLabel", std::nullopt, "Kommentar schreiben"},
        {AppLocale::ja, "taskDetail.attachmentFileTooLargeMessage", std::nullopt,
         "ファイルが大きすぎます。{limit} までのファイルを選んでください。"},
        {AppLocale::th, "taskDetail.attachmentFileTooLargeMessage", std::nullopt,
         "ไฟล์นี้ใหญ่เกินไป เลือกไฟล์ขนาดไม่เกิน {limit}"},
        {AppLocale::ja, "taskDetail.attachmentUnsupportedFormatMessage", std::nullopt,
         "この形式のファイルは添付できません。画像（JPEG・PNG・HEIC など）か PDF "
         "を選んでください。"},
        {AppLocale::vi, "taskDetail.attachmentUnsupportedFormatMessage", std::nullopt,
         "Hãy chọn ảnh (JPEG, PNG, HEIC) hoặc tệp PDF để đính kèm."},
        {AppLocale::de, "taskDetail.attachmentUnsupportedFormatMessage", std::nullopt,
         "Wähle ein Bild (JPEG, PNG, HEIC) oder ein PDF. Dieser Dateityp wird nicht unterstützt."},
        {AppLocale::de, "taskDetail.attachmentPhotoLibraryLabel", std::nullopt,
         "Aus „Fotos“ wählen"},
        {AppLocale::de, "taskDetail.attachmentFilesLabel", std::nullopt, "Aus „Dateien“ wählen"},
        {AppLocale::de, "taskDetail.attachmentDeletingLabel", std::nullopt,
         "Entfernung wird gespeichert …"},
        {AppLocale::id, "taskDetail.attachmentDeletingLabel", std::nullopt, "Menghapus…"},
        {AppLocale::ar, "taskDetail.recurrenceDueAfterDaysLabel", zero, "بعد {days} يوم"},
        {AppLocale::ar, "taskDetail.recurrenceDueAfterDaysLabel", one, "بعد يوم واحد"},
        {AppLocale::ar, "taskDetail.recurrenceDueAfterDaysLabel", two, "بعد يومين"},
        {AppLocale::ar, "taskDetail.recurrenceDueAfterDaysLabel", few, "بعد {days} أيام"},
        {AppLocale::ar, "taskDetail.recurrenceDueAfterDaysLabel", many, "بعد {days} يومًا"},
        {AppLocale::ar, "taskDetail.recurrenceDueAfterDaysLabel", other, "بعد {days} يوم"},
        {AppLocale::ar, "taskDetail.recurrenceDueReminderCount", one, "تذكير واحد"},
        {AppLocale::ar, "taskDetail.recurrenceDueReminderCount", two, "تذكيران"},
        {AppLocale::es, "taskDetail.reminderDaysBeforeDue", one, "{days} día antes"},
        {AppLocale::es, "taskDetail.reminderDaysBeforeDue", many, "{days} de días antes"},
        {AppLocale::es, "taskDetail.reminderDaysBeforeDue", other, "{days} días antes"},
        {AppLocale::es, "taskDetail.recurrenceDueAfterDaysLabel", many, "{days} de días después"},
        {AppLocale::fr, "taskDetail.reminderHoursBeforeDue", many,
         "{hours} d’heures avant l’échéance"},
        {AppLocale::ja, "taskDetail.recurrenceDueAfterDaysLabel", other, "{days}日後"},
        {AppLocale::tr, "taskDetail.recurrenceDueAfterDaysLabel", one, "{days} gün sonra"},
        {AppLocale::tr, "taskDetail.recurrenceDueAfterDaysLabel", other, "{days} gün sonra"},
        {AppLocale::hi, "taskDetail.reminderHoursBeforeDue", one, "{hours} घंटा पहले"},
        {AppLocale::hi, "taskDetail.reminderHoursBeforeDue", other, "{hours} घंटे पहले"},
        {AppLocale::ar, "taskDetail.reminderOneDayBeforeDue", std::nullopt, "قبل الموعد بيوم"},
        {AppLocale::ar, "taskDetail.reminderDaysBeforeDue", one, "قبل الموعد بـ {days} يوم"},
        {AppLocale::zhHans, "taskDetail.dueTimeZonePlaceholder", std::nullopt,
         "例如 Asia/Shanghai"},
        {AppLocale::hi, "taskDetail.dueTimeZonePlaceholder", std::nullopt, "उदाहरण: Asia/Kolkata"},
        {AppLocale::es, "taskDetail.dueTimeZonePlaceholder", std::nullopt,
         "Por ejemplo, Europe/Madrid"},
        {AppLocale::ar, "taskDetail.dueTimeZonePlaceholder", std::nullopt, "مثال: Asia/Riyadh"},
        {AppLocale::it, "taskDetail.dueTimeZonePlaceholder", std::nullopt,
         "Ad esempio, Europe/Rome"},
        {AppLocale::id, "taskDetail.dueTimeZonePlaceholder", std::nullopt, "Contoh: Asia/Jakarta"},
        {AppLocale::vi, "taskDetail.recurrenceDueExplanation", std::nullopt,
         "Mỗi khi việc lặp lại, giờ đến hạn và lời nhắc được tính từ ngày đó. Quorla sẽ gửi thông "
         "báo từ lần lặp tiếp theo."},
        {AppLocale::es, "taskDetail.reminderDaysUnit", std::nullopt, "Días"},
        {AppLocale::es, "taskDetail.recurrenceDaysUnit", std::nullopt, "días"},
        {AppLocale::de, "taskDetail.reminderDaysUnit", std::nullopt, "Tage"},
        {AppLocale::de, "taskDetail.recurrenceDaysUnit", std::nullopt, "Tage"},
        {AppLocale::ar, "taskDetail.recurrencePreviewTitle", std::nullopt, "المرات الخمس القادمة"},
        {AppLocale::ja, "taskDetail.dueDatePlaceholder", std::nullopt, "YYYY-MM-DD"},
        {AppLocale::ja, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::ja, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::zhHans, "taskDetail.dueDatePlaceholder", std::nullopt, "YYYY-MM-DD"},
        {AppLocale::zhHans, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::zhHans, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::hi, "taskDetail.dueDatePlaceholder", std::nullopt, "YYYY-MM-DD"},
        {AppLocale::hi, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::hi, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::es, "taskDetail.dueDatePlaceholder", std::nullopt, "AAAA-MM-DD"},
        {AppLocale::es, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::es, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::ar, "taskDetail.dueDatePlaceholder", std::nullopt, "YYYY-MM-DD"},
        {AppLocale::ar, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::ar, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::it, "taskDetail.dueDatePlaceholder", std::nullopt, "AAAA-MM-GG"},
        {AppLocale::it, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::it, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::zhHant, "taskDetail.dueDatePlaceholder", std::nullopt, "YYYY-MM-DD"},
        {AppLocale::zhHant, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::zhHant, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::fr, "taskDetail.dueDatePlaceholder", std::nullopt, "AAAA-MM-JJ"},
        {AppLocale::fr, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::fr, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::ptBR, "taskDetail.dueDatePlaceholder", std::nullopt, "AAAA-MM-DD"},
        {AppLocale::ptBR, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::ptBR, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::id, "taskDetail.dueDatePlaceholder", std::nullopt, "YYYY-MM-DD"},
        {AppLocale::id, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::id, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::de, "taskDetail.dueDatePlaceholder", std::nullopt, "YYYY-MM-DD"},
        {AppLocale::de, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::de, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::vi, "taskDetail.dueDatePlaceholder", std::nullopt, "YYYY-MM-DD"},
        {AppLocale::vi, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::vi, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::tr, "taskDetail.dueDatePlaceholder", std::nullopt, "YYYY-MM-DD"},
        {AppLocale::tr, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::tr, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::ko, "taskDetail.dueDatePlaceholder", std::nullopt, "YYYY-MM-DD"},
        {AppLocale::ko, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::ko, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::th, "taskDetail.dueDatePlaceholder", std::nullopt, "YYYY-MM-DD"},
        {AppLocale::th, "taskDetail.dueTimePlaceholder", std::nullopt, "HH:mm"},
        {AppLocale::th, "taskDetail.recurrencePreviewItem", std::nullopt, "{number}. {value}"},
        {AppLocale::zhHans, "taskDetail.reminderOneMinuteBeforeDue", std::nullopt, "提前 1 分钟"},
        {AppLocale::zhHans, "taskDetail.reminderMinutesBeforeDue", other, "{minutes} 分钟前"},
        {AppLocale::enXA, "taskDetail.attachmentFileTooLargeMessage", std::nullopt,
         "［ Ŧħîîš ƒîîŀéé îîš ŧöööö ŀååŕĝéé. Çħööööšéé åå ƒîîŀéé ûûþ ŧöö {limit}. ～～ ］"},
    };
    // A text that differs does not end the loop, since EXPECT_EQ lets the test go on, so one run
    // can report several differing rows.
    for (const auto& row : rows) {
        // The two comparisons below serve the whole list, so a failure's line number does not tell
        // which row it was. The trace adds the locale and key, for example "de
        // taskDetail.reminderDaysUnit". It does not name the plural category, so for a counted key
        // the texts in the failure message show which form differs.
        SCOPED_TRACE(std::string(domain::toRawValue(row.locale)) + " " + row.key);
        // Tests whether a category is set, not which one it is, so the zero form counts as set
        // like the others. A row for "taskList.attachmentCountLabel" with zero goes to the plural
        // tables, and one for "taskDetail.dueDatePlaceholder" with std::nullopt goes to the simple
        // tables.
        if (row.category) {
            // The locale map holds pointers to its tables, hence the dereference. Binding a
            // reference avoids copying a whole table for each row.
            const PluralTable& table = *app_shell_catalog::pluralLocaleMap().tables.at(row.locale);
            // Two steps: the key gives the set of forms, then the category gives one text. For ar,
            // "taskDetail.recurrenceDueAfterDaysLabel" and two, that is "بعد يومين". The category
            // is used as given, so a form is checked even where plural rules might choose it for
            // no count, such as one in Vietnamese.
            EXPECT_EQ(table.at(row.key).at(*row.category), row.text);
        } else {
            // Simple keys live in a separate map with one table per locale, reached in the same
            // way as the plural one.
            const SimpleTable& table = *app_shell_catalog::simpleLocaleMap().tables.at(row.locale);
            // A simple key leads straight to its text, with no forms in between. For the enXA row
            // this compares the pseudo-translation with its brackets and tildes, and with {limit}
            // left unaccented so that it can still be filled in.
            EXPECT_EQ(table.at(row.key), row.text);
        }
    }
}

}  // namespace
}  // namespace quorla::l10n
