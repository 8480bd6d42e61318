// Writes sample exports into a folder, to open in a PDF viewer until the lecture page and the
// players call the exports themselves (the board is a lesson laid out by the lesson player):
//   pdf_samples <folder>
// lecture-en.pdf, lecture-ar.pdf (summary), transcript.pdf, flashcards-en.pdf,
// flashcards-ar.pdf, quiz.pdf and board.pdf. The save dialog is answered with those paths.
#include <pdf/api/ivra_pdf.h>
#include <pdf/api/share_pdf.h>
#include <whiteboard/player/whiteboard_controller.h>

#include <core/preferences.h>

#include <core/clock.h>
#include <ui/device/fake_device.h>

#include <media/fake_media.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace ivra;
using namespace ivra::pdf;

// One line per paragraph, split by \n, mixing the line forms on purpose: # and ## headings,
// dashes, numbers written both "1." and "3)", a bold span, and unmarked lines such as "Why it
// matters" that read as headings. Keep that mix when editing, since the sample shows each form
// only once or twice.
const QString kSummaryEn = QStringLiteral(
    "# Cell structure\n"
    "Cells are the smallest units of life. Every living thing is made of one or more cells, and every cell comes "
    "from another cell.\n"
    "Main parts:\n"
    "- The **membrane** keeps the cell together and controls what goes in and out.\n"
    "- The nucleus holds the DNA.\n"
    "- Mitochondria release energy from food.\n"
    "## Cell division\n"
    "1. Interphase: the cell grows and copies its DNA.\n"
    "2. Mitosis: the copies are pulled apart into two nuclei.\n"
    "3) Cytokinesis: the cell splits in two.\n"
    "Why it matters\n"
    "Growth, repair and reproduction all depend on cells dividing correctly; mistakes in the process can lead to "
    "disease.");

// Not a line-by-line translation: here the numbered lines use Arabic-Indic digits with a dash, and
// an Arabic question mark falls in the middle of the last paragraph. It has no ## heading and no
// bold span; those are in the English text.
const QString kSummaryAr = QStringLiteral(
    "# بنية الخلية\n"
    "الخلية هي أصغر وحدة في الكائن الحي. كل كائن حي يتكون من خلية واحدة أو أكثر، وكل خلية تأتي من خلية أخرى.\n"
    "الأجزاء الرئيسية:\n"
    "- الغشاء يحيط بالخلية وينظم ما يدخل إليها وما يخرج منها.\n"
    "- النواة تحتوي على الحمض النووي.\n"
    "١- الطور البيني: تنمو الخلية وتنسخ حمضها النووي.\n"
    "٢- الانقسام المتساوي: تنفصل النسخ إلى نواتين.\n"
    "لماذا هذا مهم\n"
    "يعتمد النمو والإصلاح والتكاثر على انقسام الخلايا بشكل صحيح؟ الأخطاء قد تؤدي إلى المرض.");

// The delimiters tell the parts apart: [question], {answer}, <key concepts>, ^highlight^.
// Questions and answers stand in two separate lists and match by position, the second answer to
// the second question, so adding a card means adding to both lists at the same place.
const QString kCardsEn
    = QStringLiteral("Title: Cell Biology\nSubject: Biology\n"
                     "Questions\n[What is a cell?]\n[What does the nucleus hold?]\n[What do mitochondria do?]\n"
                     "Answers\n{The smallest unit of life.}\n{The cell's DNA.}\n{They release energy from food.}\n"
                     "Key Concepts\n<Cells, organelles, DNA, energy>\n"
                     "Highlights\n^Every living thing is made of cells.^\n");

// The section labels and delimiters stay as in the English cards; only the values between them are
// Arabic.
const QString kCardsAr = QStringLiteral("Title: علم الخلية\nSubject: الأحياء\n"
                                        "Questions\n[ما هي الخلية؟]\n[ماذا تحتوي النواة؟]\n"
                                        "Answers\n{أصغر وحدة في الكائن الحي.}\n{الحمض النووي للخلية.}\n"
                                        "Key Concepts\n<الخلايا، العضيات، الحمض النووي>\n"
                                        "Highlights\n^كل كائن حي يتكون من خلايا.^\n");

// Numbers the paragraphs from 1, so a dropped or reordered one can be spotted in the PDF:
// transcript(3) ends with "part 3". The join puts line breaks between paragraphs only, and 0
// paragraphs give an empty text.
QString transcript(int paragraphs)
{
    QStringList body;
    for (int i = 0; i < paragraphs; ++i)
        body << QStringLiteral("So today we continue with part %1. The cell membrane is selectively permeable, which "
                               "means some molecules pass freely while others need a channel or a pump. Remember the "
                               "sodium potassium pump from last week? It moves three sodium ions out for every two "
                               "potassium ions in, and that costs energy in the form of ATP.")
                    .arg(i + 1);
    return body.join(QLatin1Char('\n'));
}

