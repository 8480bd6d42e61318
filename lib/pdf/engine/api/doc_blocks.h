#pragma once

#include <i18n/text_style.h>

#include <QList>
#include <QPointF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace ivra::pdf {

class PdfText;
class PdfTextMeasurer;

// One piece of an exported document: laid out at a fixed width by measure(), then painted.
// Blocks keep what measure() laid out, so a block is painted at the width it was last
// measured at (the page's content width).
class DocBlock {
public:
    explicit DocBlock(double gap);
    virtual ~DocBlock();
    DocBlock(const DocBlock &) = delete;
    DocBlock &operator=(const DocBlock &) = delete;

    double gap; // space below the block; callers may change it

    // Lays the block out at width; the height without gap. The same width again returns the
    // kept layout.
    double measure(const PdfTextMeasurer &measurer, double width);
    // Paints with the top-left corner at offset; measures with the standard measurer first
    // when it was not measured at this width.
    void paint(QPainter &painter, QPointF offset, double width);
    [[nodiscard]] virtual bool keepWithNext() const { return false; }
    [[nodiscard]] virtual bool isArabic() const = 0;
    // Heights from the block's top where a page may cut it without cutting a line, ascending;
    // valid after measure().
    [[nodiscard]] const std::vector<double> &breaks() const { return m_breaks; }

protected:
    // Lays out at width, records the breaks, returns the height.
    virtual double layout(const PdfTextMeasurer &measurer, double width) = 0;
    virtual void paintLaidOut(QPainter &painter, QPointF offset, double width) const = 0;
    void addBreak(double y) { m_breaks.push_back(y); }
    // The cuts between the text's lines, the text's top at top.
    void addBreaks(const PdfText &text, double top);

private:
    std::optional<double> m_width;
    double m_height = 0;
    std::vector<double> m_breaks;
};

using DocBlocks = std::vector<std::unique_ptr<DocBlock>>;

struct TextDocOptions {
    bool center = false;
    double gap = 14;
};

// A paragraph; right-aligned when Arabic and not centred.
class TextDoc final : public DocBlock {
public:
    TextDoc(QString text, i18n::IvraTextStyle style, TextDocOptions options = {});
    ~TextDoc() override;
    [[nodiscard]] bool isArabic() const override;
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] const i18n::IvraTextStyle &style() const { return m_style; }
    [[nodiscard]] bool center() const { return m_center; }

protected:
    double layout(const PdfTextMeasurer &measurer, double width) override;
    void paintLaidOut(QPainter &painter, QPointF offset, double width) const override;

private:
    QString m_text;
    i18n::IvraTextStyle m_style;
    bool m_center;
    std::unique_ptr<PdfText> m_tp;
};

struct HeadingDocOptions {
    double top = 0; // extra space above
    double gap = 14;
};

// A section heading with an accent bar; kept with the block after it.
class HeadingDoc final : public DocBlock {
public:
    explicit HeadingDoc(QString text, HeadingDocOptions options = {});
    ~HeadingDoc() override;
    [[nodiscard]] bool keepWithNext() const override { return true; }
    [[nodiscard]] bool isArabic() const override;
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] double top() const { return m_top; }

protected:
    double layout(const PdfTextMeasurer &measurer, double width) override;
    void paintLaidOut(QPainter &painter, QPointF offset, double width) const override;

private:
    QString m_text;
    double m_top;
    std::unique_ptr<PdfText> m_tp;
};

// A bullet ("•", drawn as a dot) or numbered ("3.") line.
class BulletDoc final : public DocBlock {
public:
    BulletDoc(QString marker, QString text, i18n::IvraTextStyle style, double gap = 10);
    ~BulletDoc() override;
    [[nodiscard]] bool isArabic() const override;
    [[nodiscard]] const QString &marker() const { return m_marker; }
    [[nodiscard]] const QString &text() const { return m_text; }

protected:
    double layout(const PdfTextMeasurer &measurer, double width) override;
    void paintLaidOut(QPainter &painter, QPointF offset, double width) const override;

private:
    QString m_marker;
    QString m_text;
    i18n::IvraTextStyle m_style;
    std::unique_ptr<PdfText> m_tp;
    std::unique_ptr<PdfText> m_markerTp;
};

// A centred label chip.
class ChipDoc final : public DocBlock {
public:
    explicit ChipDoc(QString text, double gap = 22);
    ~ChipDoc() override;
    [[nodiscard]] bool isArabic() const override;
    [[nodiscard]] const QString &text() const { return m_text; }

protected:
    double layout(const PdfTextMeasurer &measurer, double width) override;
    void paintLaidOut(QPainter &painter, QPointF offset, double width) const override;

private:
    QString m_text;
    std::unique_ptr<PdfText> m_tp;
};

// A short gradient divider.
class RuleDoc final : public DocBlock {
public:
    explicit RuleDoc(double gap = 40);
    [[nodiscard]] bool isArabic() const override { return false; }

protected:
    double layout(const PdfTextMeasurer &measurer, double width) override;
    void paintLaidOut(QPainter &painter, QPointF offset, double width) const override;
};

// One option row of a card: its letter, its text, and whether it is the right answer.
struct CardRow {
    QString letter;
    QString text;
    bool correct = false;
};

struct CardDocContent {
    QList<CardRow> rows;
    QString note;
    QString answer;
};

// A numbered question card with optional option rows, answer and note.
class CardDoc final : public DocBlock {
public:
    CardDoc(QString label, QString question, CardDocContent content = {});
    ~CardDoc() override;
    [[nodiscard]] bool isArabic() const override;
    [[nodiscard]] const QString &label() const { return m_label; }
    [[nodiscard]] const QString &question() const { return m_question; }
    [[nodiscard]] const CardDocContent &content() const { return m_content; }

protected:
    double layout(const PdfTextMeasurer &measurer, double width) override;
    void paintLaidOut(QPainter &painter, QPointF offset, double width) const override;

private:
    struct RowLayout;

    QString m_label;
    QString m_question;
    CardDocContent m_content;
    std::unique_ptr<PdfText> m_badge;
    std::unique_ptr<PdfText> m_h;
    std::vector<RowLayout> m_rows;
    std::unique_ptr<PdfText> m_answer;
    std::unique_ptr<PdfText> m_note;
    double m_height = 0;
};

} // namespace ivra::pdf
