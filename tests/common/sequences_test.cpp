// The counter draws and generator re-alignment both programs use, on two attachments of one database.
#include "common/Keys.h"
#include "common/Sequences.h"
#include "support/DbFixture.h"
#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace common;

namespace
{

int sequencia(db::Database &db, const char *titulo)
{
    const auto row = db.unitOfWork([&](db::Transaction &tx) {
        return tx.queryRow(QStringLiteral("select SEQUENCIA from TAB_AUXILIAR where TITULO = :T"),
                           {{"T", QLatin1String(titulo)}});
    });
    return row ? row->integer(QStringLiteral("SEQUENCIA")) : -1;
}

TEST(SharedSequences, BlocksAndSingleDrawsOfTwoStationsNeverOverlap)
{
    testsupport::TestDatabase t;
    auto other = t.attachAnother();
    for (const char *titulo : {"NUM_MOVPROD", "NUM_BLOCO_NOVO"}) {
        SCOPED_TRACE(titulo);
        const QString title = QLatin1String(titulo);
        std::set<int> seen;
        auto take = [&](int first, int count) {
            ASSERT_GT(first, 0);
            for (int v = first; v < first + count; ++v)
                EXPECT_TRUE(seen.insert(v).second) << v;
        };
        // A block on a title never drawn creates it with the block starting at 1.
        const int first = drawCounterBlock(t.db(), title, 5);
        if (title == QLatin1String("NUM_BLOCO_NOVO")) {
            EXPECT_EQ(first, 1);
        }
        take(first, 5);
        take(drawCounter(*other, title), 1);
        take(drawCounterBlock(*other, title, 50), 50);
        take(drawCounter(t.db(), title), 1);
        take(drawCounterBlock(t.db(), title, 1), 1);
        // The values are one run without gaps, and the counter stands on the last one handed out.
        EXPECT_EQ(*seen.rbegin() - *seen.begin() + 1, int(seen.size()));
        EXPECT_EQ(sequencia(t.db(), titulo), *seen.rbegin());
    }
}

TEST(SharedSequences, ConcurrentBlockDrawsNeverRepeat)
{
    testsupport::TestDatabase t;
    std::vector<int> a, b;
    auto drawer = [&](std::vector<int> &out, int size) {
        auto attachment = t.attachAnother();
        for (int i = 0; i < 25; ++i) {
            const int first = drawCounterBlock(*attachment, QStringLiteral("NUM_ZUK"), size);
            for (int v = first; v < first + size; ++v)
                out.push_back(v);
        }
    };
    std::thread t1(drawer, std::ref(a), 3), t2(drawer, std::ref(b), 7);
    t1.join();
    t2.join();
    std::set<int> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    EXPECT_EQ(all.size(), a.size() + b.size());
}

TEST(SharedSequences, BadCountsAndAMissingDatabaseAreErrorsNotZero)
{
    testsupport::TestDatabase t;
    for (int count : {0, -3})
        EXPECT_THROW(drawCounterBlock(t.db(), QStringLiteral("NUM_ZUK"), count), SequenceError) << count;
    auto empty = testsupport::TestDatabase::empty(); // no TAB_AUXILIAR
    try {
        drawCounter(empty->db(), QStringLiteral("NUM_ZUK"));
        ADD_FAILURE() << "a draw without the table returned a value";
    } catch (const SequenceError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NUM_ZUK"))) << e.message().toStdString();
    }
}

TEST(SharedSequences, GeneratorsFollowTheHighestKeyForwardOnlyFromOneList)
{
    testsupport::TestDatabase t;
    const int64_t maxMov = Verificar_Reg(t.db(), QStringLiteral("NUMERO"), QStringLiteral("MOV")) - 1;
    t->setGenerator(QStringLiteral("MOV_NUMERO_GEN"), 0);
    EXPECT_EQ(realignGenerator(t.db(), QStringLiteral(" mov "), false), maxMov);
    EXPECT_EQ(t->generatorValue(QStringLiteral("MOV_NUMERO_GEN")), maxMov);
    EXPECT_EQ(realignGenerator(t.db(), QStringLiteral("MOV"), true), maxMov + 1);
    EXPECT_EQ(t->generatorValue(QStringLiteral("MOV_NUMERO_GEN")), maxMov + 1);

    // A generator ahead of its table (another station took a key) stays where it is.
    t->setGenerator(QStringLiteral("es_contreg_gen"), 900000);
    realignGenerator(t.db(), QStringLiteral("ES"), true);
    EXPECT_EQ(t->generatorValue(QStringLiteral("es_contreg_gen")), 900000);

    for (const char *tabela : {"MOV", "MOVPROD", "ES", "AUDITO", "PARCELAS", "FORPGTO", "CONTREC"})
        EXPECT_NE(findGenerator(QLatin1String(tabela)), nullptr) << tabela;
    for (const char *tabela : {"ERROS", "CLIENTES", "MOV; delete from MOV", "RDB$DATABASE", ""}) {
        EXPECT_EQ(findGenerator(QLatin1String(tabela)), nullptr) << tabela;
        EXPECT_THROW(realignGenerator(t.db(), QLatin1String(tabela), false), UnknownNameError) << tabela;
    }
}

TEST(SharedSequences, RaiseCounterMovesOnlyForwardAndNeverCreates)
{
    testsupport::TestDatabase t;
    const int start = sequencia(t.db(), "NUM_ZUK");
    EXPECT_TRUE(raiseCounter(t.db(), QStringLiteral("NUM_ZUK"), start + 10));
    EXPECT_FALSE(raiseCounter(t.db(), QStringLiteral("NUM_ZUK"), start + 3));
    EXPECT_EQ(sequencia(t.db(), "NUM_ZUK"), start + 10);
    EXPECT_FALSE(raiseCounter(t.db(), QStringLiteral("NUM_NAO_EXISTE"), 5));
    EXPECT_EQ(sequencia(t.db(), "NUM_NAO_EXISTE"), -1);
}

} // namespace
