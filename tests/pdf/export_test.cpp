/*
 * Runs whole exports, from lecture or flashcard text to a saved PDF, against a fake save dialog
 * and a fake launcher. A test first queues the dialog's answer, then waits for the share call,
 * then looks at what was asked, what was opened and what lies on disk. Finished files mostly go
 * through checkedPdf(), which brings in the outside PDF tools and the page count. The two
 * temporary folders of the fixture stay apart, so that a test can tell the copy the user asked for
 * from the file it was rendered to. Cancelled, failing and obstructed exports are covered as well.
 */
#include "export_fixture.h"

#include <pdf/api/ivra_pdf.h>
#include <pdf/api/share_pdf.h>
#include <pdf/engine/pdf_style.h>

#include <core/log.h>

#include <QRegularExpression>
#include <QScopeGuard>

#include <support/path_kind.h>

#include <functional>

#include <sys/stat.h>

namespace ivra::pdf {
namespace {

using test::pdfPageImages;

class ExportTest : public test::ExportFixture { };

// One set of every section the tests feed in, small enough for a single page. Its title line
// matters beyond the page: it becomes the PDF's title entry and the rendered file's name, "Cell
// Biology - IvraAI.pdf", which two tests below spell out by hand. Change the title and those paths
// must change with it.
const QString kFlashcards = QStringLiteral("Title: Cell Biology\n"
                                           "Subject: Biology\n"
                                           "Questions\n[What is a cell?]\n[What does the nucleus hold?]\n"
                                           "Answers\n{The smallest unit of life.}\n{The cell's DNA.}\n"
                                           "Key Concepts\n<Cells, organelles, DNA>\n"
                                           "Highlights\n^Every living thing is made of cells.^\n");

// Builds a body of any length from numbered paragraphs, one to a line, counting from 1. The
// wording affects how many lines each paragraph takes, so the page count expected by the caller
// depends on it.
QString transcript(int paragraphs)
{
    QStringList body;
    for (int i = 0; i < paragraphs; ++i)
        body << QStringLiteral("Paragraph %1 of the lecture talks about cells, their parts and how they divide. "
                               "The nucleus holds the genetic material and the membrane keeps the cell together.")
                    .arg(i + 1);
    return body.join(QLatin1Char('\n'));
}

TEST_F(ExportTest, LectureIsSavedWhereChosenAndOpened)
{
    // The answer must be queued before the export starts, because the dialog is asked while run()
    // is waiting for the task.
    const QString path = saveAs(QStringLiteral("lecture.pdf"));
    const Result<void> shared = run(shareLecturePdf(nullptr, sharing(), QStringLiteral("LECTURE TRANSCRIPT"),
        QStringLiteral("Mar 3, 2026  ·  45 min"), QStringLiteral("Transcribed and summarized with IvraAI"),
        transcript(60), QStringLiteral("Cells (part 1)"), true));
    // The error is read only when the check fails, so a successful result is never asked for one.
    ASSERT_TRUE(shared.ok()) << shared.error().toString().toStdString();

    // Stops here if the count is wrong, since the next lines index the first request.
    ASSERT_EQ(m_media->fakeFilePicker().saveRequests().size(), 1u);
    // The parentheses of the title survive in the suggested file name, whereas the title entry
    // inside the PDF, checked further down, reads "Cells part 1". Parentheses delimit literal
    // strings in PDF syntax.
    EXPECT_EQ(m_media->fakeFilePicker().saveRequests()[0].suggestedName, QStringLiteral("Cells (part 1) - IvraAI.pdf"));
    EXPECT_EQ(m_media->fakeFilePicker().saveRequests()[0].allowedExtensions, QStringList { QStringLiteral("pdf") });
    // What gets opened is the copy at the chosen path, not the rendered file, which is gone by the
    // time the export ends.
    EXPECT_EQ(m_device->fakeUrlLauncher().opened(), QList<QUrl> { QUrl::fromLocalFile(path) });

    // Sixty paragraphs are meant to run over several pages, so this also takes pagination through
    // the real export.
    const QByteArray pdf = checkedPdf(path, 5);
    EXPECT_TRUE(pdf.contains("/Title (Cells part 1)"));
    EXPECT_TRUE(QDir(renderFolder()).isEmpty()) << "the rendered file, the copy's source, is gone";
}

// The copy saved elsewhere is the student's file like any other: the usual permissions under their
// umask, not the owner-only ones of the rendered file it came from.
TEST_F(ExportTest, TheSavedCopyHasTheUsersOwnPermissions)
{
    // The umask belongs to the whole process, so it is fixed here for a known result and put back
    // by the guard, even when an ASSERT leaves the test early. With 022 a file created as 0666
    // ends up as 0644: the owner reads and writes, group and others read.
    const mode_t mask = ::umask(022);
    const auto restore = qScopeGuard([mask] { ::umask(mask); });
    const QString path = saveAs(QStringLiteral("cards.pdf"));
    ASSERT_TRUE(run(shareFlashcardsPdf(nullptr, sharing(), kFlashcards)).ok());
    checkedPdf(path, 1);
    // Qt also reports what the current user may do, as the ReadUser and WriteUser flags. They are
    // masked out so that the comparison covers just the owner, group and other bits stored with
    // the file.
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// Saved right where it was rendered, the file is the student's copy and stays: the owner's only,
// whatever the umask.
TEST_F(ExportTest, ACopyAskedForAtTheRenderedFileItselfStays)
{
    // A umask of 0 takes nothing away, so owner-only permissions at the end can come only from the
    // export itself and not from the environment.
    const mode_t mask = ::umask(0);
    const auto restore = qScopeGuard([mask] { ::umask(mask); });
    // This has to be the very name the export renders to, built from the set's title. saveAs()
    // would not do, as it answers with a path in the other temporary folder.
    const QString path = renderFolder() + QStringLiteral("/Cell Biology - IvraAI.pdf");
    m_media->fakeFilePicker().enqueueSave(std::optional<QString>(path));
    ASSERT_TRUE(run(shareFlashcardsPdf(nullptr, sharing(), kFlashcards)).ok());
    // Reading the file back shows that the clean-up, which removes the rendered file in the other
    // tests, left this one alone.
    checkedPdf(path, 1);
    EXPECT_EQ(m_device->fakeUrlLauncher().opened(), QList<QUrl> { QUrl::fromLocalFile(path) });
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Something planted at the rendered file's name is replaced, never written through: what a link
// there names keeps its bytes and takes no file.
TEST_F(ExportTest, WhatStandsAtTheRenderedNameIsNotWrittenThrough)
{
    // A third folder, apart from the fixture's two, stands for places the export has no business
    // touching. It holds one file and one empty folder, the targets of the planted links.
    QTemporaryDir outside;
    const QString theirs = outside.filePath(QStringLiteral("theirs"));
    ASSERT_TRUE(ivra::test::writeBytes(theirs, "theirs"));
    ASSERT_TRUE(QDir(outside.path()).mkdir(QStringLiteral("folder")));
    // Must match the name the export picks, or the planted item would not be in its way and the
    // case would prove nothing.
    const QString rendered = renderFolder() + QStringLiteral("/Cell Biology - IvraAI.pdf");
    const struct {
        const char *name;
        // Creates the obstacle and returns whether that worked. It runs inside the loop, not when
        // the table is built, because all cases use the same path.
        std::function<bool()> plant;
    } cases[] = {
        { "link to a file outside", [&] { return QFile::link(theirs, rendered); } },
        { "link to a folder outside",
            [&] { return QFile::link(outside.filePath(QStringLiteral("folder")), rendered); } },
        { "FIFO", [&] { return ::mkfifo(QFile::encodeName(rendered).constData(), 0666) == 0; } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Creating a link or a FIFO fails when the name is taken, so this also relies on the
        // previous round having cleared the rendered name.
        ASSERT_TRUE(c.plant());
        const QString saved = saveAs(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        const Result<void> shared = run(shareFlashcardsPdf(nullptr, sharing(), kFlashcards));
        ASSERT_TRUE(shared.ok()) << shared.error().toString().toStdString();
        // A short look at the file header is enough here; the point is that a regular PDF arrived
        // at the chosen path in spite of the obstacle. Opening a FIFO for writing normally waits
        // for a reader, so writing through it could hang the export.
        EXPECT_TRUE(ivra::test::bytesOf(saved).startsWith("%PDF"));
        EXPECT_EQ(ivra::test::bytesOf(theirs), QByteArray("theirs"));
        // QDir::System makes the listing include special files and broken links too, so an
        // unexpected entry of those kinds would show up. QDir sorts by name by default, which is
        // why "folder" comes first.
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            QStringList({ QStringLiteral("folder"), QStringLiteral("theirs") }));
        EXPECT_TRUE(QDir(outside.filePath(QStringLiteral("folder"))).isEmpty());
        EXPECT_TRUE(QDir(renderFolder()).isEmpty());
    }
}

TEST_F(ExportTest, LectureTextCanBeSearchedAndCopied)
{
    const struct {
        const char *name;
        QString title;
        QString body;
        // Passages that must come out of the text extraction unbroken. The list marks and hash
        // signs of the body are left out of them, because those steer the layout and are not part
        // of the passage.
        QStringList found;
    } cases[] = {
        { "English", QStringLiteral("Cells"),
            QStringLiteral("# The nucleus\nThe nucleus holds the genetic material, and the office's fine print "
                           "stays whole.\n- Mitochondria make energy\n2. Ribosomes build proteins"),
            { QStringLiteral("Cells"), QStringLiteral("The nucleus"),
                QStringLiteral("The nucleus holds the genetic material, and the office's fine print stays whole."),
                QStringLiteral("Mitochondria make energy"), QStringLiteral("Ribosomes build proteins") } },
        { "Arabic", QStringLiteral("الخلية"),
            QStringLiteral("# النواة\nتحمل النواة المادة الوراثية للخلية.\n- الميتوكوندريا تنتج الطاقة"),
            { QStringLiteral("الخلية"), QStringLiteral("النواة"), QStringLiteral("تحمل النواة المادة الوراثية للخلية."),
                QStringLiteral("الميتوكوندريا تنتج الطاقة") } },
        // A lam-alef ligature, letters joined to their neighbours and vowel marks each copy as
        // the characters they stand for, in reading order and without a space inside a word.
        { "Arabic joined", QStringLiteral("الخلايا"), QStringLiteral("تتكون الخلايا من الماء لا من الهواء.\nالْعِلْمُ نُورٌ"),
            { QStringLiteral("الخلايا"), QStringLiteral("تتكون الخلايا من الماء لا من الهواء."),
                QStringLiteral("الْعِلْمُ نُورٌ") } },
        // Drawn by a system font the file does not embed: carried in the pages' own typeface.
        { "Hindi", QStringLiteral("कोशिका"), QStringLiteral("कोशिका जीवन की इकाई है।"),
            { QStringLiteral("कोशिका जीवन की इकाई है।") } },
    };
    // Each script gets its own file, named after its case, so one case cannot pass on the output
    // of another.
    for (const auto &c : cases) {
        const QString path = saveAs(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(run(shareLecturePdf(nullptr, sharing(), QStringLiteral("LECTURE SUMMARY"), QString(),
                            QStringLiteral("IvraAI"), c.body, c.title, false))
                        .ok());
        // The page still looks as drawn: the text over it is neither filled nor stroked.
        const QByteArray pdf = checkedPdf(path, 1);
        EXPECT_TRUE(pdf.contains("/FontFile2")) << c.name;
        QString text;
        // The "-" sends the extracted text to standard output, which runTool() hands back in its
        // last argument.
        ASSERT_EQ(test::runTool(QStringLiteral("pdftotext"), { path, QStringLiteral("-") }, &text), 0) << c.name;
        // The extractor marks the direction of each line and of neutral runs in it.
        text.remove(QRegularExpression(QStringLiteral("[\u202A-\u202E]")));
        // Looks for each passage anywhere in the text, since the page also carries a heading and a
        // footer around it.
        for (const QString &expected : c.found)
            EXPECT_TRUE(text.contains(expected)) << c.name << ": " << expected.toStdString() << "\nin\n"
                                                 << text.toStdString();
    }
}

TEST_F(ExportTest, FlashcardSetBecomesOnePage)
{
    // The page count and title entry together show that the set was parsed: the title comes from
    // its "Title:" line, not from the name of the saved file.
    const QString path = saveAs(QStringLiteral("cards.pdf"));
    ASSERT_TRUE(run(shareFlashcardsPdf(nullptr, sharing(), kFlashcards)).ok());
    const QByteArray pdf = checkedPdf(path, 1);
    EXPECT_TRUE(pdf.contains("/Title (Cell Biology)"));
}

TEST_F(ExportTest, EmptyDocumentIsOneFramedPage)
{
    const QString path = saveAs(QStringLiteral("empty.pdf"));
    // An empty block list still gives one page, because pagination returns a single empty page for
    // it.
    ASSERT_TRUE(run(IvraPdf::shareDocument(nullptr, sharing(), {}, QStringLiteral("Nothing"))).ok());
    const QImage page = pdfPageImages(checkedPdf(path, 1)).first();
    // White content, the footer rule below it.
    EXPECT_EQ(page.pixelColor(600, 800), QColor(Qt::white));
    // The row lies in the footer, where the frame draws its rule, so a page without its frame
    // would be white here.
    EXPECT_NE(page.pixelColor(600, 1598), QColor(Qt::white));
}

TEST_F(ExportTest, CancelledDialogWritesNothingAndIsNoFailure)
{
    // Nothing is queued for the dialog, and the fake then answers as if the user had cancelled.
    // The result is still ok, so callers need not tell a cancel from an error.
    ASSERT_TRUE(run(shareFlashcardsPdf(nullptr, sharing(), kFlashcards)).ok());
    EXPECT_EQ(m_media->fakeFilePicker().saveRequests().size(), 1u);
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
    EXPECT_TRUE(QDir(renderFolder()).isEmpty()) << "nor is the rendered file kept";
    // Checks the requests made, not just the successful openings, so even a failed attempt to open
    // something would be noticed.
    EXPECT_TRUE(m_device->fakeUrlLauncher().requested().isEmpty());
}

TEST_F(ExportTest, FailuresComeBackToTheCaller)
{
    // An error from the dialog has to reach the caller with its own code, not be turned into a
    // general export failure.
    m_media->fakeFilePicker().enqueueSave(Error { QStringLiteral("unavailable"), QStringLiteral("no dialog"), {} });
    const Result<void> pickerDown = run(shareFlashcardsPdf(nullptr, sharing(), kFlashcards));
    ASSERT_FALSE(pickerDown.ok());
    EXPECT_EQ(pickerDown.error().code, QStringLiteral("unavailable"));

    // The folder "missing" is never created, so the dialog succeeds and the copying is what fails.
    m_media->fakeFilePicker().enqueueSave(std::optional<QString>(m_dir.filePath(QStringLiteral("missing/x.pdf"))));
    const Result<void> unwritable = run(shareFlashcardsPdf(nullptr, sharing(), kFlashcards));
    ASSERT_FALSE(unwritable.ok());
    EXPECT_EQ(unwritable.error().code, QStringLiteral("write-failed"));
    EXPECT_TRUE(QDir(renderFolder()).isEmpty()) << "the rendered files are gone all the same";

    // Nowhere to render: the export ends before the dialog.
    qputenv("TMPDIR", m_temp.filePath(QStringLiteral("missing")).toLocal8Bit());
    // The fixture's destructor puts TMPDIR back, so the broken value does not reach later tests.
    const Result<void> noTemp = run(shareFlashcardsPdf(nullptr, sharing(), kFlashcards));
    ASSERT_FALSE(noTemp.ok());
    EXPECT_EQ(noTemp.error().code, QStringLiteral("pdf-failed"));
    // The two requests are those of the first two exports; a third would mean the dialog was shown
    // although there was nothing to save.
    EXPECT_EQ(m_media->fakeFilePicker().saveRequests().size(), 2u);
}

} // namespace
} // namespace ivra::pdf
