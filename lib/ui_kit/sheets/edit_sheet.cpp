#include "edit_sheet.h"

#include "ghost_button.h"
#include "sheet_frame.h"
#include "sheet_style.h"
#include "sheet_texts.h"
#include "sheet_tile.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/toast.h>
#include <ui_kit/progress/busy_scope.h>
#include <ui_kit/ui_kit_log.h>

#include <ui/animation/animated_value.h>
#include <ui/animation/cross_fade_switcher.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <core/clock.h>
#include <core/detached.h>
#include <core/stream.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::kit {

using sheets::_x;

namespace {

constexpr int kSwitchMs = 220;
constexpr double kActionButtonHeight = 54;

// The accent-tinted square beside the sheet's title.
class TrailingTile final : public QWidget {
public:
    TrailingTile(uint icon, QColor accent)
        : m_icon(icon)
        , m_accent(accent)
    {
        setFixedSize(38, 38);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_accent, 0.20));
        p.drawRoundedRect(rect(), 12, 12);
        ui::drawIcon(p, QRectF(9, 9, 20, 20), m_icon, m_accent, layoutDirection() == Qt::RightToLeft);
    }

private:
    uint m_icon;
    QColor m_accent;
};

// The red warning box of the delete confirmation.
class WarningBox final : public QWidget {
public:
    explicit WarningBox(QWidget *parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(withAlpha(sheets::kDanger, 0.45), 1));
        p.setBrush(withAlpha(sheets::kDanger, 0.14));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    }
};

int heightOf(QWidget *content, int width)
{
    return content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
}

// An action's answer, shared with the sheet that may have closed before it came.
struct Answer {
    StreamController<bool> told; // true once answered, false once out of patience
    std::optional<Result<void>> result;
    bool sheetClosed = false;
    QPointer<QWidget> window; // where a failure after the sheet closed is told
};

QCoro::Task<> awaitAnswer(std::function<QCoro::Task<Result<void>>()> action, std::shared_ptr<Answer> answer)
{
    Result<void> result = co_await action();
    if (answer->sheetClosed) {
        if (!result.ok() && answer->window)
            ivraToast(answer->window, _x(QStringLiteral("failed")), true);
        co_return;
    }
    answer->result = std::move(result);
    answer->told.add(true);
}

} // namespace

IvraEditSheet::IvraEditSheet(QWidget *parent, Options options)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_switcher(new ui::CrossFadeSwitcher(nullptr, kSwitchMs))
    , m_height(new ui::AnimatedValue(this, kSwitchMs, 0))
{
    const QString name = trimmedName();
    m_frame = new IvraSheetFrame(this,
        {
            .child = m_switcher,
            .title = name.isEmpty() ? _x(QStringLiteral("options")) : name,
            .subtitle = name.isEmpty() ? QString() : _x(QStringLiteral("options")),
            .onClose = [this] { sheets::closeOwnRoute(this); },
            .trailing = new TrailingTile(m_options.icon, m_options.accent),
            .expand = false,
            .insets = QMargins(18, 10, 18, 18),
            .haptics = m_options.haptics,
        });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // The content's height follows each mode with the cross-fade, anchored at the top.
    connect(m_height, &ui::AnimatedValue::changed, this, [this](double h) { m_switcher->setFixedHeight(qRound(h)); });
    setMode(Mode::Menu);
}

QString IvraEditSheet::trimmedName() const
{
    return m_options.name.trimmed();
}

IvraField *IvraEditSheet::field() const
{
    return m_field;
}

IvraGlowButton *IvraEditSheet::primaryButton() const
{
    return m_primary;
}

IvraGhostButton *IvraEditSheet::cancelButton() const
{
    return m_cancel;
}

QString IvraEditSheet::title() const
{
    const QString name = trimmedName();
    return name.isEmpty() ? _x(QStringLiteral("options")) : name;
}

void IvraEditSheet::openRename()
{
    if (m_options.controller && m_options.controller->value().isEmpty() && !trimmedName().isEmpty())
        m_options.controller->setValue(trimmedName());
    setMode(Mode::Rename);
}

void IvraEditSheet::openConfirm()
{
    setMode(Mode::ConfirmDelete);
}

void IvraEditSheet::backToMenu()
{
    setMode(Mode::Menu);
}

void IvraEditSheet::setMode(Mode mode)
{
    m_mode = mode;
    m_field = nullptr;
    m_primary = nullptr;
    m_cancel = nullptr;
    QWidget *content = mode == Mode::Menu ? buildMenu() : mode == Mode::Rename ? buildRename() : buildConfirm();
    const bool first = m_switcher->currentChild() == nullptr;
    m_switcher->setChild(content, QString::number(int(mode)));
    const int width = m_switcher->width() > 0 ? m_switcher->width() : content->sizeHint().width();
    if (first)
        m_height->jumpTo(heightOf(content, width));
    else
        m_height->animateTo(heightOf(content, width));
    m_switcher->setFixedHeight(qRound(m_height->value()));
    if (m_primary)
        m_frame->shadows().cast(m_primary);
    if (m_field)
        m_field->lineEdit()->setFocus();
    refreshButtons();
}

QWidget *IvraEditSheet::buildMenu()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new IvraSheetTile(content,
        {
            .icon = icons::round::kDraw,
            .title = _x(QStringLiteral("rename")),
            .subtitle = _x(QStringLiteral("rename_s")),
            .onTap = [this] { openRename(); },
            .accent = sheets::kOptionAccent,
            .haptics = m_options.haptics,
        }));
    column->addWidget(new IvraSheetTile(content,
        {
            .icon = icons::round::kDeleteOutline,
            .title = _x(QStringLiteral("delete")),
            .subtitle = _x(QStringLiteral("delete_s")),
            .onTap = [this] { openConfirm(); },
            .accent = sheets::kOptionAccent,
            .danger = true,
            .haptics = m_options.haptics,
        }));
    column->addStretch();
    return content;
}

