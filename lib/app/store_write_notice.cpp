#include "store_write_notice.h"

#include <ui_kit/kit/toast.h>
#include <ui_kit/progress/errors.h>

#include <firebase/firestore/firestore.h>

#include <QWidget>

namespace ivra::shell {

void noticeStoreWriteFailures(QWidget *window)
{
    QObject::connect(&firebase::Firestore::instance(), &firebase::Firestore::writeFailed, window,
        [window](const Error &error) { kit::ivraToast(window, kit::IvraErrors::message(window, error.code), true); });
}

} // namespace ivra::shell
