#pragma once

#include <QCoreApplication>

#include <memory>

namespace ivra {

// The one installed implementation of a service interface: a Default made on first use unless
// a test installed another (its fakes). Implementations hold QObjects, so the slot is emptied
// when the application object goes rather than at static destruction.
template <typename Interface, typename Default> class ServiceSlot {
public:
    [[nodiscard]] static Interface &get()
    {
        if (!installed())
            install(std::make_unique<Default>());
        return *installed();
    }

    // nullptr: back to a Default on next use.
    static void install(std::unique_ptr<Interface> replacement)
    {
        releaseOnExit();
        installed() = std::move(replacement);
    }

    // Installs a fresh T and returns it for scripting.
    template <typename T> static T &installNew()
    {
        auto made = std::make_unique<T>();
        T &ref = *made;
        install(std::move(made));
        return ref;
    }

private:
    static std::unique_ptr<Interface> &installed()
    {
        static std::unique_ptr<Interface> implementation;
        return implementation;
    }

    static void releaseOnExit()
    {
        static const bool registered = [] {
            qAddPostRoutine([] { installed().reset(); });
            return true;
        }();
        Q_UNUSED(registered);
    }
};

} // namespace ivra
