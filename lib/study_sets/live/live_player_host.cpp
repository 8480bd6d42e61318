#include "live_study_page.h"

#include <i18n/typeface.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QLabel>

namespace ivra::study {

// Until the players are here: the number of items made so far.
QWidget *IvraLiveStudyPage::buildPlayer()
{
    auto *label = kit::sheets::styledLabel(QString::number(m_doc.made), kit::ivraFont(40, 800));
    label->setAlignment(Qt::AlignCenter);
    m_player = label;
    return label;
}

void IvraLiveStudyPage::updatePlayer()
{
    if (auto *label = qobject_cast<QLabel *>(m_player.data()))
        label->setText(QString::number(m_doc.made));
}

} // namespace ivra::study