// Builds the document block by block, two centred-on-nothing-else text lines followed by two
// cards.
DocBlocks quizBlocks()
{
    DocBlocks blocks;
    blocks.push_back(std::make_unique<TextDoc>(QStringLiteral("Cell Biology Quiz"),
        IvraPdf::font(46, QColor(0x1A, 0x23, 0x7E), { .weight = 800 }), TextDocOptions { true, 6 }));
    // The count is plain text, not taken from the cards below, so it has to be changed together
    // with them.
    blocks.push_back(std::make_unique<TextDoc>(QStringLiteral("2 questions · correct answers in green"),
        IvraPdf::font(24, QColor(0x39, 0x49, 0xAB), { .weight = 600 }), TextDocOptions { true, 34 }));
    // The bool that ends each row marks the correct answer: B is the true one here, and the first
    // row in the Arabic card.
    blocks.push_back(std::make_unique<CardDoc>(QStringLiteral("1"), QStringLiteral("Which part holds the DNA?"),
        CardDocContent { .rows = { { QStringLiteral("A"), QStringLiteral("Membrane"), false },
                             { QStringLiteral("B"), QStringLiteral("Nucleus"), true },
                             { QStringLiteral("C"), QStringLiteral("Ribosome"), false } },
            .note = QStringLiteral("The nucleus keeps the genetic material apart from the rest of the cell.") }));
    // An Arabic card after an English one, with Arabic option letters, so both writing directions
    // meet in one document.
    blocks.push_back(std::make_unique<CardDoc>(QStringLiteral("2"), QStringLiteral("ما وظيفة الميتوكوندريا؟"),
        CardDocContent { .rows = { { QStringLiteral("أ"), QStringLiteral("إنتاج الطاقة"), true },
                             { QStringLiteral("ب"), QStringLiteral("تخزين الماء"), false } },
            .note = QStringLiteral("تطلق الميتوكوندريا الطاقة من الغذاء.") }));
    return blocks;
}

// A saved lesson as the server would send it, opened by the lesson player: the board the
// whiteboard page exports.
class SampleSession final : public whiteboard::WhiteboardApi {
public:
    // Ignores its arguments and answers any session id with the same single turn. It never awaits
    // anything, so the task is already finished when the caller gets it.
    QCoro::Task<whiteboard::ApiResult<std::vector<whiteboard::SavedTurn>>> session(
        QString, QString, const QObject *) override
    {
        // Four steps, each with a spoken line and a list of things to draw; together they use
        // title, text, heading, equation, bullets, keybox, correction and table. The raw string
        // ends at the first closing parenthesis followed by a quote, so the lesson's text must not
        // contain that pair.
        const auto json = Value::parseJson(QByteArrayLiteral(R"({"title":"Solving a linear equation","language":"en",
            "steps":[
              {"say":"We want x.","draw":[{"type":"title","text":"Solve 2x + 3 = 11"},
                {"type":"text","text":"A linear equation has one unknown to the first power."}]},
              {"say":"Take three away.","draw":[{"type":"heading","text":"Step 1: subtract 3"},
                {"type":"equation","text":"2x + 3 - 3 = 11 - 3"},{"type":"equation","text":"2x = 8"}]},
              {"say":"Divide by two.","draw":[{"type":"heading","text":"Step 2: divide by 2"},
                {"type":"equation","text":"x = 8 / 2 = 4"},
                {"type":"bullets","items":["Check: 2 * 4 + 3 = 11","Do the same to both sides"]}]},
              {"say":"Remember.","draw":[{"type":"keybox","text":"Undo operations in reverse order."},
                {"type":"correction","wrong":"2x = 14","right":"2x = 8"},
                {"type":"table","header":["Step","Equation"],"rows":[["Start","2x + 3 = 11"],["Subtract 3","2x = 8"],["Divide by 2","x = 4"]]}]}
            ]})"));
        // JSON that doesn't parse is replaced by a default Value and not reported here, so after
        // editing the lesson look at board.pdf itself.
        co_return std::vector<whiteboard::SavedTurn> {
            { QStringLiteral("How do I solve 2x + 3 = 11?"), QString(),
                whiteboard::Lesson::fromJson(json.value_or(Value())) },
        };
    }
};

