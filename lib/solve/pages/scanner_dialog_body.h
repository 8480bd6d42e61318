#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace ivra::kit {
class IvraCardBox;
}
namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

// One card of a help dialog: an icon tile, a bold title and a line under it.
struct DialogTip {
    uint icon = 0;
    QString title;
    QString text;
};

// A white card for a tip.
[[nodiscard]] kit::IvraCardBox *tipCard(const DialogTip &tip);

struct ScannerDialogContent {
    QString title;
    QString subtitle;
    uint icon = 0;
    std::vector<kit::IvraCardBox *> cards; // taken over
    QString button; // closes the dialog
};

// Lays the dialog's frame with its cards and its closing button into host; haptics feels the
// button's tap (nullptr: not felt).
void buildScannerDialog(QWidget *host, ui::Haptics *haptics, ScannerDialogContent content);

} // namespace ivra::solve
