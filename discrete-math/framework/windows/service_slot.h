#pragma once
// A replaceable service of the window layer (questions and dialogs, printing): the one a test
// installed, else the Qt implementation, made on first use.

#include <utility>

namespace kest {

template <typename Service, typename QtService>
class ServiceSlot {
public:
    static Service &current() { return installed_ ? *installed_ : qtService(); }
    // Installs service (nullptr: back to the Qt one) and returns the one installed before.
    static Service *install(Service *service) { return std::exchange(installed_, service); }

private:
    static Service &qtService()
    {
        static QtService service;
        return service;
    }
    static inline Service *installed_ = nullptr;
};

} // namespace kest
