#include "sheet_texts.h"

#include <i18n/text_pick.h>

#include <core/log.h>

#include <QHash>

namespace ivra::kit::sheets {

namespace {

// Each row: the eight languages in the order en, ar, es, fr, hi, zh, tr, de.
const QHash<QString, QStringList> &table()
{
    static const QHash<QString, QStringList> texts = {
        { QStringLiteral("options"),
            { QString::fromUtf16(u"Options"), QString::fromUtf16(u"خيارات"), QString::fromUtf16(u"Opciones"),
                QString::fromUtf16(u"Options"), QString::fromUtf16(u"विकल्प"), QString::fromUtf16(u"選項"),
                QString::fromUtf16(u"Seçenekler"), QString::fromUtf16(u"Optionen") } },
        { QStringLiteral("rename"),
            { QString::fromUtf16(u"Rename"), QString::fromUtf16(u"إعادة تسمية"), QString::fromUtf16(u"Cambiar nombre"),
                QString::fromUtf16(u"Renommer"), QString::fromUtf16(u"नाम बदलें"), QString::fromUtf16(u"重新命名"),
                QString::fromUtf16(u"Yeniden adlandır"), QString::fromUtf16(u"Umbenennen") } },
        { QStringLiteral("rename_s"),
            { QString::fromUtf16(u"Give it a name you’ll recognise"), QString::fromUtf16(u"اختر اسما تعرفه بسهولة"),
                QString::fromUtf16(u"Ponle un nombre fácil de reconocer"),
                QString::fromUtf16(u"Donne-lui un nom facile à retrouver"),
                QString::fromUtf16(u"ऐसा नाम दें जो आसानी से पहचानें"), QString::fromUtf16(u"取個好認的名字"),
                QString::fromUtf16(u"Tanıyacağın bir ad ver"),
                QString::fromUtf16(u"Gib ihm einen Namen, den du wiedererkennst") } },
        { QStringLiteral("delete"),
            { QString::fromUtf16(u"Delete"), QString::fromUtf16(u"حذف"), QString::fromUtf16(u"Eliminar"),
                QString::fromUtf16(u"Supprimer"), QString::fromUtf16(u"हटाएं"), QString::fromUtf16(u"刪除"),
                QString::fromUtf16(u"Sil"), QString::fromUtf16(u"Löschen") } },
        { QStringLiteral("delete_s"),
            { QString::fromUtf16(u"Remove it from your library"), QString::fromUtf16(u"إزالته من مكتبتك"),
                QString::fromUtf16(u"Quitarlo de tu biblioteca"), QString::fromUtf16(u"Le retirer de ta bibliothèque"),
                QString::fromUtf16(u"लाइब्रेरी से हटाएं"), QString::fromUtf16(u"從資料庫移除"),
                QString::fromUtf16(u"Kitaplığından kaldır"), QString::fromUtf16(u"Aus deiner Bibliothek entfernen") } },
        { QStringLiteral("new_name"),
            { QString::fromUtf16(u"New name"), QString::fromUtf16(u"الاسم الجديد"), QString::fromUtf16(u"Nuevo nombre"),
                QString::fromUtf16(u"Nouveau nom"), QString::fromUtf16(u"नया नाम"), QString::fromUtf16(u"新名稱"),
                QString::fromUtf16(u"Yeni ad"), QString::fromUtf16(u"Neuer Name") } },
        { QStringLiteral("save"),
            { QString::fromUtf16(u"Save"), QString::fromUtf16(u"حفظ"), QString::fromUtf16(u"Guardar"),
                QString::fromUtf16(u"Enregistrer"), QString::fromUtf16(u"सेव करें"), QString::fromUtf16(u"儲存"),
                QString::fromUtf16(u"Kaydet"), QString::fromUtf16(u"Speichern") } },
        { QStringLiteral("cancel"),
            { QString::fromUtf16(u"Cancel"), QString::fromUtf16(u"إلغاء"), QString::fromUtf16(u"Cancelar"),
                QString::fromUtf16(u"Annuler"), QString::fromUtf16(u"रद्द करें"), QString::fromUtf16(u"取消"),
                QString::fromUtf16(u"İptal"), QString::fromUtf16(u"Abbrechen") } },
        { QStringLiteral("sure"),
            { QString::fromUtf16(u"Delete “{}”?"), QString::fromUtf16(u"حذف «{}»؟"),
                QString::fromUtf16(u"¿Eliminar «{}»?"), QString::fromUtf16(u"Supprimer « {} » ?"),
                QString::fromUtf16(u"“{}” हटाएं?"), QString::fromUtf16(u"要刪除「{}」嗎？"),
                QString::fromUtf16(u"“{}” silinsin mi?"), QString::fromUtf16(u"„{}“ löschen?") } },
        { QStringLiteral("sure_plain"),
            { QString::fromUtf16(u"Delete this?"), QString::fromUtf16(u"حذف هذا العنصر؟"),
                QString::fromUtf16(u"¿Eliminar esto?"), QString::fromUtf16(u"Supprimer ceci ?"),
                QString::fromUtf16(u"इसे हटाएं?"), QString::fromUtf16(u"要刪除這個嗎？"),
                QString::fromUtf16(u"Bu silinsin mi?"), QString::fromUtf16(u"Das löschen?") } },
        { QStringLiteral("undo"),
            { QString::fromUtf16(u"This can’t be undone."), QString::fromUtf16(u"لا يمكن التراجع عن الحذف."),
                QString::fromUtf16(u"No se puede deshacer."), QString::fromUtf16(u"Cette action est définitive."),
                QString::fromUtf16(u"इसे वापस नहीं लाया जा सकता।"), QString::fromUtf16(u"刪除後無法復原。"),
                QString::fromUtf16(u"Bu işlem geri alınamaz."),
                QString::fromUtf16(u"Das kann nicht rückgängig gemacht werden.") } },
        { QStringLiteral("failed"),
            { QString::fromUtf16(u"That didn’t work. Please try again."),
                QString::fromUtf16(u"ما زبطت، حاول مرة ثانية."),
                QString::fromUtf16(u"No funcionó. Inténtalo de nuevo."),
                QString::fromUtf16(u"Ça n’a pas marché. Réessaie."), QString::fromUtf16(u"यह नहीं हुआ। फिर से कोशिश करें।"),
                QString::fromUtf16(u"沒有成功，請再試一次。"), QString::fromUtf16(u"Olmadı. Lütfen tekrar dene."),
                QString::fromUtf16(u"Das hat nicht geklappt. Bitte versuch es noch einmal.") } },
    };
    return texts;
}

} // namespace

QString _x(const QString &key)
{
    const auto it = table().constFind(key);
    if (it == table().cend()) {
        // Every key is written in this folder, so a miss is a typo: show it rather than crash.
        log(QStringLiteral("sheets: no text for ") + key);
        return key;
    }
    return ivraPick(*it);
}

} // namespace ivra::kit::sheets
