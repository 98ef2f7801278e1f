#include "common/Keys.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogScript.h"
#include "salesforce/TDM.h"
#include "support/DbFixture.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace salesforce;

namespace
{

struct AuxRow {
    int count = 0;
    int nreg = 0;
    QString descricao, valRetorno, status;
    int sequencia = 0;
};

class TdmTest : public ::testing::Test
{
protected:
    TdmTest() : log(tmp.path(QStringLiteral("Logs/fvenda.log")))
    {
        QDir(tmp.path()).mkdir(QStringLiteral("Logs"));
        log.setTela([this](const QString &line) { tela << line; });
        dm.useDatabase(database.db());
    }

    // Read through a second attachment, so only committed rows count.
    AuxRow aux(const QString &titulo)
    {
        auto other = database.attachAnother();
        AuxRow r;
        auto c =
            other->lookup(QStringLiteral("select NREG, DESCRICAO, VAL_RETORNO, STATUS, SEQUENCIA from TAB_AUXILIAR "
                                         "where TITULO = :T"),
                          {{"T", titulo}});
        while (c.next()) {
            ++r.count;
            r.nreg = c.integer(QStringLiteral("NREG"));
            r.descricao = c.text(QStringLiteral("DESCRICAO"));
            r.valRetorno = c.text(QStringLiteral("VAL_RETORNO"));
            r.status = c.text(QStringLiteral("STATUS"));
            r.sequencia = c.integer(QStringLiteral("SEQUENCIA"));
        }
        return r;
    }

    int maxOf(const char *sql)
    {
        const auto row = database->lookupRow(QString::fromLatin1(sql));
        return row ? int(row->int64(row->fieldName(0))) : 0;
    }

