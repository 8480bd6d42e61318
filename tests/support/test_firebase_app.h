#pragma once

#include <firebase/firebase_app.h>

namespace ivra::test {

// The process's one Firebase app as a test holds it: opened when made, closed when it goes. A
// fixture keeps one in a std::optional: emplacing it again is the app's next start, resetting it
// closes the app, and a test never closes the app by hand.
class TestFirebaseApp {
public:
    explicit TestFirebaseApp(const QString &dataDir,
        const firebase::FirebaseOptions &options = firebase::FirebaseOptions::embedded(),
        firebase::Backend backend = firebase::Backend::embedded)
        : m_app(firebase::FirebaseApp::initializeForTest(dataDir, options, backend))
    {
    }
    ~TestFirebaseApp() { firebase::FirebaseApp::shutdown(); }
    TestFirebaseApp(const TestFirebaseApp &) = delete;
    TestFirebaseApp &operator=(const TestFirebaseApp &) = delete;

    [[nodiscard]] firebase::FirebaseApp &app() const { return m_app; }

private:
    firebase::FirebaseApp &m_app;
};

} // namespace ivra::test
