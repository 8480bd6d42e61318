/*
 * Guards the translation table against lost, stray and altered texts. One test gives
 * parseTranslationTable a small handwritten table to pin its rules for rows and escapes. The
 * others read kTranslationsMap(), which leads from a key to its texts by language code. The key
 * sets below say which languages a key must have, the screen list pins English texts, and the last
 * rules compare each translation with its English text. Adding or removing a key in the table
 * means changing the expectations here as well.
 */
#include <i18n/translations.h>

#include <core/log.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringView>

#include <gtest/gtest.h>

#include <array>

using ivra::i18n::kTranslationsMap;
using ivra::i18n::parseTranslationTable;

namespace {

// The order matters twice: the languages found for a key are compared as a list in this order, and
// the columns of the sample rows further down follow it.
const QStringList kLanguages = { "en", "ar", "es", "fr", "hi", "zh_Hant", "tr", "de" };

QSet<QString> keySet(std::initializer_list<const char *> keys)
{
    // A key written twice in a list collapses into one entry without notice.
    QSet<QString> out;
    for (const char *k : keys)
        out.insert(QString::fromLatin1(k));
    return out;
}

// Shown in English in every language.
const QSet<QString> kEnglishOnly = keySet({ "0ogrlx4r", "14k9nnav", "1f2jmleh", "21axz79x", "26c45zde", "29m6lplp",
    "2m100qjt", "30u6w1qc", "346ojic8", "3tgrkm6q", "3wykedvb", "4dz919k3", "6e3yhitv", "77z7gpkj", "7es5tfdn",
    "7rbrvv3j", "7uu1zypa", "8oqz8e1j", "9unm177e", "a56hul66", "ai1gtcvf", "b2zs52xn", "bmyu21k0", "bx889aqa",
    "d9k91evs", "darnknqm", "ddmevahg", "dfqhq9qi", "eyeaffqh", "fglckk7d", "fop0fo42", "ftxrln4t", "fxhiwrar",
    "g1ktok5a", "g6f9x39w", "hwwpoqpo", "ih9mtdg6", "ihpmvrs2", "k7ar5bbq", "kg3aopsv", "kindyzci", "kiq55cem",
    "kk9rauyg", "kn21bebg", "kzw9ijdi", "lp4uif9i", "ltkn6i3r", "lvtnm1q9", "mkbr3sg4", "mzm5l3q9", "n8y6q9ud",
    "nboe00zs", "ndsl7eok", "nrt42e57", "ns3libf9", "nt4q1fkp", "nv4wg2b2", "nz5rg6pw", "p18ddt0q", "p1kuvxde",
    "pdkjrhll", "pmfh7dqe", "prjrali9", "q2ct5wyj", "r0jd3wbh", "rnvc0c8j", "sbuv3347", "soz8qd7w", "t06ejk1o",
    "tpugp63q", "u1dzqwss", "ueo0jg37", "v2hg55gy", "v4iiiemx", "w5ww1j0h", "w8z1rd0f", "we43ar9v", "ww0irg3i",
    "y0cw4qho", "y2a3zn1t", "y2h9godu", "y4bp3u3v", "ye46w46g" });

// This set is looked at before kEnglishOnly, so a key entered in both would be expected in Arabic
// as well. A key in neither must have all six of en, ar, es, fr, hi and zh_Hant.
const QSet<QString> kEnglishAndArabicOnly = keySet({ "2dgpo334", "6fjcj6qn", "89f0b03i", "9ft5v9ok", "abga4lvu",
    "dd4xsa0d", "eiw4jwbv", "fmzwbsot", "qnklt3h7", "rhs56arf", "su4voj0y", "xmcdxv91" });

// The account, language, photo-tip, time-saver and feedback components also speak Turkish and German.
const QSet<QString> kWithTurkishAndGerman = keySet({ "13wcoda2", "25mu8wze", "4wkd3521", "qrhf1l7l", "huq8wxnd",
    "swfbhhux", "o07njsof", "odbt5sx9", "vcu651jt", "1p0t10my", "3fsh7g3f", "585jl40a", "7ljothqy", "8mz1l1gk",
    "bsn4sxt9", "bx7lq8q8", "h6xvu96w", "j5zgqeb6", "jux8cd3b", "ka591qwx", "kjzcvgv5", "kwfwv456", "mg512v5x",
    "pcaffbly", "q0ez2hff", "r53apjst", "u3a5nt9o", "uanz6qib", "xuyweffd", "jcv3uloe" });

// The keys are plain ASCII. The English is UTF-16, so emoji and the curly apostrophe in "you’ve"
// are compared character for character.
struct KeyText {
    const char *key;
    const char16_t *english;
};

// The keys the transition, update, settings, scanner-dialog, voice-tutor and lecture mock-up
// screens look up, with the English they must show.
const KeyText kScreenKeys[] = {
    { "po3x1lie", u"Analyzing Your Problem" },
    { "ij0tzq87", u"Our AI is working on providing you with a detailed solution" },
    { "7yivwd2v", u"Please wait while we:" },
    { "b6uqn3l3", u"• Analyze the problem" },
    { "3na05n4g", u"• Generate step-by-step solution" },
    { "be92l0qd", u"• Create detailed explanations" },
    { "jl6w0jk0", u"This usually takes less than a minutes" },
    { "aup20cvp", u"Personalizing Everything For You..." },
    { "uy9fju2g", u"Your personalized academic experience is on its way!" },
    { "e8rh9aw2", u"This usually takes less than a few seconds" },
    { "n1zittgm", u"Please wait while we:" },
    { "gu7va4xr", u"• setting up your learning session." },
    { "t41l37uq", u"• customizing your experience." },
    { "hz5kg66f", u"• getting everything ready for you." },
    { "633k24y9", u"This usually takes about a 1-3 minutes max" },
    { "kindyzci", u"This usually takes less than a minute" },
    { "ea03pdtx", u"Analyzing Your Lecture" },
    { "fd43stiv", u"Please wait while we:" },
    { "52qqbeqy", u"• Transcribe the Lecture" },
    { "7ypwlosm", u"• Clean & Format Notes" },
    { "zaidh7y5", u"• Extract Key Points" },
    { "yad7gwvw", u"• Highlight Important Concepts" },
    { "g7frsbsw", u"• Load Study Session" },
    { "kwpdek8r", u"Enhanced AI Models" },
    { "c1y1ssu0", u"Faster and more accurate study assistance." },
    { "6nvumyto", u"Performance Boost" },
    { "wt137kzi", u"Reduced loading times across the app." },
    { "lxj9o5pu", u"Security Updates" },
    { "2jtxzo8f", u"Important patches for your data safety." },
    { "lv68cl71", u"Update Required" },
    { "huq8wxnd", u"Choose Your Language" },
    { "swfbhhux", u"Select your preferred language" },
    { "13wcoda2", u"Never Mind, I'll Stay!" },
    { "4wkd3521", u"Yes, Make the Bits Cry" },
    { "25mu8wze", u"We'll Miss You!" },
    { "qrhf1l7l",
        u"Before you go, just know that somewhere in our server, a lonely bit of code will forever cherish the memory "
        u"of your account." },
    { "iryn2uc3", u"IvraAI" },
    { "5uzovf1v", u"Ask me anything! I can explain complex topics in simple terms. 🧠" },
    { "8st9tlj9", u"1-on-1 personalized explanation" },
    { "s7gmc45n", u"IvraAI is listening..." },
    { "399g9m82", u"Audio response in progress..." },
    { "gw1liiui", u"Smart Notes 💡" },
    { "2qj7al42",
        u"• Speak clearly and naturally\n• Speak clearly and naturally\n• Speak clearly and naturally\n• Speak clearly "
        u"and naturally" },
    { "8vqjbdy9", u"Ask me anything! I can explain complex topics in simple terms. 🧠" },
    { "mftppm7g", u"1-on-1 personalized explanation" },
    { "rxlevtmk", u"I'm listening..." },
    { "x69p5vbo", u"Audio response in progress..." },
    { "wi9rvcmt", u"Pro Tips 💡" },
    { "0eofqm3v", u"• Speak clearly and naturally" },
    { "ibsjojie", u"• Ask specific questions" },
    { "yt9o5rhp", u"• You can replay any previous answer" },
    { "ih9mtdg6", u"0:00" },
    { "w5ww1j0h", u"0:49" },
    { "nv4wg2b2", u"1x" },
    { "1f2jmleh", u"AI Improved Mode:" },
    { "nz5rg6pw", u"AI" },
    { "n8y6q9ud", u" ON" },
    { "u1dzqwss", u"Summary" },
    { "mkbr3sg4", u"Transcription" },
    { "rnvc0c8j", u"Translate" },
    { "fop0fo42", u"Adjust Tone" },
    { "v4iiiemx", u"Rephrase" },
    { "29m6lplp", u"Add Structure" },
    { "nrt42e57", u"Summary of Voice Memos Transcription:" },
    { "fglckk7d", u"Hello World" },
    { "b2zs52xn", u"0:00" },
    { "k7ar5bbq", u"0:49" },
    { "darnknqm", u"1x" },
    { "prjrali9", u"AI Improved Mode:" },
    { "r0jd3wbh", u"AI" },
    { "ns3libf9", u" ON" },
    { "kk9rauyg", u"Summary" },
    { "t06ejk1o", u"Transcription" },
    { "ueo0jg37", u"Translate" },
    { "y2h9godu", u"Adjust Tone" },
    { "0ogrlx4r", u"Rephrase" },
    { "g1ktok5a", u"Add Structure" },
    { "kzw9ijdi", u"Summary of Voice Memos Transcription:" },
    { "lvtnm1q9", u"Live Recording" },
    { "ye46w46g", u"00:00:00" },
    { "7es5tfdn", u"Recording" },
    { "8oqz8e1j", u"Notes" },
    { "ai1gtcvf", u"02:45" },
    { "hwwpoqpo", u"Recording" },
    { "o07njsof", u"Got It!" },
    { "odbt5sx9",
        u"Adjust the image to highlight the relevant part of your question if necessary, then click the tick button to "
        u"confirm and get your solution." },
    { "vcu651jt", u"Adjust & Confirm" },
    { "1p0t10my", u"Take that much-needed power nap " },
    { "3fsh7g3f", u"seconds" },
    { "585jl40a", u"Start a podcast called \"How I" },
    { "7ljothqy", u"yourself for this win " },
    { "8mz1l1gk", u"Start training for your Olympic gold" },
    { "bsn4sxt9", u"Outsmarted Time\"" },
    { "bx7lq8q8", u"Only took" },
    { "h6xvu96w", u"Write a letter to future you thanking" },
    { "j5zgqeb6", u"Finally figure out where socks go in" },
    { "jux8cd3b", u"My AI Journey\"" },
    { "ka591qwx", u"Back to Studying (or Not 😉)" },
    { "kjzcvgv5", u"sepech for \"Best Use of AI\"" },
    { "kwfwv456", u"Write a book titled \"Solved in Seconds:" },
    { "mg512v5x", u"Grab that coffee you’ve been craving" },
    { "pcaffbly", u"Time = Saved!  🎉" },
    { "q0ez2hff", u"Start writing your Oscar acceptance " },
    { "r53apjst", u"in \"Fastest Problem Solver\"" },
    { "u3a5nt9o", u"While your classmates are still struggling with this problem, you're free to:" },
    { "uanz6qib", u"Bake a cake (because, why not?)" },
    { "xuyweffd", u"the laundry void" },
};

// Emoji and bullets a translation must carry over from the English text.
QSet<char32_t> marks(const QString &text)
{
    // A set drops number and order: a text with four bullets equals one with a single bullet, and
    // a translation may move an emoji within its sentence.
    QSet<char32_t> out;
    // Works on whole code points, because an emoji such as 🧠 takes two UTF-16 units and neither
    // half would fall within the ranges below.
    for (const char32_t cp : text.toUcs4()) {
        // 💡 is U+1F4A1 and is kept by the last test. Letters and punctuation such as ¡ (U+00A1) or
        // ’ (U+2019) fall outside the ranges, so languages are free to differ in them.
        if (cp == U'•' || (cp >= 0x2300 && cp <= 0x23FF) || (cp >= 0x2600 && cp <= 0x27BF) || cp >= 0x1F000)
            out.insert(cp);
    }
    return out;
}

} // namespace

