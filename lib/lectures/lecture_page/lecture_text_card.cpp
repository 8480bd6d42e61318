/*
 * Creates the chips, the tabs and the three possible bodies once; after that setState only
 * relabels, enables, shows or hides them. The actions are handed to the chips and the tabs at
 * construction, so taps go straight to the owner, which answers with a new State. Exactly one body
 * is visible at a time.
 */
#include "lecture_text_card.h"

#include "chip_wrap.h"
#include "lecture_chip.h"
#include "lecture_page_style.h"
#include "lecture_tabs.h"
#include "writing_indicator.h"

#include <lectures/lecture_texts.h>
#include <ui_kit/kit/colors.h>

#include <i18n/script.h>
#include <i18n/typeface.h>
#include <ui/text/icons.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QLabel>
#include <QVBoxLayout>

namespace ivra::lectures {

namespace {

// Plain text as a label's rich text, so it can take the line height; the text's own letters
// decide its direction.
QString bodyHtml(const QString &text, Qt::LayoutDirection fallback)
{
    // The fallback counts only when the text yields no direction. Below, the line height comes to
    // 1.65 * 15.5 = 25.575, written as 25.6px. The text is escaped, so a "<" in it stays a letter,
    // and it is inserted last, so a "%1" in it is not taken for a placeholder.
    const bool rtl = i18n::ivraTextDirection(text).value_or(fallback) == Qt::RightToLeft;
    // The line height in pixels: a percentage would scale the font's own line spacing, not its size.
    return QStringLiteral("<div dir=\"%1\" align=\"%2\" style=\"line-height:%3px; color:%4; font-weight:%5; "
                          "white-space:pre-wrap\">%6</div>")
        .arg(
            rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"), rtl ? QStringLiteral("right") : QStringLiteral("left"))
        .arg(kBodyLineHeight * kBodyTextSize, 0, 'f', 1)
        .arg(kBodyInk.name())
        .arg(kBodyWeight)
        .arg(text.toHtmlEscaped());
}

} // namespace

LectureTextCard::LectureTextCard(QWidget *parent, Actions actions)
    : QWidget(parent)
    , m_chipRow(new ChipWrap(this, kChipSpacing))
{
    // Each chip goes into both the row, which lays it out, and m_chips, whose positions chip()
    // looks up by enum value. Adding a chip means changing the enum and these calls together.
    const auto chip = [this](uint icon, const QString &key, std::function<void()> onTap) {
        auto *made = new LectureChip(m_chipRow, icon, lectureText(key), std::move(onTap));
        m_chipRow->add(made);
        m_chips.append(made);
    };
    // In the order of Chip.
    chip(icons::round::kTranslate, QStringLiteral("translate"), std::move(actions.translate));
    chip(icons::round::kContentCopy, QStringLiteral("copy"), std::move(actions.copy));
    chip(icons::round::kIosShare, QStringLiteral("share"), std::move(actions.share));
    chip(icons::round::kLightbulb, QStringLiteral("rephrase"), std::move(actions.simpler));
    chip(icons::round::kChecklist, QStringLiteral("structure"), std::move(actions.structure));
    m_tabs
        = new LectureTabs(this, { lectureText(QStringLiteral("summary")), lectureText(QStringLiteral("transcript")) },
            kTranscriptTab, std::move(actions.tab));
    m_writing = new WritingIndicator(this, lectureText(QStringLiteral("writing")));
    m_empty = kit::sheets::styledLabel(
        lectureText(QStringLiteral("empty_tr")), i18n::ivraFont(15, 600, { .color = kit::kGrey, .height = 1.4 }), this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(kBodyMinHeight);
    m_text
        = kit::sheets::styledLabel(QString(), i18n::ivraFont(kBodyTextSize, kBodyWeight, { .color = kBodyInk }), this);
    m_text->setTextFormat(Qt::RichText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFocusPolicy(Qt::StrongFocus);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCardSectionGap);
    column->addWidget(m_chipRow);
    column->addWidget(m_tabs);
    column->addWidget(m_writing);
    column->addWidget(m_empty);
    column->addWidget(m_text);
    // Must come last, since setState uses all the widgets made above. The default State has no
    // text, so the card starts on the empty note with the transcript tab selected.
    setState({});
}

LectureChip *LectureTextCard::chip(Chip which) const
{
    // The enum value is the list index; a value without a chip would give null, which setState
    // does not check for.
    return m_chips.value(int(which));
}

void LectureTextCard::setState(const State &state)
{
    // One chip serves both ways: it offers the original while a translation is shown, and
    // translation otherwise.
    chip(Chip::Translate)
        ->setLabel(state.translated ? icons::round::kReplay : icons::round::kTranslate,
            lectureText(state.translated ? QStringLiteral("original") : QStringLiteral("translate")));
    chip(Chip::Simpler)->setVisible(state.rewrites);
    chip(Chip::Structure)->setVisible(state.rewrites);
    for (LectureChip *one : m_chips)
        one->setEnabled(!state.writing);
    chip(Chip::Share)->setBusy(state.sharing);
    // New labels and hidden chips change the room the row needs, so the layout has to ask it
    // again.
    m_chipRow->updateGeometry();
    m_tabs->setSelected(state.summaryTab ? kSummaryTab : kTranscriptTab);

    // Writing wins even when there is text, and text of nothing but whitespace counts as empty.
    m_body = state.writing ? Body::Writing : state.text.trimmed().isEmpty() ? Body::Empty : Body::Text;
    m_writing->setVisible(m_body == Body::Writing);
    m_empty->setVisible(m_body == Body::Empty);
    m_text->setVisible(m_body == Body::Text);
    // Setting the label again would drop the reader's selection, so an unchanged text is left
    // alone. m_shown outlives a hidden label: when the same text returns after writing, the label
    // still holds it.
    if (m_body == Body::Text && state.text != m_shown) {
        m_shown = state.text;
        m_text->setText(bodyHtml(m_shown, layoutDirection()));
        // Read out as the words, not as the markup that carries the line height.
        m_text->setAccessibleName(m_shown);
    }
}

} // namespace ivra::lectures
