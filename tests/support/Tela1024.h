#pragma once

// Included by one source file of a window test: under the offscreen platform
// the screen becomes a 1024x768 display (see TelasTeste.h).

#include "support/TelasTeste.h"

namespace vek::test::tela1024_detail {

inline const TelasTeste tela(R"([{"name": "Tela1024", "x": 0, "y": 0, "width": 1024, "height": 768,
                                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}])");

} // namespace vek::test::tela1024_detail