TEST(TranslationTableTest, ParsesEscapesAndSkipsMalformedRows)
{
    // Has to exist before the call, since the complaint about the short row is logged during
    // parsing.
    ivra::LogCapture logs;
    // The header has four cells, which sets the number each row needs. Real tabs separate the
    // cells, while a backslash followed by n or t stands for a newline or tab inside a text. Lines
    // may end in \r\n or \n, and the \r must not end up in the last cell.
    const auto table = parseTranslationTable(u"key\ten\tar\tes\r\n"
                                             u"aaaaaaa1\tTwo\\nlines\t\t\\tTab and \\\\ slash\r\n"
                                             u"\n"
                                             u"aaaaaaa2\tshort row\n"
                                             u"aaaaaaa3\tEnd \t  \tx\n");
    ASSERT_EQ(table.size(), 2);
    const auto first = table.value("aaaaaaa1");
    EXPECT_EQ(first.value("en"), "Two\nlines");
    EXPECT_FALSE(first.contains("ar")) << "an empty cell is no text";
    EXPECT_EQ(first.value("es"), "\tTab and \\ slash");
    EXPECT_EQ(table.value("aaaaaaa3").value("en"), "End ") << "edge spaces belong to the text";
    // Only a cell without any characters is left out; two spaces are a text like any other.
    EXPECT_EQ(table.value("aaaaaaa3").value("ar"), "  ");
    EXPECT_FALSE(table.contains("aaaaaaa2"));
    // Rows are counted from the header as 1, and the blank line counts too: aaaaaaa1 is row 2, the
    // blank line row 3 and aaaaaaa2 row 4. That row is dropped whole, including the cell it does
    // have, and the one after it is still read.
    EXPECT_TRUE(logs.contains("row 4 has 2 cells, expected 4"));
}

