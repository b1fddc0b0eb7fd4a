#include <gtest/gtest.h>

#include "core/globals.h"

namespace qb {
namespace {

TEST(ProgramState, ResetRestoresDefaults) {
    gIniPath = QStringLiteral("/tmp/x.ini");
    gIniResult = 12;
    ResetProgramState();
    EXPECT_TRUE(gIniPath.isEmpty());
    EXPECT_EQ(gIniResult, 0);
    EXPECT_EQ(gAppVersion.count(QLatin1Char('.')), 2);
}

}  // namespace
}  // namespace qb
