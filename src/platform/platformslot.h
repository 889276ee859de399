#pragma once

#include <memory>

namespace quorvi {

// The one instance of a platform interface in use: the one the host (or a
// test) installed, else a StandIn made on first use.
//
//   PermissionService &permissionService() { return PlatformSlot<PermissionService, DesktopPermissionService>::get(); }
template <typename Interface, typename StandIn>
struct PlatformSlot {
    static Interface &get()
    {
        auto &p = slot();
        if (!p)
            p = std::make_shared<StandIn>();
        return *p;
    }
    static void set(std::shared_ptr<Interface> instance) { slot() = std::move(instance); }

private:
    static std::shared_ptr<Interface> &slot()
    {
        static std::shared_ptr<Interface> instance;
        return instance;
    }
};

} // namespace quorvi