    QString logFile() const
    {
        QFile f(log.filePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    testsupport::TestDatabase database;
    TempDir tmp;
    TramSettings settings;
    Log log;
    QStringList tela;
    TDM dm{settings, log};
};

} // namespace

TEST_F(TdmTest, BuscarCreatesAMissingTitleWithTheDefaultAndReadsZeroFirst)
{
    const int maxNreg = maxOf("select max(NREG) from TAB_AUXILIAR");
    QString resultado = QStringLiteral("antes");
    dm.Verif_TabAuxiliar(QStringLiteral("FV_TESTE"), QString::fromUtf8("ATUALIZAÇÃO TESTE"), resultado,
                         QStringLiteral("BUSCAR"), QStringLiteral("2024-03-01 10:20:30"));
    EXPECT_EQ(resultado, QStringLiteral("0"));
    const AuxRow row = aux(QStringLiteral("FV_TESTE"));
    EXPECT_EQ(row.count, 1);
    EXPECT_EQ(row.nreg, maxNreg + 1);
    EXPECT_EQ(row.descricao, QString::fromUtf8("ATUALIZAÇÃO TESTE"));
    EXPECT_EQ(row.status, QStringLiteral("BUSCAR"));

    dm.Verif_TabAuxiliar(QStringLiteral("FV_TESTE"), QString(), resultado, QStringLiteral("BUSCAR"),
                         QStringLiteral("x"));
    EXPECT_EQ(resultado, QStringLiteral("2024-03-01 10:20:30"));
    EXPECT_EQ(aux(QStringLiteral("FV_TESTE")).count, 1);
    EXPECT_TRUE(tela.isEmpty());
}

TEST_F(TdmTest, BuscarOfAnEmptyValueReadsZeroWithoutASecondRow)
{
    database->execCommitted(
        QStringLiteral("insert into TAB_AUXILIAR (TITULO, VAL_RETORNO, STATUS) values ('VAZIO', '', 'X')"));
    QString resultado;
    dm.Verif_TabAuxiliar(QStringLiteral("VAZIO"), QString(), resultado, QStringLiteral("BUSCAR"), QStringLiteral("9"));
    EXPECT_EQ(resultado, QStringLiteral("0"));
    EXPECT_EQ(aux(QStringLiteral("VAZIO")).count, 1);
    EXPECT_EQ(aux(QStringLiteral("VAZIO")).valRetorno, QString());

    // "Habilitar Log" sends the progress line to the file.
    log.setHabilitarLog(true);
    dm.Verif_TabAuxiliar(QStringLiteral("VAZIO"), QString(), resultado, QStringLiteral("BUSCAR"), QString());
    EXPECT_TRUE(logFile().contains(QStringLiteral(" : Entrou Verif_TabAuxiliar\r\n")));
}

TEST_F(TdmTest, AdicionarWritesOrCreatesAndCommits)
{
    QString resultado = QStringLiteral("intacto");
    dm.Verif_TabAuxiliar(QStringLiteral("FV_DTSIC_PEDIDO"), QString(), resultado, QStringLiteral("ADICIONAR"),
                         QStringLiteral("2024-03-01 10:20:30"));
    EXPECT_EQ(resultado, QStringLiteral("intacto"));
    EXPECT_EQ(aux(QStringLiteral("FV_DTSIC_PEDIDO")).valRetorno, QStringLiteral("2024-03-01 10:20:30"));
    EXPECT_EQ(aux(QStringLiteral("FV_DTSIC_PEDIDO")).count, 1);

    dm.Verif_TabAuxiliar(QStringLiteral("NOVO_TITULO"), QStringLiteral("DESCR"), resultado, QStringLiteral("ADICIONAR"),
                         QStringLiteral("abc"));
    const AuxRow row = aux(QStringLiteral("NOVO_TITULO"));
    EXPECT_EQ(row.count, 1);
    EXPECT_GT(row.nreg, 0);
    EXPECT_EQ(row.status, QStringLiteral("ADICIONAR"));
    EXPECT_EQ(row.valRetorno, QStringLiteral("abc"));
    ASSERT_EQ(tela.size(), 2);
    EXPECT_TRUE(tela[0].endsWith(QStringLiteral(" Entrou no Verif_TabAuxiliar")));
}

TEST_F(TdmTest, ErrorsOfTheStoreAreLoggedAndKeepTheResult)
{
    QString resultado = QStringLiteral("antes");
    // Longer than the column: the database refuses it.
    dm.Verif_TabAuxiliar(QStringLiteral("FV_DTSIC_PEDIDO"), QString(), resultado, QStringLiteral("ADICIONAR"),
                         QString(200, QLatin1Char('x')));
    EXPECT_EQ(tela.filter(QStringLiteral("Verif_TabAuxiliar ")).size(), 1);
    EXPECT_TRUE(logFile().contains(QStringLiteral(" : Verif_TabAuxiliar ")));
    EXPECT_EQ(aux(QStringLiteral("FV_DTSIC_PEDIDO")).valRetorno, QStringLiteral("0"));

    TDM unconnected(settings, log);
    unconnected.Verif_TabAuxiliar(QStringLiteral("NUM_ZUK"), QString(), resultado, QStringLiteral("BUSCAR"), QString());
    EXPECT_EQ(resultado, QStringLiteral("antes"));
    EXPECT_EQ(tela.filter(QStringLiteral("Verif_TabAuxiliar ")).size(), 2);
    EXPECT_EQ(unconnected.GERAR_SEQUENCIA(QStringLiteral("NUM_ZUK")), 0);
    EXPECT_EQ(unconnected.SETAR_GENERATOR(QStringLiteral("MOV"), QStringLiteral("N")), 0);
}

TEST_F(TdmTest, DrawingAnExistingCounterGivesConsecutiveValues)
{
    const int start = aux(QStringLiteral("NUM_ZUK")).sequencia;
    EXPECT_EQ(dm.GERAR_SEQUENCIA(QStringLiteral("NUM_ZUK")), start + 1);
    EXPECT_EQ(dm.GERAR_SEQUENCIA(QStringLiteral("NUM_ZUK")), start + 2);
    EXPECT_EQ(aux(QStringLiteral("NUM_ZUK")).sequencia, start + 2);
}

TEST_F(TdmTest, DrawingANewCounterStartsAtOneAndAlignsContrec)
{
    const int maxContlanc = maxOf("select max(CONTLANC) from CONTREC");
    ASSERT_GT(maxContlanc, 0);
    database->setGenerator(QStringLiteral("CONTREC_CONTLANC_gen"), 1); // behind the table

    EXPECT_EQ(dm.GERAR_SEQUENCIA(QStringLiteral("NUM_TESTE")), 1);
    const AuxRow row = aux(QStringLiteral("NUM_TESTE"));
    EXPECT_EQ(row.descricao, QStringLiteral("NUMERO DA TAB. NUM_TESTE"));
    EXPECT_EQ(row.valRetorno, QStringLiteral("1"));
    EXPECT_EQ(row.status, QStringLiteral("ADICIONAR"));
    EXPECT_EQ(row.sequencia, 1);
    EXPECT_EQ(aux(QStringLiteral("NUM_CONTREC")).sequencia, maxContlanc);
    EXPECT_EQ(aux(QStringLiteral("NUM_CONTREC")).valRetorno, QString::number(maxContlanc));
    EXPECT_EQ(database->generatorValue(QStringLiteral("CONTREC_CONTLANC_gen")), maxContlanc);
    EXPECT_EQ(dm.GERAR_SEQUENCIA(QStringLiteral("NUM_TESTE")), 2);
}

TEST_F(TdmTest, GeneratorsAreOnlyRaised)
{
    const int maxContlanc = maxOf("select max(CONTLANC) from CONTREC");
    database->setGenerator(QStringLiteral("CONTREC_CONTLANC_gen"), maxContlanc + 100);
    EXPECT_EQ(dm.GERAR_SEQUENCIA(QStringLiteral("NUM_OUTRO")), 1);
    EXPECT_EQ(database->generatorValue(QStringLiteral("CONTREC_CONTLANC_gen")), maxContlanc + 100);

    const int maxMov = maxOf("select max(NUMERO) from MOV");
    database->setGenerator(QStringLiteral("MOV_NUMERO_GEN"), 0);
    EXPECT_EQ(dm.SETAR_GENERATOR(QStringLiteral("mov"), QStringLiteral("S")), maxMov + 1);
    EXPECT_EQ(database->generatorValue(QStringLiteral("MOV_NUMERO_GEN")), maxMov + 1);
    EXPECT_EQ(dm.SETAR_GENERATOR(QStringLiteral("MOV"), QStringLiteral("N")), maxMov);
    EXPECT_EQ(database->generatorValue(QStringLiteral("MOV_NUMERO_GEN")), maxMov + 1);
}

TEST_F(TdmTest, OnlyListedNamesReachAStatement)
{
    for (const char *tabela : {"ERROS", "MOV; delete from MOV", "RDB$DATABASE", ""})
        EXPECT_EQ(dm.SETAR_GENERATOR(QString::fromLatin1(tabela), QStringLiteral("S")), 0) << tabela;
    EXPECT_THROW(dm.Verificar_Reg(QStringLiteral("NUMERO"), QStringLiteral("MOV where 1=0")), common::UnknownNameError);
    EXPECT_THROW(dm.Verificar_Reg(QStringLiteral("SENHA"), QStringLiteral("PWSUPER")), common::UnknownNameError);
    EXPECT_EQ(dm.Verificar_Reg(QStringLiteral("numero"), QStringLiteral("mov")),
              maxOf("select max(NUMERO) from MOV") + 1);
    EXPECT_EQ(dm.ULTIMAVENDA_MOV(), maxOf("select max(NUMERO) from MOV"));
}

TEST_F(TdmTest, AtualizarSequenciaMovesCountersForwardOnly)
{
    dm.ATUALIZAR_SEQUENCIA(QStringLiteral("NUM_ZUK"), QStringLiteral("50"));
    EXPECT_EQ(aux(QStringLiteral("NUM_ZUK")).sequencia, 50);
    EXPECT_EQ(aux(QStringLiteral("NUM_ZUK")).valRetorno, QStringLiteral("50"));
    dm.ATUALIZAR_SEQUENCIA(QStringLiteral("NUM_ZUK"), QStringLiteral("20"));
    EXPECT_EQ(aux(QStringLiteral("NUM_ZUK")).sequencia, 50);
    dm.ATUALIZAR_SEQUENCIA(QStringLiteral("NUM_ZUK"), QStringLiteral("abc"));  // ignored
    dm.ATUALIZAR_SEQUENCIA(QStringLiteral("NAO_EXISTE"), QStringLiteral("5")); // update only
    EXPECT_EQ(aux(QStringLiteral("NAO_EXISTE")).count, 0);
}

TEST_F(TdmTest, InterleavedDrawsOfTwoStationsNeverRepeat)
{
    auto second = database.attachAnother();
    Log otherLog{QString()};
    TDM station(settings, otherLog);
    station.useDatabase(*second);
    std::set<int> seen;
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(seen.insert(dm.GERAR_SEQUENCIA(QStringLiteral("NUM_MOVPROD"))).second);
        EXPECT_TRUE(seen.insert(station.GERAR_SEQUENCIA(QStringLiteral("NUM_MOVPROD"))).second);
    }
    EXPECT_EQ(*seen.rbegin() - *seen.begin(), 39);
}

TEST_F(TdmTest, ConcurrentDrawsNeverRepeat)
{
    constexpr int kPerThread = 40;
    std::vector<int> a, b;
    auto drawer = [&](std::vector<int> &out) {
        auto attachment = database.attachAnother();
        Log quiet{QString()};
        TDM station(settings, quiet);
        station.useDatabase(*attachment);
        for (int i = 0; i < kPerThread; ++i)
            out.push_back(station.GERAR_SEQUENCIA(QStringLiteral("NUM_ZUK")));
    };
    std::thread t1(drawer, std::ref(a)), t2(drawer, std::ref(b));
    t1.join();
    t2.join();
    std::set<int> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    EXPECT_EQ(all.size(), size_t(2 * kPerThread));
    EXPECT_EQ(all.count(0), 0u);
    EXPECT_EQ(aux(QStringLiteral("NUM_ZUK")).sequencia, *all.rbegin());
}

TEST(TdmConnect, PathFromTheArgumentOrConfIni)
{
    testsupport::TestDatabase database;
    TempDir tmp;
    const QString conf = tmp.path(QStringLiteral("CONF.INI"));
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[DADOS]\r\nCaminho_Dados=" + database.path() + "\r\n").toUtf8());
    f.close();

    EXPECT_EQ(TDM::caminhoBanco({}, conf), database.path());
    EXPECT_EQ(TDM::caminhoBanco({QStringLiteral("/outro/banco.fdb")}, conf), QStringLiteral("/outro/banco.fdb"));
    EXPECT_EQ(TDM::caminhoBanco({}, tmp.path(QStringLiteral("NAO_EXISTE.INI"))), QString());

    TramSettings settings;
    Log log{QString()};
    TDM dm(settings, log);
    ui::DialogScript script;
    EXPECT_TRUE(dm.DataModuleCreate({}, conf));
    EXPECT_TRUE(dm.isConnected());
    EXPECT_EQ(dm.ULTIMAVENDA_MOV(), common::ULTIMAVENDA_MOV(database.db()));
    EXPECT_TRUE(script.records().empty());
}

TEST(TdmConnect, AWrongPathShowsTheMessageOnce)
{
    TempDir tmp;
    TramSettings settings;
    settings.dbSenha = QStringLiteral("segredo-nao-mostrar");
    Log log{QString()};
    TDM dm(settings, log);
    ui::DialogScript script;
    script.answer(ui::mrOk);
    EXPECT_FALSE(dm.DataModuleCreate({tmp.path(QStringLiteral("nao_existe.fdb"))}, tmp.path(QStringLiteral("C.INI"))));
    EXPECT_FALSE(dm.isConnected());
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_TRUE(script.records()[0].spec.text.startsWith(QStringLiteral("Erro de conexão com banco de dados! ")));
    EXPECT_FALSE(script.records()[0].spec.text.contains(settings.dbSenha));

    // No path at all: the same message, no attempt with an empty name.
    EXPECT_FALSE(dm.DataModuleCreate({}, tmp.path(QStringLiteral("C.INI"))));
    EXPECT_EQ(script.records().size(), 2u);
}
