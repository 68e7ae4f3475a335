#pragma once
// The mapping the framework tests start from.

#include "framework/view_mapping.h"

namespace kest {

// A plot window's mapping on a 401 x 301 client with the default view.
inline ViewMapping Standard()
{
    ViewMapping m;
    m.SetClient(401, 301);
    m.UpdateMapping();
    return m;
}

} // namespace kest
