// Tramelo and the ZUK stations draw the same TAB_AUXILIAR counters (document and item numbers), each
// through its own attachment: drawn in turns, no number may be handed out twice.
#include "data/DataFixture.h"
#include "salesforce/Log.h"
#include "salesforce/TDM.h"
#include "salesforce/TramSettings.h"

#include <set>

namespace
{

class TramZukDraws : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        connect();
        ASSERT_TRUE(dm->isConnected());
        tramDb = tdb.attachAnother();
        tram.useDatabase(*tramDb);
    }

    salesforce::TramSettings settings;
    salesforce::Log log{programDir.path(QStringLiteral("Logs/fvenda.log"))};
    std::unique_ptr<db::Database> tramDb;
    salesforce::TDM tram{settings, log};
};

TEST_F(TramZukDraws, InterleavedDrawsNeverShareANumber)
{
    for (const char *titulo : {"NUM_ZUK", "NUM_MOVPROD", "NUM_TRAM_ZUK_NOVO"}) {
        SCOPED_TRACE(titulo);
        const QString t = QString::fromLatin1(titulo);
        std::set<int> vistos;
        int ultimo = 0;
        for (int i = 0; i < 20; ++i) {
            // Alternate who draws first, so each one draws right after the other in both orders.
            const bool zukPrimeiro = i % 2 == 0;
            const int a = zukPrimeiro ? dm->GERAR_SEQUENCIA(t) : tram.GERAR_SEQUENCIA(t);
            const int b = zukPrimeiro ? tram.GERAR_SEQUENCIA(t) : dm->GERAR_SEQUENCIA(t);
            ASSERT_GT(a, 0);
            ASSERT_GT(b, 0);
            EXPECT_TRUE(vistos.insert(a).second) << a;
            EXPECT_TRUE(vistos.insert(b).second) << b;
            EXPECT_GT(a, ultimo);
            EXPECT_EQ(b, a + 1);
            ultimo = b;
        }
        // A title neither had: the first draw creates it at 1 and the other continues from there.
        if (t == QLatin1String("NUM_TRAM_ZUK_NOVO")) {
            EXPECT_EQ(*vistos.begin(), 1);
        }
    }
}

} // namespace
