#include <gtest/gtest.h>
#include "support/TempDir.h"

TEST(Smoke, TempDirExists) { TempDir t; EXPECT_TRUE(QDir(t.path()).exists()); }
