// The cash reports' plans on a database loaded in bulk after its indexes were made (the statistics then say
// nothing about the rows): the first report of the day recomputes the statistics of the indexes it reads, so
// the documents of the day lead and their payment lines are read by the document number, not all of them.
#include "data/DataFixture.h"
#include "printing/EstatisticasCaixa.h"
#include "printing/RelatoriosCaixa.h"

namespace
{

// The join of the report's sums per payment condition, as the engine is asked for it.
const QString SomasDoDia = QStringLiteral(
    "select FC.DESCRICAO, sum(FP.VALOR) as VALOR from FORPGTO FP join FORM_CODICAO FC on FC.ID = FP.ID_CONDPGTO "
    "join MOV M on M.NUMERO = FP.ZUK where M.DATAMOV = :DATA and coalesce(M.CANCELA, '') = '' group by "
    "FC.DESCRICAO");

class CashReportPlanTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        os::Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(18, 0)));
        // 40 days of 150 documents with three payment lines each, loaded in one go.
        db().execCommitted(QStringLiteral(
            "execute block as declare d integer = 0; declare i integer; declare n integer = 500000; "
            "declare p integer = 500000; declare dia date; begin while (d < 40) do begin "
            "dia = dateadd(d day to date '2026-02-01'); i = 0; while (i < 150) do begin n = n + 1; "
            "insert into MOV (NUMERO, NOMECLI, CODFUNC, COD_CAIXA, CONDPGTP, STATUS, DATAMOV) values "
            "(:n, 'CLIENTE', 1 + mod(:i, 3), 1, 'VENDA', 'FECHADO', :dia); "
            "p = p + 1; insert into FORPGTO (NREG, ZUK, DESCRICAO_CONTROLE, VALOR, DATA, ID_CONDPGTO, ORIGEM) "
            "values (:p, :n, 'Dinheiro', 10, :dia, 1, 'ZUK'); "
            "p = p + 1; insert into FORPGTO (NREG, ZUK, DESCRICAO_CONTROLE, VALOR, DATA, ID_CONDPGTO, ORIGEM) "
            "values (:p, :n, 'Cartao', 20, :dia, 8, 'ZUK'); "
            "p = p + 1; insert into FORPGTO (NREG, ZUK, DESCRICAO_CONTROLE, VALOR, DATA, ID_CONDPGTO, ORIGEM) "
            "values (:p, :n, 'Prazo', 30, :dia, 5, 'ZUK'); i = i + 1; end d = d + 1; end end"));
        connect();
        ASSERT_TRUE(dm->isConnected());
        data::ctx().vCodFunc = QStringLiteral("1");
        data::ctx().vModeloZuk = QStringLiteral("PEDIDO");
        data::reopenTBEmpresa();
    }

    double selectividade(db::Database &d, const char *indice)
    {
        const auto row = d.unitOfWork([&](db::Transaction &tx) {
            return tx.queryRow(QStringLiteral("select RDB$STATISTICS as S from RDB$INDICES where RDB$INDEX_NAME = :I"),
                               {{"I", QString::fromLatin1(indice)}});
        });
        return row ? row->number(QStringLiteral("S")) : -1;
    }

    printing::ResultadoRelatorio relatorioX()
    {
        printing::RelatoriosCaixa::Saidas s;
        s.imprimirMemo = [](const QString &) { return printing::ResultadoImpressao{true, {}}; };
        s.fecharRelatorio = [](print::MatrixReport &) {};
        printing::RelatoriosCaixa r(s);
        r.dataTexto = QStringLiteral("15/02/2026");
        r.cnpj = QStringLiteral("123");
        return r.relatorio(QStringLiteral("X"));
    }
};

TEST_F(CashReportPlanTest, FirstReportOfTheDayRecomputesStatisticsAndThePaymentLinesAreReadByDocument)
{
    db::Database &caixa = dm->database();
    // As the bulk load left it: no figures, and the payment lines are read whole.
    ASSERT_EQ(selectividade(caixa, "IX_FORPGTO_ZUK"), 0.0);
    ASSERT_TRUE(caixa.plan(SomasDoDia).contains(QLatin1String("FP NATURAL"))) << caixa.plan(SomasDoDia).toStdString();

    ASSERT_TRUE(relatorioX().montado);

    for (const char *indice : {"IX_FORPGTO_ZUK", "IX_MOV_DATAMOV", "PK_MOV", "IX_MOV_CODFUNC", "PK_FUNCION"})
        EXPECT_GT(selectividade(caixa, indice), 0.0) << indice;
    const QString plano = caixa.plan(SomasDoDia);
    EXPECT_TRUE(plano.contains(QLatin1String("M INDEX (IX_MOV_DATAMOV), FP INDEX (IX_FORPGTO_ZUK)")))
        << plano.toStdString();
    EXPECT_FALSE(plano.contains(QLatin1String("NATURAL"))) << plano.toStdString();

    // Once a day: the next report and the next day's first one.
    EXPECT_FALSE(printing::manterEstatisticasCaixa(caixa, QDate(2026, 3, 10)));
    EXPECT_TRUE(printing::manterEstatisticasCaixa(caixa, QDate(2026, 3, 11)));
}

TEST_F(CashReportPlanTest, RecomputedWhileAnotherStationReadsTheSameTables)
{
    auto outra = tdb.attachAnother();
    db::Cursor lendo = outra->lookup(QStringLiteral("select NUMERO from MOV where DATAMOV = :D"),
                                     {{"D", db::Value(QDate(2026, 2, 3))}});
    ASSERT_TRUE(lendo.next());
    const int indices = int(scalar(
        QStringLiteral("select count(*) from RDB$INDICES where RDB$RELATION_NAME in ('MOV', 'FORPGTO', 'SUPRI_SANG', "
                       "'CONTREC_QUIT', 'FUNCION', 'FORM_CODICAO') and coalesce(RDB$INDEX_INACTIVE, 0) = 0")));
    EXPECT_EQ(printing::atualizarEstatisticasCaixa(dm->database()), indices);
    EXPECT_GT(selectividade(dm->database(), "IX_FORPGTO_ZUK"), 0.0);
    EXPECT_TRUE(lendo.next());
}

} // namespace
