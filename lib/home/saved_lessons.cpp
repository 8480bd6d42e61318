/*
 * Holds one factory for the whole process in a function-local static; while it is set,
 * makeHomeWhiteboardApi uses it and ignores app.
 */
#include "saved_lessons.h"

namespace ivra::home {

namespace {

HomeWhiteboardApiFactory &factory()
{
    static HomeWhiteboardApiFactory current;
    return current;
}

} // namespace

std::unique_ptr<whiteboard::WhiteboardApi> makeHomeWhiteboardApi(firebase::FirebaseApp &app)
{
    return factory() ? factory()() : std::make_unique<whiteboard::WhiteboardApi>(&app);
}

void setHomeWhiteboardApiFactory(HomeWhiteboardApiFactory factory_)
{
    factory() = std::move(factory_);
}

} // namespace ivra::home
