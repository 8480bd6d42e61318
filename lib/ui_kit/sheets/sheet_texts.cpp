/*
 * Holds the wording of the sheets and dialogs in eight languages and looks it up by key. Each row
 * of the constant array pairs a key with its texts, and one table built from that array answers
 * the lookups made through the public function. That function just forwards the key, so the choice
 * of language lies with the table.
 */
#include "sheet_texts.h"

#include <i18n/text_table.h>

namespace ivra::kit::sheets {

namespace {

// Each row keeps the same order: English, Arabic, Spanish, French, Hindi, Traditional Chinese,
// Turkish, German; a text in the wrong place would appear under another language. "sure" carries
// {} where a name goes, while "sure_plain" has no gap and fits an item without a name.
constexpr i18n::TextRow kRows[] = {
    { u"options", { u"Options", u"خيارات", u"Opciones", u"Options", u"विकल्प", u"選項", u"Seçenekler", u"Optionen" } },
    { u"rename",
        { u"Rename", u"إعادة تسمية", u"Cambiar nombre", u"Renommer", u"नाम बदलें", u"重新命名", u"Yeniden adlandır",
            u"Umbenennen" } },
    { u"rename_s",
        { u"Give it a name you’ll recognise", u"اختر اسما تعرفه بسهولة", u"Ponle un nombre fácil de reconocer",
            u"Donne-lui un nom facile à retrouver", u"ऐसा नाम दें जो आसानी से पहचानें", u"取個好認的名字",
            u"Tanıyacağın bir ad ver", u"Gib ihm einen Namen, den du wiedererkennst" } },
    { u"delete", { u"Delete", u"حذف", u"Eliminar", u"Supprimer", u"हटाएं", u"刪除", u"Sil", u"Löschen" } },
    { u"delete_s",
        { u"Remove it from your library", u"إزالته من مكتبتك", u"Quitarlo de tu biblioteca",
            u"Le retirer de ta bibliothèque", u"लाइब्रेरी से हटाएं", u"從資料庫移除", u"Kitaplığından kaldır",
            u"Aus deiner Bibliothek entfernen" } },
    { u"new_name",
        { u"New name", u"الاسم الجديد", u"Nuevo nombre", u"Nouveau nom", u"नया नाम", u"新名稱", u"Yeni ad",
            u"Neuer Name" } },
    { u"save", { u"Save", u"حفظ", u"Guardar", u"Enregistrer", u"सेव करें", u"儲存", u"Kaydet", u"Speichern" } },
    { u"cancel", { u"Cancel", u"إلغاء", u"Cancelar", u"Annuler", u"रद्द करें", u"取消", u"İptal", u"Abbrechen" } },
    { u"sure",
        { u"Delete “{}”?", u"حذف «{}»؟", u"¿Eliminar «{}»?", u"Supprimer « {} » ?", u"“{}” हटाएं?", u"要刪除「{}」嗎？",
            u"“{}” silinsin mi?", u"„{}“ löschen?" } },
    { u"sure_plain",
        { u"Delete this?", u"حذف هذا العنصر؟", u"¿Eliminar esto?", u"Supprimer ceci ?", u"इसे हटाएं?", u"要刪除這個嗎？",
            u"Bu silinsin mi?", u"Das löschen?" } },
    { u"undo",
        { u"This can’t be undone.", u"لا يمكن التراجع عن الحذف.", u"No se puede deshacer.",
            u"Cette action est définitive.", u"इसे वापस नहीं लाया जा सकता।", u"刪除後無法復原。",
            u"Bu işlem geri alınamaz.", u"Das kann nicht rückgängig gemacht werden." } },
    { u"failed",
        { u"That didn’t work. Please try again.", u"ما زبطت، حاول مرة ثانية.", u"No funcionó. Inténtalo de nuevo.",
            u"Ça n’a pas marché. Réessaie.", u"यह नहीं हुआ। फिर से कोशिश करें।", u"沒有成功，請再試一次。",
            u"Olmadı. Lütfen tekrar dene.", u"Das hat nicht geklappt. Bitte versuch es noch einmal." } },
};

// kRows is constexpr, so it is ready before this table is built from it at start-up.
const i18n::TextTable kTexts(u"sheets", kRows);

} // namespace

QString _x(const QString &key)
{
    // Nothing but the key goes in, so the name for the {} in "sure" has to be filled in by the
    // caller.
    return kTexts.text(key);
}

} // namespace ivra::kit::sheets
