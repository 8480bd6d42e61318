/*
 * Shows the guide for the plus button: a gradient card with a pointer, a short text, four chips
 * and a button to go on. createWalkthroughTargets describes the plus button as the one target and
 * makes a PlusGuideCard when its content is asked for, with a callback that moves the coach mark
 * on. The guide finds the plus button in its window by object name, and placement turns the
 * button's centre into positions for card and pointer. Entrance steps and resizes both run place,
 * which moves the card, while the guide itself paints the pointer and the card's glow.
 */
#include "plus_guide_card.h"

#include "home_chips.h"

#include <home/engine/plus_guide.h>
#include <i18n/text_pick.h>
#include <i18n/text_table.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>
#include <ui/device/haptics.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace ivra::home {

namespace {

// Each row is a key and its eight texts, told apart by position alone: English, Arabic, Spanish,
// French, Hindi, Traditional Chinese, Turkish, German. A new row has to keep that order, or a
// language would show another's text.
constexpr i18n::TextRow kGuideRows[] = {
    { u"title",
        { u"Everything starts here", u"كل شي يبدأ من هنا", u"Todo empieza aquí", u"Tout commence ici",
            u"सब कुछ यहीं से शुरू होता है", u"一切從這裡開始", u"Her şey burada başlar", u"Hier fängt alles an" } },
    { u"body",
        { u"Tap + and pick what you have. IvraAI turns it into answers, quizzes, flashcards and lessons.",
            u"اضغط + واختر اللي عندك، ويحوله IvraAI لحلول واختبارات وبطاقات ودروس.",
            u"Toca + y elige lo que tienes. IvraAI lo convierte en respuestas, quizzes, tarjetas y lecciones.",
            u"Touche + et choisis ce que tu as. IvraAI en fait des réponses, des quiz, des cartes et des leçons.",
            u"+ दबाएँ और जो आपके पास है उसे चुनें। IvraAI उसे जवाब, क्विज़, फ्लैशकार्ड और लेसन में बदल देता है।",
            u"點 + 選擇你手上的內容，IvraAI 會把它變成解答、測驗、閃卡和課程。",
            u"+ simgesine dokun ve elindekini seç. IvraAI onu cevaplara, testlere, bilgi kartlarına ve derslere "
            u"dönüştürür.",
            u"Tippe auf + und wähle, was du hast. IvraAI macht daraus Antworten, Quizze, Karteikarten und "
            u"Lektionen." } },
    { u"snap",
        { u"Snap & Solve", u"صور وحل", u"Foto y resuelve", u"Photo & solution", u"स्नैप-सॉल्व", u"拍照解題", u"Çek & Çöz",
            u"Foto & Lösung" } },
    { u"rec",
        { u"Record a lecture", u"سجل محاضرة", u"Graba una clase", u"Enregistre un cours", u"लेक्चर रिकॉर्ड करें",
            u"錄下課堂", u"Ders kaydet", u"Vorlesung aufnehmen" } },
    { u"pdf",
        { u"Upload notes", u"ارفع ملفاتك", u"Sube apuntes", u"Importe tes notes", u"नोट्स अपलोड करें", u"上傳筆記",
            u"Not yükle", u"Notizen hochladen" } },
    { u"tutor",
        { u"AI tutor", u"المعلم الذكي", u"Tutor IA", u"Tuteur IA", u"AI ट्यूटर", u"AI 家教", u"Yapay zekâ öğretmen",
            u"KI-Tutorin" } },
    { u"ok", { u"Got it", u"تمام", u"Entendido", u"Compris", u"समझ गया", u"知道了", u"Anladım", u"Verstanden" } },
};
const i18n::TextTable kGuideTexts(u"plus-guide", kGuideRows);

// key is looked up among kGuideRows, so a new call needs its row there first.
QString guideText(const char16_t *key)
{
    return kGuideTexts.text(QString::fromUtf16(key));
}

constexpr QColor kShade = kit::kDeepNavy;
constexpr double kGuideRadius = 26;
const kit::BoxShadow kCardGlow = { kit::withAlpha(kit::kPeriwinkle, 0.45), QPointF(0, 10), 26, 0 };

// The card's glow reaches above the pointer and further below than the button's glow: the guide
// keeps that as room of its own.
int glowRoomAbove()
{
    // Only the part of the glow that is higher than the pointer needs extra room: if it reached 30
    // up and the pointer were 12 high, 18 would be added. A glow shorter than the pointer adds 0,
    // not a negative room.
    return std::max(0, kit::roundedOut(kit::shadowExtent({ kCardGlow })).top() - int(kPointerHeight));
}

int roomBelow()
{
    // At least 40 even when the glow needs less, which also takes in the 16 the card sits lower
    // when its entrance starts.
    return std::max(40, kit::roundedOut(kit::shadowExtent({ kCardGlow })).bottom());
}

// The gradient card itself; the guide paints its glow underneath, and it paints its button's over
// its face.
class GuideCard final : public QWidget {
public:
    explicit GuideCard(QWidget *parent)
        : QWidget(parent)
        , m_shadows(new kit::HeldShadows(this))
    {
    }

