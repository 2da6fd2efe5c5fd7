// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit-free tests' private home folders.
#include "test_home.h"

namespace {
const bool kTestHome = PointXdgFoldersAtTestHome();
}  // namespace
