/*
 * Shows a critical message about one path and tells whether the student wants fresh data or to
 * quit. The constructor picks the text for the problem, fills in the path and adds the buttons,
 * and choice() later compares the clicked button with the one for fresh data. That button exists
 * for a damaged file only, so the other problems can end in nothing but Quit.
 */
#include "storage_problem_box.h"

#include <core/bidi.h>
#include <i18n/text_table.h>

#include <QPushButton>

namespace ivra::app {

namespace {

// Each row has a key and eight texts in one fixed order: English, Arabic, Spanish, French, Hindi,
// Traditional Chinese, Turkish, German. Adjacent literals join into one text, so a lost comma
// merges two languages and shifts those after it. The three messages about a path contain {} once
// in each language, at whatever place the sentence needs; the Turkish "damaged" text starts with
// it. That row also promises that the damaged file is kept under a new name, which checkStorage
// carries out with moveAside, so wording and behaviour must change together.
constexpr i18n::TextRow kRows[] = {
    { u"title",
        { u"IvraAI can’t open your data", u"تعذّر على IvraAI فتح بياناتك", u"IvraAI no puede abrir tus datos",
            u"IvraAI ne peut pas ouvrir tes données", u"IvraAI आपका डेटा नहीं खोल पा रहा", u"IvraAI 無法開啟你的資料",
            u"IvraAI verilerini açamıyor", u"IvraAI kann deine Daten nicht öffnen" } },
    { u"damaged",
        { u"The file {} is damaged, so IvraAI can’t read your saved data. The file is left as it is. You can start "
          u"with fresh data (the damaged file is kept beside it under a new name) or quit.",
            u"الملف {} تالف، لذلك لا يستطيع IvraAI قراءة بياناتك المحفوظة. لم نغيّر الملف. يمكنك البدء ببيانات جديدة "
            u"(يُحفظ الملف التالف بجانبه باسم جديد) أو الخروج.",
            u"El archivo {} está dañado, así que IvraAI no puede leer tus datos guardados. El archivo se deja tal "
            u"cual. Puedes empezar con datos nuevos (el archivo dañado se guarda al lado con otro nombre) o salir.",
            u"Le fichier {} est endommagé : IvraAI ne peut pas lire tes données enregistrées. Le fichier reste tel "
            u"quel. Tu peux repartir avec des données neuves (le fichier endommagé est gardé à côté sous un autre "
            u"nom) ou quitter.",
            u"फ़ाइल {} खराब हो गई है, इसलिए IvraAI आपका सेव किया डेटा नहीं पढ़ पा रहा। फ़ाइल को जैसा है वैसा छोड़ा गया है। "
            u"आप नए डेटा से शुरू कर सकते हैं (खराब फ़ाइल नए नाम से उसी जगह रखी जाएगी) या बंद कर सकते हैं।",
            u"檔案 {} 已損壞，IvraAI "
            u"無法讀取你儲存的資料。這個檔案會維持原樣。你可以用全新的資料開始（損壞的檔案會改名保留在旁邊），"
            u"或是結束。",
            u"{} dosyası bozuk, bu yüzden IvraAI kayıtlı verilerini okuyamıyor. Dosyaya dokunulmadı. Yeni verilerle "
            u"başlayabilir (bozuk dosya yanında başka bir adla saklanır) ya da çıkabilirsin.",
            u"Die Datei {} ist beschädigt, deshalb kann IvraAI deine gespeicherten Daten nicht lesen. Die Datei "
            u"bleibt unverändert. Du kannst mit neuen Daten beginnen (die beschädigte Datei wird unter neuem Namen "
            u"daneben aufbewahrt) oder beenden." } },
    { u"read_only",
        { u"The file {} can’t be written to, so nothing you do would be saved. Make the file writable, then open "
          u"IvraAI again.",
            u"لا يمكن الكتابة في الملف {}، لذلك لن يُحفظ أي شيء تفعله. اجعل الملف قابلاً للكتابة ثم افتح IvraAI من جديد.",
            u"No se puede escribir en el archivo {}, así que no se guardaría nada de lo que hagas. Permite escribir "
            u"en el archivo y vuelve a abrir IvraAI.",
            u"Impossible d’écrire dans le fichier {} : rien de ce que tu fais ne serait enregistré. Rends le "
            u"fichier modifiable, puis rouvre IvraAI.",
            u"फ़ाइल {} में लिखा नहीं जा सकता, इसलिए आपका कुछ भी सेव नहीं होगा। फ़ाइल को लिखने योग्य बनाएं, फिर IvraAI "
            u"दोबारा खोलें।",
            u"無法寫入檔案 {}，你做的任何事都不會被儲存。請讓這個檔案可以寫入，然後重新開啟 IvraAI。",
            u"{} dosyasına yazılamıyor, bu yüzden yaptığın hiçbir şey kaydedilmez. Dosyayı yazılabilir yap, sonra "
            u"IvraAI’yi yeniden aç.",
            u"In die Datei {} kann nicht geschrieben werden, deshalb würde nichts gespeichert. Mach die Datei "
            u"beschreibbar und öffne IvraAI dann erneut." } },
    { u"folder",
        { u"IvraAI can’t create or write its data folder {}. Make sure the folder can be written to, then open "
          u"IvraAI again.",
            u"لا يستطيع IvraAI إنشاء مجلد بياناته {} أو الكتابة فيه. تأكد أن المجلد قابل للكتابة ثم افتح IvraAI من "
            u"جديد.",
            u"IvraAI no puede crear ni escribir en su carpeta de datos {}. Asegúrate de que se pueda escribir en la "
            u"carpeta y vuelve a abrir IvraAI.",
            u"IvraAI ne peut pas créer ni modifier son dossier de données {}. Vérifie que le dossier est "
            u"modifiable, puis rouvre IvraAI.",
            u"IvraAI अपना डेटा फ़ोल्डर {} न बना पा रहा है, न उसमें लिख पा रहा है। पक्का करें कि फ़ोल्डर में लिखा जा सके, "
            u"फिर IvraAI दोबारा खोलें।",
            u"IvraAI 無法建立或寫入它的資料夾 {}。請確認這個資料夾可以寫入，然後重新開啟 IvraAI。",
            u"IvraAI {} veri klasörünü oluşturamıyor ya da ona yazamıyor. Klasörün yazılabilir olduğundan emin ol, "
            u"sonra IvraAI’yi yeniden aç.",
            u"IvraAI kann seinen Datenordner {} nicht anlegen oder beschreiben. Sorg dafür, dass der Ordner "
            u"beschreibbar ist, und öffne IvraAI dann erneut." } },
    { u"start_fresh",
        { u"Start with fresh data", u"البدء ببيانات جديدة", u"Empezar con datos nuevos",
            u"Repartir avec des données neuves", u"नए डेटा से शुरू करें", u"用全新的資料開始", u"Yeni verilerle başla",
            u"Mit neuen Daten beginnen" } },
    { u"quit", { u"Quit", u"خروج", u"Salir", u"Quitter", u"बंद करें", u"結束", u"Çık", u"Beenden" } },
};

// Rows are found by key at run time, so renaming a key in kRows also means renaming it in
// messageKey or the constructor; the compiler does not notice a mismatch.
const i18n::TextTable kTexts(u"storage", kRows);

// Turns the problem into the key of its message row, for example ReadOnly into "read_only".
QString messageKey(StorageProblem problem)
{
    switch (problem) {
    case StorageProblem::Damaged:
        return QStringLiteral("damaged");
    case StorageProblem::ReadOnly:
        return QStringLiteral("read_only");
    case StorageProblem::FolderUnwritable:
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enumerators. Without a default label, compilers can warn when a new problem has no case.
        break;
    }
    return QStringLiteral("folder");
}

} // namespace

StorageProblemBox::StorageProblemBox(StorageProblem problem, const QString &path)
{
    setIcon(QMessageBox::Critical);
    setWindowTitle(kTexts.text(QStringLiteral("title")));
    // Isolated, so a path keeps its own direction inside Arabic text.
    setText(fillIsolated(kTexts.text(messageKey(problem)), u"{}", path));
    // Fresh data is offered only where moving the file aside can help. For a read-only file or an
    // unwritable folder the box has just the quit button.
    if (problem == StorageProblem::Damaged)
        m_startFresh = addButton(kTexts.text(QStringLiteral("start_fresh")), QMessageBox::AcceptRole);
    m_quit = addButton(kTexts.text(QStringLiteral("quit")), QMessageBox::RejectRole);
    // Makes Escape and the window's close button count as Quit, so dismissing the box never starts
    // with fresh data.
    setEscapeButton(m_quit);
    // Pressing Enter straight away quits too, which leaves the files untouched. The cast is there
    // because setDefaultButton takes a QPushButton.
    setDefaultButton(qobject_cast<QPushButton *>(m_quit));
}

// Has a meaning once the box has finished. The null test comes first because without it a box that
// has no fresh data button and was closed with no button clicked would compare null with null and
// answer StartFresh. A damaged file with the first button clicked gives StartFresh; every other
// outcome gives Quit.
StorageChoice StorageProblemBox::choice() const
{
    return m_startFresh && clickedButton() == m_startFresh ? StorageChoice::StartFresh : StorageChoice::Quit;
}

} // namespace ivra::app
