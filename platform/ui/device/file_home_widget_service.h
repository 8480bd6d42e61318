#pragma once

#include "home_widget_service.h"

#include <core/app_group_storage.h>

#include <optional>

namespace ivra::ui {

// The desktop widget program watches the group's files in the shared data folder, so saving
// and reloading both go through AppGroupStorage. A widget is added by starting the program with
// "--add KIND FAMILY", which hands the request to the running one.
class FileHomeWidgetService final : public HomeWidgetService {
public:
    QCoro::Task<Result<void>> setAppGroupId(QString groupId) override;
    QCoro::Task<Result<void>> saveWidgetData(QString key, QString value) override;
    QCoro::Task<Result<void>> updateWidget(QString kind) override;
    [[nodiscard]] bool canPinWidgets() const override;
    Result<void> pinWidget(const QString &kind, const QString &family) override;

    // $IVRA_WIDGETS_PROGRAM, else ivra-widgets beside this program (installed) or in the build
    // tree, else on PATH; empty when there is none.
    [[nodiscard]] static QString widgetProgram();

private:
    [[nodiscard]] Result<AppGroupStorage *> storage();

    std::optional<AppGroupStorage> m_storage;
};

} // namespace ivra::ui