// The sample lesson laid out on a 1000-wide board, as the whiteboard page shares it.
std::shared_ptr<const PdfBoard> sampleBoard()
{
    // Declared before the controller that is built from it, as are dir and prefs, so all three are
    // destroyed after it.
    SampleSession api;
    // Whatever the player keeps stays out of the student's own preferences.
    const QTemporaryDir dir;
    Preferences prefs(dir.filePath(QStringLiteral("preferences.json")));
    // This runs inside main's last export, while the scoped fake device and fake media are still
    // alive.
    whiteboard::WhiteboardController controller(api, prefs, { ui::device(), ivra::clock(), media::media() },
        whiteboard::WbPalette::fromBrand(QColor(0x6C, 0x4C, 0xF5)), nullptr);
    // Locale and width are set before the session is opened, so they are already in place when the
    // lesson arrives.
    controller.setLocale(QStringLiteral("en"));
    controller.setWidth(1000);
    // Blocks until the lesson has been opened; exporting the board earlier would not have the turn
    // to show. SampleSession does not look at the id.
    QCoro::waitFor(controller.session().openSession(QStringLiteral("sample")));
    // The shared pointer keeps the exported board alive after the controller, the preferences and
    // the temporary folder are gone.
    return controller.board().exportBoard();
}

// Prints one line per sample and hands the outcome back for main's total. The error is read only
// when the result is not ok.
bool report(const char *name, const Result<void> &result)
{
    std::printf("%s: %s\n", name, result.ok() ? "written" : qPrintable(result.error().toString()));
    return result.ok();
}

} // namespace

// Exits with 0 when each export succeeded, 1 when at least one failed and 2 when no folder was
// given.
int main(int argc, char **argv)
{
    // Created before argc is checked because QApplication takes out the options it knows:
    // "pdf_samples -platform offscreen out" leaves argc at 2, with the folder in argv[1].
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pdf_samples <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates the folder with its missing parents; one that already exists is fine.
    folder.mkpath(QStringLiteral("."));
    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia media;
    // Built from the two scoped fakes, which stay alive until main returns, past the last export.
    const PdfSharing sharing = sharingFrom(*media, *device);
    // Queues one answer for the save dialog. Call it right before the export it belongs to: the
    // answers are queued, so a missing or extra call would shift the names of the files that
    // follow.
    auto saveAs = [&](const char *name) {
        media->fakeFilePicker().enqueueSave(std::optional<QString>(folder.absoluteFilePath(QString::fromLatin1(name))));
    };
    const QString footer = QStringLiteral("Transcribed and summarized with IvraAI");
    // Collected with &=, which does not short-circuit: after a failure the remaining samples are
    // still exported, and ok stays false.
    bool ok = true;
    saveAs("lecture-en.pdf");
    ok &= report("lecture-en.pdf",
        QCoro::waitFor(shareLecturePdf(nullptr, sharing, QStringLiteral("LECTURE SUMMARY"),
            QStringLiteral("Mar 3, 2026  ·  45 min"), footer, kSummaryEn, QStringLiteral("Introduction to cells"),
            false)));
    saveAs("lecture-ar.pdf");
    ok &= report("lecture-ar.pdf",
        QCoro::waitFor(shareLecturePdf(nullptr, sharing, QStringLiteral("ملخص المحاضرة"), QStringLiteral("٣ مارس ٢٠٢٦"),
            footer, kSummaryAr, QStringLiteral("مقدمة في الخلايا"), false)));
    // The transcript passes an empty string where the summaries give a date, and true as the last
    // argument where they pass false.
    saveAs("transcript.pdf");
    ok &= report("transcript.pdf",
        QCoro::waitFor(shareLecturePdf(nullptr, sharing, QStringLiteral("LECTURE TRANSCRIPT"), QString(), footer,
            transcript(40), QStringLiteral("Membranes and pumps"), true)));
    // The flashcard exports get no title argument; the title and subject stand in the card text
    // itself.
    saveAs("flashcards-en.pdf");
    ok &= report("flashcards-en.pdf", QCoro::waitFor(shareFlashcardsPdf(nullptr, sharing, kCardsEn)));
    saveAs("flashcards-ar.pdf");
    ok &= report("flashcards-ar.pdf", QCoro::waitFor(shareFlashcardsPdf(nullptr, sharing, kCardsAr)));
    saveAs("quiz.pdf");
    ok &= report(
        "quiz.pdf", QCoro::waitFor(IvraPdf::shareDocument(nullptr, sharing, quizBlocks(), QStringLiteral("Quiz"))));
    saveAs("board.pdf");
    // sampleBoard() is an argument, so its own wait for the session is over before shareBoard
    // starts.
    ok &= report("board.pdf",
        QCoro::waitFor(
            IvraPdf::shareBoard(nullptr, sharing, sampleBoard(), QStringLiteral("Solving a linear equation"))));
    return ok ? 0 : 1;
}