QWidget *IvraEditSheet::buildRename()
{
    auto *content = new QWidget;
    m_field = new IvraField(content,
        {
            .hint = _x(QStringLiteral("new_name")),
            .prefixIcon = icons::round::kDraw,
            .onSubmitted = [this](const QString &) { (void)save(); },
        });
    QLineEdit *edit = m_field->lineEdit();
    if (m_options.controller)
        edit->setText(m_options.controller->value());
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_options.controller)
            m_options.controller->setValue(text);
        refreshButtons();
    });
    m_cancel = new IvraGhostButton(content,
        { .label = _x(QStringLiteral("cancel")), .height = kActionButtonHeight, .haptics = m_options.haptics });
    m_primary = new IvraGlowButton(content, kGlowButtonStyle,
        {
            .label = _x(QStringLiteral("save")),
            .onTap = [this] { (void)save(); },
            .icon = icons::round::kCheck,
            .height = kActionButtonHeight,
        });
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(m_field);
    column->addWidget(buttonRow(content, m_cancel, m_primary));
    column->addStretch();
    return content;
}

QWidget *IvraEditSheet::buildConfirm()
{
    auto *content = new QWidget;
    const QString name = trimmedName();
    QString question = _x(name.isEmpty() ? QStringLiteral("sure_plain") : QStringLiteral("sure"));
    if (const qsizetype slot = question.indexOf(QLatin1String("{}")); !name.isEmpty() && slot >= 0)
        question.replace(slot, 2, name);
    auto *box = new WarningBox(content);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(sheets::styledLabel(question, i18n::ivraFont(16, 800), box));
    texts->addWidget(sheets::styledLabel(
        _x(QStringLiteral("undo")), i18n::ivraFont(13.5, 500, { .color = withAlpha(Qt::white, 0.75) }), box));
    row->addLayout(texts, 1);
    row->addWidget(sheets::iconLabel(icons::round::kErrorOutline, 26, sheets::kDanger, box));

    m_cancel = new IvraGhostButton(content,
        { .label = _x(QStringLiteral("cancel")), .height = kActionButtonHeight, .haptics = m_options.haptics });
    m_primary = new IvraGlowButton(content, kGlowButtonStyle,
        {
            .label = _x(QStringLiteral("delete")),
            .onTap = [this] { (void)remove(); },
            .icon = icons::round::kDeleteOutline,
            .height = kActionButtonHeight,
            .color = sheets::kDanger,
            .textColor = Qt::white,
        });
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(box);
    column->addWidget(buttonRow(content, m_cancel, m_primary));
    column->addStretch();
    return content;
}

QWidget *IvraEditSheet::buttonRow(QWidget *content, IvraGhostButton *cancel, IvraGlowButton *primary)
{
    auto *row = new QWidget(content);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(cancel, 1);
    layout->addWidget(primary, 1);
    return row;
}

void IvraEditSheet::setBusy(bool busy)
{
    m_busy = busy;
    refreshButtons();
}

void IvraEditSheet::refreshButtons()
{
    if (m_cancel)
        m_cancel->setOnTap(m_busy ? std::function<void()>() : [this] { backToMenu(); });
    if (m_primary) {
        m_primary->setLoading(m_busy);
        if (m_mode == Mode::Rename)
            m_primary->setEnabled(m_field && !m_field->text().trimmed().isEmpty());
    }
}

QCoro::Task<> IvraEditSheet::save()
{
    const QString text = m_options.controller ? m_options.controller->value().trimmed() : QString();
    if (text.isEmpty() || !m_options.onRename)
        co_return;
    // Named and moved in: GCC 12 destroys temporaries of a co_await expression twice, which
    // breaks a rename action that owns anything.
    std::function<QCoro::Task<Result<void>>()> action = [rename = m_options.onRename, text] { return rename(text); };
    co_await run(std::move(action));
}

QCoro::Task<> IvraEditSheet::remove()
{
    if (!m_options.onDelete)
        co_return;
    std::function<QCoro::Task<Result<void>>()> action = m_options.onDelete;
    co_await run(std::move(action));
}

QCoro::Task<> IvraEditSheet::run(std::function<QCoro::Task<Result<void>>()> action)
{
    if (m_busy)
        co_return;
    BusyScope busy(this, &IvraEditSheet::setBusy, true);
    QPointer<IvraEditSheet> self(this);
    auto answer = std::make_shared<Answer>();
    QCoro::Task<Result<bool>> told = nextEvent(answer->told.stream());
    Timer patience;
    patience.setSingleShot(true);
    connect(&patience, &Timer::timeout, this, [answer] { answer->told.add(false); });
    patience.start(kPatienceMs);
    startDetached(awaitAnswer(std::move(action), answer), lcUiKit(), QStringLiteral("Edit sheet action"));
    (void)co_await std::move(told);
    if (!self)
        co_return;
    if (!answer->result) {
        answer->sheetClosed = true;
        answer->window = window();
        busy.keep();
        sheets::closeOwnRoute(this);
        co_return;
    }
    if (answer->result->ok()) {
        // Busy stays set: the sheet is on its way out.
        busy.keep();
        sheets::closeOwnRoute(this);
        co_return;
    }
    ivraToast(this, _x(QStringLiteral("failed")), true);
}

} // namespace ivra::kit
