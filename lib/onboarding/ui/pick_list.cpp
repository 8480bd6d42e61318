/*
 * Stacks a search box over one area that first holds a spinner and, from the first setRows on, a
 * scrolling list. Each change of the text calls the owner back; the owner can read search() and
 * hand over a whole new set of rows. Nothing is filtered here.
 */
#include "pick_list.h"

#include "onb_style.h"

#include <ui/text/icons.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/spinner.h>

#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::onboarding {

namespace {

const kit::IvraFieldStyle kSearchStyle = { .textSize = 17,
    .textWeight = 600,
    .hintSize = 16,
    .hintWeight = 500,
    .hintAlpha = 0.5,
    .fillAlpha = 0.1,
    .iconAlpha = 0.75,
    .radius = 16,
    .idleBorderAlpha = 0.22,
    .idleBorderWidth = 1,
    .focusedBorderWidth = 1.8,
    .paddingX = 14,
    .paddingY = 14,
    .iconBox = 44,
    .iconSize = 22 };

// The white spinner shown until the list's data is there.
class ListSpinner final : public QWidget {
public:
    explicit ListSpinner(QWidget *parent)
        : QWidget(parent)
        , m_spin(new kit::SpinnerAnimation(this))
    {
        m_spin->setRunning(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(width() / 2.0 - 18, height() / 2.0 - 18, 36, 36);
        kit::paintSpinner(p, box, Qt::white, 2.5, m_spin->phase());
    }

private:
    kit::SpinnerAnimation *m_spin;
};

} // namespace

PickList::PickList(QWidget *parent, const QString &hint, std::function<void()> onSearch)
    : QWidget(parent)
    , m_field(new kit::IvraField(this, { .hint = hint, .prefixIcon = icons::round::kSearch }, kSearchStyle))
    , m_scroll(new kit::IvraScrollArea(this))
    , m_spinner(new ListSpinner(this))
{
    m_field->lineEdit()->setAccessibleName(hint);
    m_field->lineEdit()->setInputMethodHints(Qt::ImhNoAutoUppercase);
    // Runs on each change, also one made by code. onSearch has to hold a callable, as calling an
    // empty std::function throws.
    connect(m_field->lineEdit(), &QLineEdit::textChanged, this, [onSearch = std::move(onSearch)] { onSearch(); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(m_field);
    // Spinner and list have the same stretch and are never visible together, so the list appears
    // just where the spinner was.
    column->addWidget(m_spinner, 1);
    column->addWidget(m_scroll, 1);
    m_scroll->hide();
}

QString PickList::search() const
{
    return m_field->text();
}

void PickList::setRows(const QList<QWidget *> &rows)
{
    // Only the first call swaps the two; an empty set of rows counts as loaded too.
    if (!m_loaded) {
        m_loaded = true;
        m_spinner->hide();
        m_scroll->show();
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(8);
    for (QWidget *row : rows)
        column->addWidget(row);
    column->addStretch(1);
    // takeWidget gives the old content back to the caller, so it is deleted here with the rows
    // still in it.
    delete m_scroll->takeWidget();
    m_scroll->setContent(content);
}

} // namespace ivra::onboarding
