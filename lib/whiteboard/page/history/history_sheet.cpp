/*
 * Lists the saved lessons in a sheet and reports what the user does with them. The constructor
 * lays out the fixed header and the scroll area, then rebuild fills the latter, and does so again
 * whenever the controller notifies. Each rebuild makes a whole new body from the session's state
 * and swaps it for the old one, so rows are not updated in place. Opening a lesson ends the sheet
 * with the lesson's id as its result, while deleting is left to the callback and the sheet stays
 * open.
 */
#include "history_sheet.h"

#include <whiteboard/page/date_label.h>
#include <whiteboard/page/page_style.h>
#include <whiteboard/page/page_texts.h>
#include <whiteboard/page/page_widgets.h>
#include <whiteboard/page/start/lesson_row.h>
#include <whiteboard/player/whiteboard_controller.h>

#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/spinner.h>
#include <ui_kit/sheets/sheet_handle.h>
#include <ui_kit/sheets/sheet_style.h>

#include <core/clock.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::whiteboard {

namespace {

class Spinner final : public QWidget {
public:
    Spinner(QWidget *parent, const QColor &color)
        : QWidget(parent)
        , m_color(color)
        , m_spin(new kit::SpinnerAnimation(this))
    {
        setMinimumHeight(80);
        // Runs for the widget's whole life. The animation is its child, so it ends when a rebuild
        // drops the body.
        m_spin->setRunning(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        kit::paintSpinner(p, QRectF(width() / 2.0 - 18, height() / 2.0 - 18, 36, 36), m_color, 2.5, m_spin->phase());
    }

private:
    QColor m_color;
    kit::SpinnerAnimation *m_spin;
};

} // namespace

WbHistorySheet::WbHistorySheet(WhiteboardController &controller, const Clock &clock, bool isAr, const QColor &brand,
    std::function<void(const SessionSummary &)> onDelete)
    : m_c(&controller)
    , m_clock(clock)
    , m_isAr(isAr)
    , m_brand(brand)
    , m_onDelete(std::move(onDelete))
    , m_scroll(new kit::IvraScrollArea(this, kit::kScrollBarOnLight))
{
    setObjectName(QStringLiteral("wb-history"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);
    column->addWidget(new kit::IvraSheetHandle(this), 0, Qt::AlignHCenter);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(20, 14, 20, 8);
    header->setSpacing(8);
    header->addWidget(kit::sheets::iconLabel(icons::round::kHistory, 22, brand, this));
    header->addWidget(wbLabel(wbtext::kMyLessons.pick(isAr), wbUi(18, wbcolor::kDarkText, 800), this), 1);
    column->addLayout(header);
    column->addWidget(m_scroll, 1);
    connect(m_c, &ChangeNotifier::changed, this, &WbHistorySheet::rebuild);
    // Fills the sheet at once instead of waiting for the first notification.
    rebuild();
}

void WbHistorySheet::rebuild()
{
    // The pointer turns null when the controller is destroyed; the rows already shown then stay.
    if (!m_c)
        return;
    auto *body = new QWidget;
    auto *list = new QVBoxLayout(body);
    // Asked before the list is tested for being empty, since an empty list means "no lessons" only
    // after loading.
    if (!m_c->session().recentLoaded()) {
        list->addWidget(new Spinner(body, m_brand));
    } else if (m_c->session().recent().empty()) {
        auto *empty = wbLabel(wbtext::kNoLessons.pick(m_isAr), wbUi(15, wbcolor::kMuted), body, true);
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(32, 32, 32, 32);
        list->addWidget(empty);
    } else {
        list->setContentsMargins(16, 4, 16, 24);
        list->setSpacing(0);
        // Read once, so all rows are dated against the same moment even if midnight passes during
        // the loop.
        const QDateTime now = m_clock.now();
        for (const SessionSummary &session : m_c->session().recent()) {
            const QString subtitle = wbDateLabel(session.updatedAt, now, m_isAr) + QStringLiteral(" · ")
                + wbAnswers(session.turnCount, m_isAr);
            // The callbacks hold copies of the id and the session, because the controller's list
            // can change while the rows exist.
            list->addWidget(new WbLessonRow(
                body, m_brand, session.title, subtitle,
                [this, id = session.id] { kit::sheets::closeOwnRoute(this, Value(id)); },
                [this, session] { m_onDelete(session); }));
        }
    }
    // Takes up the spare height, so a short list stays at the top.
    list->addStretch(1);
    // Taken out first: the old rows may be inside the tap that brought us here.
    QWidget *old = m_scroll->takeWidget();
    m_body = body;
    // The cast holds because the constructor creates m_scroll as an IvraScrollArea; the member is
    // declared by its base class.
    static_cast<kit::IvraScrollArea *>(m_scroll)->setContent(body);
    if (old)
        old->deleteLater(); // parentless now, so hidden
}

// Reads the rows of the current body, not the controller's list. The result is empty while the
// spinner or the "no lessons" text shows, and an old body awaiting deletion is not counted.
QStringList WbHistorySheet::shownTitles() const
{
    QStringList out;
    if (m_body)
        for (const WbLessonRow *row : m_body->findChildren<WbLessonRow *>())
            out << row->title();
    return out;
}

void WbHistorySheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The shape reaches 24 px below the widget, where its lower corners are cut off, so only the
    // top looks rounded.
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 24), 24, 24);
}

} // namespace ivra::whiteboard
