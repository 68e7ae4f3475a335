#include "framework/resources_init.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initKestvruResources()
{
    Q_INIT_RESOURCE(kestvru);
}

namespace kest {

void InitResources()
{
    static const bool done = [] {
        initKestvruResources();
        return true;
    }();
    (void)done;
}

}  // namespace kest
