/*
 * Builds the authentication page without a parent, leaving ownership to the caller.
 */
#include "sign_in_stand_in.h"

#include <sign_in/auth_page.h>

namespace ivra::shell {

QWidget *signInStandInPage()
{
    return new backend::IvraAuthPage(false);
}

} // namespace ivra::shell
