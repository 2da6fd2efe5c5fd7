// The Qt tests' private home folders.
#include "../test_home.h"

namespace {
const bool kTestHome = PointXdgFoldersAtTestHome();
}  // namespace
