#include "thinking_texts.h"

namespace ivra::kit {

const IvraThinkingTexts &ivraThinkingSolving()
{
    static const IvraThinkingTexts texts = {
        {
            QString::fromUtf16(u"Analyzing your problem"),
            QString::fromUtf16(u"نحلل سؤالك"),
            QString::fromUtf16(u"Analizando tu problema"),
            QString::fromUtf16(u"Analyse de ton problème"),
            QString::fromUtf16(u"आपके सवाल का विश्लेषण"),
            QString::fromUtf16(u"正在分析你的題目"),
            QString::fromUtf16(u"Sorun analiz ediliyor"),
            QString::fromUtf16(u"Deine Aufgabe wird analysiert"),
        },
        {
            QString::fromUtf16(u"IvraAI is writing a clear, step-by-step solution."),
            QString::fromUtf16(u"IvraAI يكتب لك حلا واضحا خطوة بخطوة."),
            QString::fromUtf16(u"IvraAI está escribiendo una solución clara, paso a paso."),
            QString::fromUtf16(u"IvraAI rédige une solution claire, étape par étape."),
            QString::fromUtf16(u"IvraAI साफ़, स्टेप-बाय-स्टेप हल लिख रहा है।"),
            QString::fromUtf16(u"IvraAI 正在寫出清楚的逐步解答。"),
            QString::fromUtf16(u"IvraAI net, adım adım bir çözüm yazıyor."),
            QString::fromUtf16(u"IvraAI schreibt eine klare Lösung, Schritt für Schritt."),
        },
        {
            {
                QString::fromUtf16(u"Read the question"),
                QString::fromUtf16(u"قراءة السؤال"),
                QString::fromUtf16(u"Leer la pregunta"),
                QString::fromUtf16(u"Lire la question"),
                QString::fromUtf16(u"सवाल पढ़ना"),
                QString::fromUtf16(u"讀取題目"),
                QString::fromUtf16(u"Soruyu oku"),
                QString::fromUtf16(u"Aufgabe lesen"),
            },
            {
                QString::fromUtf16(u"Find the key facts and variables"),
                QString::fromUtf16(u"تحديد المعطيات والمتغيرات"),
                QString::fromUtf16(u"Encontrar datos y variables"),
                QString::fromUtf16(u"Trouver les données et variables"),
                QString::fromUtf16(u"मुख्य तथ्य और वेरिएबल ढूंढना"),
                QString::fromUtf16(u"找出關鍵條件與變數"),
                QString::fromUtf16(u"Önemli bilgileri ve değişkenleri bul"),
                QString::fromUtf16(u"Wichtige Fakten und Variablen finden"),
            },
            {
                QString::fromUtf16(u"Solve it step by step"),
                QString::fromUtf16(u"الحل خطوة بخطوة"),
                QString::fromUtf16(u"Resolver paso a paso"),
                QString::fromUtf16(u"Résoudre étape par étape"),
                QString::fromUtf16(u"स्टेप-बाय-स्टेप हल करना"),
                QString::fromUtf16(u"逐步解題"),
                QString::fromUtf16(u"Adım adım çöz"),
                QString::fromUtf16(u"Schritt für Schritt lösen"),
            },
            {
                QString::fromUtf16(u"Write a clear explanation"),
                QString::fromUtf16(u"كتابة شرح واضح"),
                QString::fromUtf16(u"Escribir una explicación clara"),
                QString::fromUtf16(u"Rédiger une explication claire"),
                QString::fromUtf16(u"साफ़ व्याख्या लिखना"),
                QString::fromUtf16(u"寫出清楚的講解"),
                QString::fromUtf16(u"Net bir açıklama yaz"),
                QString::fromUtf16(u"Klare Erklärung schreiben"),
            },
        },
    };
    return texts;
}

const IvraThinkingTexts &ivraThinkingSimilar()
{
    static const IvraThinkingTexts texts = {
        {
            QString::fromUtf16(u"Writing a similar problem"),
            QString::fromUtf16(u"نكتب لك سؤالا مشابها"),
            QString::fromUtf16(u"Creando un problema similar"),
            QString::fromUtf16(u"Création d’un problème similaire"),
            QString::fromUtf16(u"मिलता-जुलता सवाल बन रहा है"),
            QString::fromUtf16(u"正在出一題類似的題目"),
            QString::fromUtf16(u"Benzer bir soru yazılıyor"),
            QString::fromUtf16(u"Eine ähnliche Aufgabe wird geschrieben"),
        },
        {
            QString::fromUtf16(u"Same idea, new numbers — so you can check you’ve really got it."),
            QString::fromUtf16(u"نفس الفكرة بأرقام جديدة — عشان تتأكد إنك فهمتها."),
            QString::fromUtf16(u"La misma idea con otros datos, para comprobar que lo dominas."),
            QString::fromUtf16(u"Même idée, nouveaux chiffres — pour vérifier que tu as compris."),
            QString::fromUtf16(u"वही आइडिया, नए नंबर — ताकि आप जांच सकें कि आप समझ गए।"),
            QString::fromUtf16(u"同樣的觀念、不同的數字——確認你真的學會了。"),
            QString::fromUtf16(u"Aynı fikir, yeni sayılar; böylece gerçekten anladığını kontrol edebilirsin."),
            QString::fromUtf16(u"Gleiche Idee, neue Zahlen – so prüfst du, ob du es wirklich verstanden hast."),
        },
        {
            {
                QString::fromUtf16(u"Read the original problem"),
                QString::fromUtf16(u"قراءة السؤال الأصلي"),
                QString::fromUtf16(u"Leer el problema original"),
                QString::fromUtf16(u"Lire le problème d’origine"),
                QString::fromUtf16(u"मूल सवाल पढ़ना"),
                QString::fromUtf16(u"讀取原始題目"),
                QString::fromUtf16(u"Asıl soruyu oku"),
                QString::fromUtf16(u"Originalaufgabe lesen"),
            },
            {
                QString::fromUtf16(u"Change the numbers and context"),
                QString::fromUtf16(u"تغيير الأرقام والسياق"),
                QString::fromUtf16(u"Cambiar datos y contexto"),
                QString::fromUtf16(u"Changer les chiffres et le contexte"),
                QString::fromUtf16(u"नंबर और संदर्भ बदलना"),
                QString::fromUtf16(u"改變數字與情境"),
                QString::fromUtf16(u"Sayıları ve bağlamı değiştir"),
                QString::fromUtf16(u"Zahlen und Kontext ändern"),
            },
            {
                QString::fromUtf16(u"Check it can be solved"),
                QString::fromUtf16(u"التأكد إنه قابل للحل"),
                QString::fromUtf16(u"Comprobar que tiene solución"),
                QString::fromUtf16(u"Vérifier qu’il a une solution"),
                QString::fromUtf16(u"जांचना कि यह हल हो सकता है"),
                QString::fromUtf16(u"確認題目可解"),
                QString::fromUtf16(u"Çözülebildiğini kontrol et"),
                QString::fromUtf16(u"Prüfen, ob sie lösbar ist"),
            },
        },
    };
    return texts;
}

const IvraThinkingTexts &ivraThinkingFlashcards()
{
    static const IvraThinkingTexts texts = {
        {
            QString::fromUtf16(u"Making your flashcards"),
            QString::fromUtf16(u"نجهز بطاقاتك"),
            QString::fromUtf16(u"Creando tus tarjetas"),
            QString::fromUtf16(u"Création de tes flashcards"),
            QString::fromUtf16(u"आपके फ्लैशकार्ड बन रहे हैं"),
            QString::fromUtf16(u"正在製作你的閃卡"),
            QString::fromUtf16(u"Bilgi kartların hazırlanıyor"),
            QString::fromUtf16(u"Deine Karteikarten werden erstellt"),
        },
        {
            QString::fromUtf16(u"IvraAI is picking out what you need to remember."),
            QString::fromUtf16(u"IvraAI يختار لك أهم ما تحتاج تحفظه."),
            QString::fromUtf16(u"IvraAI está eligiendo lo que necesitas recordar."),
            QString::fromUtf16(u"IvraAI repère ce que tu dois retenir."),
            QString::fromUtf16(u"IvraAI चुन रहा है कि आपको क्या याद रखना है।"),
            QString::fromUtf16(u"IvraAI 正挑出你需要記住的內容。"),
            QString::fromUtf16(u"IvraAI hatırlaman gerekenleri seçiyor."),
            QString::fromUtf16(u"IvraAI wählt aus, was du dir merken musst."),
        },
        {
            {
                QString::fromUtf16(u"Read your material"),
                QString::fromUtf16(u"قراءة المادة"),
                QString::fromUtf16(u"Leer tu material"),
                QString::fromUtf16(u"Lire ton cours"),
                QString::fromUtf16(u"आपकी सामग्री पढ़ना"),
                QString::fromUtf16(u"讀取你的資料"),
                QString::fromUtf16(u"Materyalini oku"),
                QString::fromUtf16(u"Lernstoff lesen"),
            },
            {
                QString::fromUtf16(u"Find key terms and ideas"),
                QString::fromUtf16(u"تحديد المصطلحات والأفكار"),
                QString::fromUtf16(u"Encontrar términos e ideas clave"),
                QString::fromUtf16(u"Trouver les notions clés"),
                QString::fromUtf16(u"मुख्य शब्द और बातें ढूंढना"),
                QString::fromUtf16(u"找出關鍵詞與觀念"),
                QString::fromUtf16(u"Temel terimleri ve fikirleri bul"),
                QString::fromUtf16(u"Schlüsselbegriffe und Ideen finden"),
            },
            {
                QString::fromUtf16(u"Write the cards"),
                QString::fromUtf16(u"كتابة البطاقات"),
                QString::fromUtf16(u"Escribir las tarjetas"),
                QString::fromUtf16(u"Écrire les cartes"),
                QString::fromUtf16(u"कार्ड लिखना"),
                QString::fromUtf16(u"寫出閃卡"),
                QString::fromUtf16(u"Kartları yaz"),
                QString::fromUtf16(u"Karten schreiben"),
            },
        },
    };
    return texts;
}

const IvraThinkingTexts &ivraThinkingQuiz()
{
    static const IvraThinkingTexts texts = {
        {
            QString::fromUtf16(u"Creating your quiz"),
            QString::fromUtf16(u"نجهز اختبارك"),
            QString::fromUtf16(u"Creando tu quiz"),
            QString::fromUtf16(u"Création de ton quiz"),
            QString::fromUtf16(u"आपका क्विज़ बन रहा है"),
            QString::fromUtf16(u"正在製作你的測驗"),
            QString::fromUtf16(u"Testin oluşturuluyor"),
            QString::fromUtf16(u"Dein Quiz wird erstellt"),
        },
        {
            QString::fromUtf16(u"IvraAI is turning your material into questions."),
            QString::fromUtf16(u"IvraAI يحول المادة إلى أسئلة."),
            QString::fromUtf16(u"IvraAI está convirtiendo tu material en preguntas."),
            QString::fromUtf16(u"IvraAI transforme ton cours en questions."),
            QString::fromUtf16(u"IvraAI आपकी सामग्री को सवालों में बदल रहा है।"),
            QString::fromUtf16(u"IvraAI 正把你的資料變成題目。"),
            QString::fromUtf16(u"IvraAI materyalini sorulara dönüştürüyor."),
            QString::fromUtf16(u"IvraAI macht aus deinem Lernstoff Fragen."),
        },
        {
            {
                QString::fromUtf16(u"Read your material"),
                QString::fromUtf16(u"قراءة المادة"),
                QString::fromUtf16(u"Leer tu material"),
                QString::fromUtf16(u"Lire ton cours"),
                QString::fromUtf16(u"आपकी सामग्री पढ़ना"),
                QString::fromUtf16(u"讀取你的資料"),
                QString::fromUtf16(u"Materyalini oku"),
                QString::fromUtf16(u"Lernstoff lesen"),
            },
            {
                QString::fromUtf16(u"Pick the key ideas"),
                QString::fromUtf16(u"اختيار أهم الأفكار"),
                QString::fromUtf16(u"Elegir las ideas clave"),
                QString::fromUtf16(u"Choisir les idées clés"),
                QString::fromUtf16(u"मुख्य बातें चुनना"),
                QString::fromUtf16(u"挑出重點"),
                QString::fromUtf16(u"Ana fikirleri seç"),
                QString::fromUtf16(u"Wichtigste Ideen auswählen"),
            },
            {
                QString::fromUtf16(u"Write the questions and answers"),
                QString::fromUtf16(u"كتابة الأسئلة والإجابات"),
                QString::fromUtf16(u"Escribir preguntas y respuestas"),
                QString::fromUtf16(u"Écrire questions et réponses"),
                QString::fromUtf16(u"सवाल और जवाब लिखना"),
                QString::fromUtf16(u"撰寫題目與答案"),
                QString::fromUtf16(u"Soruları ve cevapları yaz"),
                QString::fromUtf16(u"Fragen und Antworten schreiben"),
            },
            {
                QString::fromUtf16(u"Add explanations"),
                QString::fromUtf16(u"إضافة الشرح"),
                QString::fromUtf16(u"Añadir explicaciones"),
                QString::fromUtf16(u"Ajouter les explications"),
                QString::fromUtf16(u"व्याख्या जोड़ना"),
                QString::fromUtf16(u"加上解說"),
                QString::fromUtf16(u"Açıklamaları ekle"),
                QString::fromUtf16(u"Erklärungen hinzufügen"),
            },
        },
    };
    return texts;
}

const QStringList &ivraThinkingFootnote()
{
    static const QStringList footnote = {
        QString::fromUtf16(u"This usually takes less than a minute."),
        QString::fromUtf16(u"عادة ما ياخذ أقل من دقيقة."),
        QString::fromUtf16(u"Normalmente tarda menos de un minuto."),
        QString::fromUtf16(u"Cela prend en général moins d’une minute."),
        QString::fromUtf16(u"इसमें आमतौर पर एक मिनट से कम लगता है।"),
        QString::fromUtf16(u"通常不到一分鐘。"),
        QString::fromUtf16(u"Bu genellikle bir dakikadan kısa sürer."),
        QString::fromUtf16(u"Das dauert meist weniger als eine Minute."),
    };
    return footnote;
}

} // namespace ivra::kit