    [[nodiscard]] kit::HeldShadows &shadows() const { return *m_shadows; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 1 px line is centred on its path, so moving the path half a pixel inwards keeps the
        // whole border inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, kit::kIndigo);
        fill.setColorAt(1, kit::kNavy);
        p.setPen(QPen(kit::withAlpha(Qt::white, 0.18), 1));
        p.setBrush(fill);
        p.drawRoundedRect(box, kGuideRadius, kGuideRadius);
        m_shadows->paint(p, event->region());
    }

private:
    kit::HeldShadows *m_shadows;
};

// The small round "+" badge beside the title.
class PlusBadge final : public QWidget {
public:
    explicit PlusBadge(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle = QRectF(rect());
        QLinearGradient fill(circle.topLeft(), circle.topRight());
        fill.setColorAt(0, kit::kPeriwinkle);
        fill.setColorAt(1, kit::kCyan);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(circle);
        // Taking 6 off each side of the 36 px circle leaves 24 px for the icon.
        ui::drawIcon(p, circle.adjusted(6, 6, -6, -6), icons::round::kAdd, Qt::white);
    }
};

} // namespace

// haptics is held as a plain pointer and used at the tap, so it has to outlive the guide. advance
// may be empty: both places that call it check first.
PlusGuideCard::PlusGuideCard(QWidget *parent, ui::Haptics *haptics, std::function<void()> advance)
    : QWidget(parent)
    , m_card(new GuideCard(this))
    , m_shadows(new kit::HeldShadows(this))
    , m_entrance(new ui::AnimationController(this, 320))
    , m_haptics(haptics)
    , m_advance(std::move(advance))
{
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(new PlusBadge(m_card), 0, Qt::AlignTop);
    QLabel *title = kit::sheets::styledLabel(guideText(u"title"), i18n::ivraFont(21, 800, { .height = 1.15 }), m_card);
    // Wrapping makes the column's height depend on its width, which is why place and
    // heightForWidth ask the layout for the height at a given width.
    title->setWordWrap(true);
    top->addWidget(title, 1);
    column->addLayout(top);
    QLabel *body = kit::sheets::styledLabel(guideText(u"body"),
        i18n::ivraFont(15, 500, { .color = kit::withAlpha(Qt::white, 0.84), .height = 1.4 }), m_card);
    body->setWordWrap(true);
    column->addWidget(body);
    column->addWidget(new HomeChips(m_card,
        {
            { QStringLiteral("📷"), guideText(u"snap"), kit::withAlpha(Qt::white, 0.10) },
            { QStringLiteral("🎙️"), guideText(u"rec"), kit::withAlpha(Qt::white, 0.10) },
            { QStringLiteral("📄"), guideText(u"pdf"), kit::withAlpha(Qt::white, 0.10) },
            { QStringLiteral("🧑‍🏫"), guideText(u"tutor"), kit::withAlpha(Qt::white, 0.10) },
        },
        { .fontSize = 13, .text = Qt::white, .border = kit::withAlpha(Qt::white, 0.14), .padX = 10, .padY = 6 }));
    m_ok = new kit::IvraGlowButton(m_card, kit::kGlowButtonStyle,
        { .label = guideText(u"ok"),
            .onTap =
                [this] {
                    // Only this button gives feedback here; a tap beside the card advances without
                    // it.
                    ui::feel(m_haptics, ui::HapticKind::LightImpact);
                    if (m_advance)
                        m_advance();
                },
            .height = 50 });
    column->addWidget(m_ok);
    static_cast<GuideCard *>(m_card)->shadows().cast(m_ok);
    // The card's glow falls outside the card, so this widget paints it, while the button's glow
    // falls on the card and is the card's to paint.
    m_shadows->cast(m_card, kGuideRadius, { kCardGlow });
    // Connected before the animation starts, so that no step passes without moving the card.
    connect(m_entrance, &ui::AnimationController::valueChanged, this, &PlusGuideCard::place);
    m_entrance->animateTo(1.0, 320, ui::Curves::easeOutCubic);
}

// Worked out afresh by place and at each paint, so it goes by where the plus button is at that
// moment. When no such button is visible, the centre passed on is empty.
PlusGuidePlacement PlusGuideCard::placement() const
{
    PlusGuidePlacement at = plusGuidePlacement(
        width() - 2 * kGuideContentPadding, _plusCenterX(this), layoutDirection() == Qt::RightToLeft);
    // The placement counts from the left edge of the padded column; adding the padding turns
    // cardLeft into this widget's coordinates. pointerLeft needs no shift, because it counts from
    // the card.
    at.cardLeft += kGuideContentPadding;
    return at;
}

double PlusGuideCard::pointerLeft() const
{
    return placement().pointerLeft;
}

