// The look-ups fetched with their execution over the test server (scripts/fbserver.sh).
#include "support/DbFixture.h"
#include "support/LookupOneCases.h"

TEST(ServerLookupOne, AnswersAsLookupRowOverTheServer)
{
    testsupport::TestDatabase tdb(testsupport::Where::Server);
    testsupport::checkLookupOne(tdb.db());
}
