#include "support/DbFixture.h"
#include "support/LookupOneCases.h"

TEST(LookupOne, AnswersAsLookupRowEmbedded)
{
    testsupport::TestDatabase tdb;
    testsupport::checkLookupOne(tdb.db());
}