int PlusGuideCard::heightForWidth(int width) const
{
    // Has to agree with the cardWidth that place gives the card: at another width the text would
    // wrap differently and the height would no longer match.
    const double w = std::min<double>(width - 2 * kGuideContentPadding, kGuideMaxWidth);
    return glowRoomAbove() + int(kPointerHeight) + m_card->layout()->heightForWidth(int(w)) + roomBelow();
}

void PlusGuideCard::resizeEvent(QResizeEvent *)
{
    place();
}

void PlusGuideCard::place()
{
    const PlusGuidePlacement at = placement();
    const int h = m_card->layout()->heightForWidth(int(at.cardWidth));
    // The card starts 16 lower and moves up as the entrance runs: 16 at value 0, 4 at 0.75 and 0
    // at 1.
    const double rise = 16 * (1 - m_entrance->value());
    m_card->setGeometry(int(at.cardLeft), glowRoomAbove() + int(kPointerHeight + rise), int(at.cardWidth), h);
    // Moving the card does not repaint the pointer and the glow for their new place; those belong
    // to this widget.
    update();
}

void PlusGuideCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Beside the column the card keeps to lies the overlay, where a tap goes on.
    const double x = event->position().x();
    // Releases the card leaves unhandled arrive here too, in this widget's coordinates. Within the
    // column they are passed on to the parent, and in the strips beside it they advance. Were the
    // padding 20 and the width 400, x from 20 to just under 380 would be passed on.
    if (x >= kGuideContentPadding && x < width() - kGuideContentPadding) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_advance)
        m_advance();
}

void PlusGuideCard::paintEvent(QPaintEvent *event)
{
    // The pointer: an upward triangle just above the card, towards the button.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_entrance->value());
    const double left = m_card->x() + pointerLeft();
    // The card's position already holds the entrance's rise, so the pointer moves along with it.
    const double bottom = m_card->y();
    QPainterPath triangle;
    // The base dips half a pixel below the card's top edge. The card, being a child, is painted
    // later and covers that overlap, so no gap shows between them.
    triangle.moveTo(left, bottom + 0.5);
    triangle.lineTo(left + kPointerWidth / 2, bottom - kPointerHeight);
    triangle.lineTo(left + kPointerWidth, bottom + 0.5);
    triangle.closeSubpath();
    // The colour the card's gradient starts with, so that pointer and card look like one piece.
    p.fillPath(triangle, kit::kIndigo);
    // The card's glow, fading in with it, over the pointer and under the card.
    m_shadows->paint(p, event->region());
}

// Gives the button's middle in window coordinates, or nothing when there is no widget, no button
// of that name, or it is hidden. A button 92 wide with its left edge at 200 in the window gives
// 246.
std::optional<double> _plusCenterX(const QWidget *anyInWindow)
{
    const QWidget *window = anyInWindow ? anyInWindow->window() : nullptr;
    const QWidget *plus = window ? window->findChild<QWidget *>(QString::fromLatin1(IvraPlusGuide::kPlusKey)) : nullptr;
    if (!plus || !plus->isVisible())
        return std::nullopt;
    // mapTo needs an ancestor, and the window is one, since the button was found among its
    // descendants.
    return plus->mapTo(window, QPointF(plus->width() / 2.0, 0)).x();
}

// The target keeps haptics for the guides it makes later, so haptics has to live as long as the
// target may be used.
QList<ui::CoachMarkTarget> createWalkthroughTargets(ui::Haptics *haptics, std::function<void()> onTargetTap)
{
    ui::CoachMarkTarget plus;
    plus.key = QString::fromLatin1(IvraPlusGuide::kPlusKey);
    plus.shape = ui::CoachMarkTarget::Shape::Circle;
    // The top padding below may be negative. If the glow's room were 18, it would be 2 - 18 = -16:
    // the guide starts 16 above the hole's lower edge, place adds the 18 back, and the settled
    // pointer's tip lies 2 below the hole.
    plus.align = ui::CoachMarkTarget::ContentAlign::Below;
    // The guide spans the overlay and keeps its card off the sides itself, so the card's button
    // casts its glow past the card; its pointer starts 2 below the hole, its glow's room above.
    plus.contentPadding = QMargins(0, 2 - glowRoomAbove(), 0, 18);
    plus.enableOverlayTap = true;
    plus.enableTargetTap = true;
    plus.onTargetTap = std::move(onTargetTap);
    plus.content = [haptics](ui::CoachMark *mark) {
        // Each call makes a new guide without a parent and leaves placing it to the caller. The
        // mark may be gone by the time of a tap, so it is held by a guarded pointer and checked.
        return new PlusGuideCard(nullptr, haptics, [mark = QPointer(mark)] {
            if (mark)
                mark->next();
        });
    };
    return { plus };
}

ui::CoachMarkOptions plusGuideOptions()
{
    // An opacity of 0.9 lets a tenth of the page show through the shade.
    return { .shadowColor = kShade, .opacity = 0.9, .focusPadding = 14, .skipLabel = {} };
}

} // namespace ivra::home