TEST(TranslationTableTest, HoldsEveryKeptKeyInItsLanguages)
{
    const auto &table = kTranslationsMap();
    // Catches keys that were lost or added unnoticed. It is an ASSERT, so with another count the
    // checks for each key below don't run until this number is adjusted.
    ASSERT_EQ(table.size(), 322);
    const QRegularExpression keyFormat("^[a-z0-9]{8}$");
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QString &key = it.key();
        EXPECT_TRUE(keyFormat.match(key).hasMatch()) << key.toStdString();
        // Builds the exact list a key must have. nv4wg2b2 expects only en, xmcdxv91 expects en and
        // ar, ths5xk4x expects the six main languages, and 25mu8wze expects those six plus tr and
        // de.
        QStringList expected = { "en" };
        if (kEnglishAndArabicOnly.contains(key))
            expected << "ar";
        else if (!kEnglishOnly.contains(key))
            expected << "ar"
                     << "es"
                     << "fr"
                     << "hi"
                     << "zh_Hant";
        // Separate from the choice above, since Turkish and German come on top of whatever that
        // gave. They are appended last, which keeps the order of kLanguages.
        if (kWithTurkishAndGerman.contains(key))
            expected << "tr"
                     << "de";
        QStringList present;
        for (const QString &language : kLanguages) {
            // value() gives an empty string for a language that isn't there, so absent and empty
            // look the same at this point.
            if (!it->value(language).isEmpty())
                present << language;
        }
        EXPECT_EQ(present, expected) << key.toStdString();
        // The list above holds only known languages with a text. Comparing the sizes also catches
        // an entry under an unknown language code, and one stored with an empty text.
        EXPECT_EQ(it->size(), present.size()) << key.toStdString() << " has a language outside the eight";
    }
}

