#include "DataFixture.h"
#include <future>
#include <set>
#include <thread>

using data::ctx;

namespace
{

class Sequences : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        connect();
        ASSERT_TRUE(dm->isConnected());
    }
    int64_t generator(const char *name) { return db().generatorValue(QLatin1String(name)); }
};

TEST_F(Sequences, MissingTitleStartsAtOneThenCounts)
{
    EXPECT_EQ(dm->GERAR_SEQUENCIA(QStringLiteral("NUM_TESTE")), 1);
    auto row = auxiliar(QStringLiteral("NUM_TESTE"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->integer(QStringLiteral("SEQUENCIA")), 1);
    EXPECT_EQ(row->text(QStringLiteral("VAL_RETORNO")), QStringLiteral("1"));
    EXPECT_EQ(row->text(QStringLiteral("DESCRICAO")), QStringLiteral("NUMERO DA TAB. NUM_TESTE"));
    EXPECT_EQ(row->text(QStringLiteral("STATUS")), QStringLiteral("ADICIONAR"));
    EXPECT_EQ(dm->GERAR_SEQUENCIA(QStringLiteral("NUM_TESTE")), 2);
    EXPECT_EQ(ctx().vSequencia, 2);
    EXPECT_EQ(ctx().vPosicao, QStringLiteral("438_NUM_TES"));
}

TEST_F(Sequences, ExistingCounterIsIncremented)
{
    db().execCommitted(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = 41 where TITULO = 'NUM_ZUK'"));
    EXPECT_EQ(dm->GERAR_SEQUENCIA(QStringLiteral("NUM_ZUK")), 42);
    EXPECT_EQ(auxiliar(QStringLiteral("NUM_ZUK"))->integer(QStringLiteral("SEQUENCIA")), 42);
    // an empty counter counts from 0
    db().execCommitted(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = null where TITULO = 'SEQ_LOTE'"));
    EXPECT_EQ(dm->GERAR_SEQUENCIA(QStringLiteral("SEQ_LOTE")), 1);
}

TEST_F(Sequences, TwoWorkstationsInterleavedNeverShareANumber)
{
    data::TDM_NEW other(options());
    ASSERT_TRUE(other.isConnected());
    std::set<int> seen;
    int last = 0;
    for (int i = 0; i < 20; ++i) {
        const int a = dm->GERAR_SEQUENCIA(QStringLiteral("NUM_MOVPROD"));
        const int b = other.GERAR_SEQUENCIA(QStringLiteral("NUM_MOVPROD"));
        EXPECT_TRUE(seen.insert(a).second);
        EXPECT_TRUE(seen.insert(b).second);
        EXPECT_EQ(b, a + 1);
        EXPECT_GT(a, last);
        last = b;
    }
    // the first draw of a new title on both: one creates it, the other continues it
    EXPECT_EQ(dm->GERAR_SEQUENCIA(QStringLiteral("NUM_NOVO")), 1);
    EXPECT_EQ(other.GERAR_SEQUENCIA(QStringLiteral("NUM_NOVO")), 2);
}

TEST_F(Sequences, DrawAgainstAnotherWorkstationsOpenUpdate)
{
    // Another workstation has drawn in a transaction that it commits a moment later; our draw waits for it
    // and then hands out the next number, not the same one.
    auto other = tdb.attachAnother();
    const int before = auxiliar(QStringLiteral("NUM_FORPGTO"))->integer(QStringLiteral("SEQUENCIA"));
    // A failure on either side fails this test only: nothing may escape the thread or skip its join.
    std::promise<void> updated;
    std::exception_ptr stationFailure;
    std::thread station([&] {
        bool signalled = false;
        try {
            auto tx = other->begin();
            tx.exec(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = SEQUENCIA + 1 where TITULO = 'NUM_FORPGTO'"));
            updated.set_value();
            signalled = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            tx.commit();
        } catch (...) {
            stationFailure = std::current_exception();
        }
        if (!signalled)
            updated.set_value();
    });
    updated.get_future().wait();
    int drawn = 0;
    QString drawFailure;
    try {
        drawn = dm->GERAR_SEQUENCIA(QStringLiteral("NUM_FORPGTO"));
    } catch (const std::exception &e) {
        drawFailure = QString::fromUtf8(e.what());
    }
    station.join();
    EXPECT_FALSE(stationFailure) << "the other workstation's update failed";
    EXPECT_TRUE(drawFailure.isEmpty()) << drawFailure.toStdString();
    EXPECT_EQ(drawn, before + 2);
}

TEST_F(Sequences, FailureRaisesInsteadOfReturningZero)
{
    ctx().vParametro1.clear();
    writeConf(QStringLiteral("[DADOS]\nCaminho_Dados=\n"));
    dm->Conectar();
    ASSERT_FALSE(dm->isConnected());
    EXPECT_THROW(dm->GERAR_SEQUENCIA(QStringLiteral("NUM_ZUK")), data::SequenceError);
}

TEST_F(Sequences, AtualizarSequenciaMovesCountersForwardOnly)
{
    dm->ATUALIZAR_SEQUENCIA(QStringLiteral("NUM_ZUK"), QStringLiteral("50"));
    auto row = auxiliar(QStringLiteral("NUM_ZUK"));
    EXPECT_EQ(row->integer(QStringLiteral("SEQUENCIA")), 50);
    EXPECT_EQ(row->text(QStringLiteral("VAL_RETORNO")), QStringLiteral("50"));
    dm->ATUALIZAR_SEQUENCIA(QStringLiteral("NUM_ZUK"), QStringLiteral("10"));
    EXPECT_EQ(auxiliar(QStringLiteral("NUM_ZUK"))->integer(QStringLiteral("SEQUENCIA")), 50);
    dm->ATUALIZAR_SEQUENCIA(QStringLiteral("NUM_NAO_EXISTE"), QStringLiteral("10"));
    EXPECT_FALSE(auxiliar(QStringLiteral("NUM_NAO_EXISTE")));
    EXPECT_EQ(ctx().vPosicao, QStringLiteral("POS499 NUM_NAO_EXISTE"));
}

TEST_F(Sequences, GeneratorsFollowTheHighestKeyAndNeverGoBack)
{
    const int64_t maxMov = scalar(QStringLiteral("select max(NUMERO) from MOV"));
    db().setGenerator(QStringLiteral("MOV_NUMERO_GEN"), 0);
    EXPECT_EQ(dm->SETAR_GENERATOR(QStringLiteral("MOV"), QStringLiteral("N")), maxMov);
    EXPECT_EQ(generator("MOV_NUMERO_GEN"), maxMov);
    EXPECT_EQ(ctx().vNumZuk, maxMov);
    EXPECT_EQ(ctx().vPosicao, QStringLiteral("POS544"));
    EXPECT_EQ(ctx().vSQL, QStringLiteral("SET GENERATOR MOV_NUMERO_GEN TO %1;commit").arg(maxMov));
    EXPECT_EQ(dm->SETAR_GENERATOR(QStringLiteral("MOV"), QStringLiteral("S")), maxMov + 1);

    // a generator ahead of the table (another workstation took a key) is not lowered
    db().setGenerator(QStringLiteral("es_contreg_gen"), 5000);
    dm->SETAR_GENERATOR(QStringLiteral("ES"), QStringLiteral("N"));
    EXPECT_EQ(generator("es_contreg_gen"), 5000);

    EXPECT_EQ(dm->SETAR_GENERATOR(QStringLiteral("ERROS"), QStringLiteral("N")),
              scalar(QStringLiteral("select coalesce(max(ID), 0) from ERROS")));
    EXPECT_EQ(dm->SETAR_GENERATOR(QStringLiteral("CLIENTES"), QStringLiteral("N")), 0);
}

TEST_F(Sequences, ReceivablesGeneratorAheadOrBehind)
{
    const int64_t maxContrec = scalar(QStringLiteral("select coalesce(max(CONTLANC), 0) from CONTREC"));
    db().setGenerator(QStringLiteral("CONTREC_CONTLANC_gen"), maxContrec + 100);
    EXPECT_EQ(dm->SETAR_GENERATOR(QStringLiteral("CONTREC"), QStringLiteral("N")), 0);
    EXPECT_EQ(generator("CONTREC_CONTLANC_gen"), maxContrec + 101); // the read advanced it by one

    db().execCommitted(QStringLiteral("update CONTREC set CONTLANC = CONTLANC")); // no-op, keeps the table
    db().setGenerator(QStringLiteral("CONTREC_CONTLANC_gen"), 0);
    if (maxContrec > 1) {
        EXPECT_EQ(dm->SETAR_GENERATOR(QStringLiteral("CONTREC"), QStringLiteral("N")), maxContrec);
        EXPECT_EQ(generator("CONTREC_CONTLANC_gen"), maxContrec);
    }
}

TEST_F(Sequences, DailyRealignmentRunsOncePerDay)
{
    os::Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(8, 0)));
    db().setGenerator(QStringLiteral("movprod_codlanc_gen"), 0);
    db().execCommitted(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = 0 where TITULO = 'NUM_MOVPROD'"));
    const int64_t maxMovprod = scalar(QStringLiteral("select max(CODLANC) from MOVPROD"));
    const int64_t maxMov = scalar(QStringLiteral("select max(NUMERO) from MOV"));

    dm->realinhamentoDiario();
    EXPECT_EQ(auxiliar(QStringLiteral("ZUK_ATUAL_DIA"))->text(QStringLiteral("VAL_RETORNO")),
              QStringLiteral("17/12/2026"));
    EXPECT_EQ(auxiliar(QStringLiteral("NUM_MOVPROD"))->integer(QStringLiteral("SEQUENCIA")), maxMovprod);
    EXPECT_EQ(generator("movprod_codlanc_gen"), maxMovprod);
    EXPECT_EQ(ctx().vNumZuk, maxMov);
    EXPECT_EQ(dm->GERAR_SEQUENCIA(QStringLiteral("NUM_MOVPROD")), maxMovprod + 1);

    // the same day again: nothing moves
    db().execCommitted(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = 0 where TITULO = 'NUM_ES'"));
    dm->realinhamentoDiario();
    EXPECT_EQ(auxiliar(QStringLiteral("NUM_ES"))->integer(QStringLiteral("SEQUENCIA")), 0);

    // the next day it runs again
    os::Clock::setFixed(QDateTime(QDate(2026, 12, 18), QTime(8, 0)));
    dm->realinhamentoDiario();
    EXPECT_EQ(auxiliar(QStringLiteral("NUM_ES"))->integer(QStringLiteral("SEQUENCIA")),
              scalar(QStringLiteral("select coalesce(max(CONTREG), 0) from ES")));
}

} // namespace
