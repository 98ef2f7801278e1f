#include "support/TestEnvironment.h"

#include <cstdlib>

namespace testsupport
{

void setTestEnvironment()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FIREBIRD", TROB_FBROOT, 0);
    setenv("FIREBIRD_LOCK", TROB_FBROOT "/lock", 0);
    setenv("ISC_USER", "SYSDBA", 0);
    setenv("TROB_SOURCE_DIR", TROB_SOURCE_DIR, 0);
    setenv("TROB_BUILD_DIR", TROB_BUILD_DIR, 0);
}

} // namespace testsupport
