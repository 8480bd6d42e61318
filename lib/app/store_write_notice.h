#pragma once

class QWidget;

namespace ivra::app {

// Shows the kit's error message over window whenever the app's document store refuses a
// write: most callers only log their write errors, so without this the student never learns
// that nothing was saved. Ends with window.
void noticeStoreWriteFailures(QWidget *window);

// Tells the student once, over window, that the saved settings could not be read and the
// defaults stand in for them; nothing when they were read.
void noticeUnreadablePreferences(QWidget *window);

// Tells the student once, over window, that the cloud configuration exists but could not be
// read, so their work stays on this computer; nothing when it was read or is absent.
void noticeUnreadableCloudConfiguration(QWidget *window);

// Follows the signed-in account while window lives and tells the student, over window, when it
// ended (the account was deleted or disabled on another computer): the app has let go of it and
// signed them out.
void noticeEndedSignIn(QWidget *window);

} // namespace ivra::app
