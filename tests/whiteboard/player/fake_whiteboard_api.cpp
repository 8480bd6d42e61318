#include "fake_whiteboard_api.h"

// The fakes' meta-object code, compiled with the test program that includes this file rather
// than alone, where it would read the whiteboard's headers once more.
#include "moc_fake_whiteboard_api.cpp"
