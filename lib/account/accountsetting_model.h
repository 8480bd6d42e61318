#pragma once

#include <core/change_notifier.h>

#include <QString>

namespace ivra::account {

// The settings page's model: the name sheet's text, kept by the page so it outlives the sheet.
struct AccountsettingModel {
    ValueNotifier<QString> nameController;
};

} // namespace ivra::account
