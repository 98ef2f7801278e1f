#pragma once

namespace testsupport
{

// The environment every test and benchmark program needs before its first database call: offscreen Qt,
// the private Firebird root of the build, the source and build folders. Values already set are kept, so a
// program run by hand can point elsewhere.
void setTestEnvironment();

} // namespace testsupport