TEST(TranslationTableTest, TellingRowsReadAsGiven)
{
    struct Row {
        const char *key;
        std::array<QStringView, 8> texts; // en, ar, es, fr, hi, zh_Hant, tr, de
    };
    // Samples of the different kinds of key: two with all eight languages, two without Turkish and
    // German, and one with only English and Arabic. ths5xk4x and xmcdxv91 share the same English
    // word but not the same languages, so keys can't be merged by their English text. An empty {}
    // means that the language must have no text.
    const Row rows[] = {
        { "25mu8wze",
            { u"We'll Miss You!", u"سوف نفتقدك!", u"¡Te extrañaremos!", u"Tu nous manqueras !", u"हम तुम्हें याद करेंगे!",
                u"我們會想念你的！", u"Seni özleyeceğiz!", u"Wir werden dich vermissen!" } },
        { "huq8wxnd",
            { u"Choose Your Language", u"اختر لغتك", u"Elige tu idioma", u"Choisissez votre langue", u"अपनी भाषा चुनें",
                u"選擇您的語言", u"Dilini Seç", u"Wähle deine Sprache" } },
        { "ths5xk4x", { u"Continue", u"اكمل", u"Continuar", u"Continuer", u"जारी रखना", u"繼續", {}, {} } },
        { "09yuiimf",
            { u"Study Planning", u"تخطيط الدراسة", u"Planificación de estudios", u"Planification des études",
                u"अध्ययन योजना", u"學習規劃", {}, {} } },
        { "xmcdxv91", { u"Continue", u"اكمل", {}, {}, {}, {}, {}, {} } },
    };
    for (const Row &row : rows) {
        const auto texts = kTranslationsMap().value(row.key);
        // The array holds exactly eight texts, so kLanguages must not grow without it, or the
        // index would run past the end.
        for (qsizetype i = 0; i < kLanguages.size(); ++i)
            EXPECT_EQ(texts.value(kLanguages[i]), row.texts[i].toString())
                << row.key << ' ' << kLanguages[i].toStdString();
    }
}

TEST(TranslationTableTest, TranslationsKeepLayoutMarks)
{
    const auto &table = kTranslationsMap();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        // front() and back() further down need at least one character.
        // HoldsEveryKeptKeyInItsLanguages checks that each key has an English text and that no
        // empty text is stored.
        const QString english = it->value("en");
        for (auto text = it->cbegin(); text != it->cend(); ++text) {
            const std::string where = it.key().toStdString() + ' ' + text.key().toStdString();
            const QString &t = text.value();
            // Only the number of line breaks counts: 2qj7al42 has four lines in English, so a
            // translation needs three breaks as well.
            EXPECT_EQ(t.count('\n'), english.count('\n')) << where;
            EXPECT_EQ(marks(t), marks(english)) << where;
            // Pieces of one line are joined on screen, so their edge spaces must survive;
            // Chinese sets no spaces between words and may drop them.
            const bool spaced = text.key() != QLatin1String("zh_Hant");
            // Chinese is let off only where the English starts with a space. It may drop that
            // space, but it may not add one that the English lacks.
            if (spaced || !english.front().isSpace()) {
                EXPECT_EQ(t.front().isSpace(), english.front().isSpace()) << where;
            }
            // The same rule at the end of the text. "Take that much-needed power nap " ends in a
            // space, so the French must too, while the Chinese may end either way. "seconds" has
            // none, so no language may add one.
            if (spaced || !english.back().isSpace()) {
                EXPECT_EQ(t.back().isSpace(), english.back().isSpace()) << where;
            }
        }
    }
}

TEST(TranslationTableTest, ScreensFindTheirKeysWithTheirEnglishTexts)
{
    for (const KeyText &entry : kScreenKeys) {
        // Stops at the first missing key and names it; looking it up anyway would only show an
        // empty text as the mismatch. Wrong texts don't stop the loop, so one run lists them all.
        ASSERT_TRUE(kTranslationsMap().contains(entry.key)) << entry.key;
        // The English may repeat: "Please wait while we:" stands under several keys, and each one
        // is checked on its own.
        EXPECT_EQ(kTranslationsMap().value(entry.key).value("en"), QString::fromUtf16(entry.english)) << entry.key;
    }
}
