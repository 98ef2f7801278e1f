#include "DataFixture.h"
#include "platform/ui/DialogScript.h"

using data::ctx;

namespace
{

class Settings : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        connect();
        ASSERT_TRUE(dm->isConnected());
    }
};

TEST_F(Settings, SwitchReads)
{
    db().execCommitted(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values ('T_SIM', 'SIM')"));
    db().execCommitted(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values ('T_MINUSC', 'sim')"));
    db().execCommitted(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values ('T_NAO', 'NAO')"));
    db().execCommitted(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values ('T_NULO', null)"));
    struct Case {
        const char *sigla;
        const char *param; // VerParamConfTela
        const char *conf;  // Verificar_ConfTela
        bool hasRow;
    };
    const Case cases[] = {{"T_FALTA", "", "NAO", false},
                          {"T_SIM", "SIM", "SIM", true},
                          {"T_MINUSC", "sim", "NAO", true},
                          {"T_NAO", "NAO", "NAO", true},
                          {"T_NULO", "", "NAO", true}};
    ui::DialogScript script;
    for (const Case &c : cases) {
        const QString sigla = QLatin1String(c.sigla);
        EXPECT_EQ(dm->VerParamConfTela(sigla), QLatin1String(c.param)) << c.sigla;
        EXPECT_EQ(dm->Verificar_ConfTela(sigla), QLatin1String(c.conf)) << c.sigla;
        EXPECT_EQ(dm->switchValue(sigla).has_value(), c.hasRow) << c.sigla;
    }
    EXPECT_TRUE(script.records().empty());
    EXPECT_EQ(ctx().vPosicao, QStringLiteral("Pos432"));
}

TEST_F(Settings, SwitchReadFailureIsLoggedAndShown)
{
    ui::DialogScript script;
    script.answer(ui::mrOk);
    db().execCommitted(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values ('T_SIM', 'SIM')"));
    const int64_t before = scalar(QStringLiteral("select count(*) from ERROS"));
    // a key longer than the column makes the read fail
    EXPECT_EQ(dm->VerParamConfTela(QString(200, QLatin1Char('X'))), QString());
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.last().spec.text, QStringLiteral("Erro ao buscar parâmetro do ConfTela!"));
    EXPECT_EQ(script.last().spec.caption, QStringLiteral("::: Aviso :::"));
    EXPECT_EQ(script.last().spec.icon, ui::BoxIcon::Error);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ERROS")), before + 1);
}

TEST_F(Settings, BuscarCreatesThenReturnsTheStoredValue)
{
    EXPECT_EQ(dm->Verif_TabAuxiliar(QStringLiteral("T_NOVO"), QStringLiteral("DESC"), QStringLiteral("7"),
                                    QStringLiteral("BUSCAR")),
              QStringLiteral("0"));
    auto row = auxiliar(QStringLiteral("T_NOVO"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QStringLiteral("VAL_RETORNO")), QStringLiteral("7"));
    EXPECT_EQ(row->text(QStringLiteral("STATUS")), QStringLiteral("BUSCAR"));
    EXPECT_EQ(row->text(QStringLiteral("DESCRICAO")), QStringLiteral("DESC"));
    EXPECT_EQ(dm->Verif_TabAuxiliar(QStringLiteral("T_NOVO"), QStringLiteral("DESC"), QStringLiteral("9"),
                                    QStringLiteral("BUSCAR")),
              QStringLiteral("7"));

    // an existing empty value reads "0" and nothing is written
    db().execCommitted(QStringLiteral("insert into TAB_AUXILIAR (TITULO, VAL_RETORNO) values ('T_VAZIO', '')"));
    EXPECT_EQ(
        dm->Verif_TabAuxiliar(QStringLiteral("T_VAZIO"), QString(), QStringLiteral("5"), QStringLiteral("BUSCAR")),
        QStringLiteral("0"));
    EXPECT_EQ(auxiliar(QStringLiteral("T_VAZIO"))->text(QStringLiteral("VAL_RETORNO")), QString());
    // any other mode does nothing
    EXPECT_EQ(dm->Verif_TabAuxiliar(QStringLiteral("T_X"), QString(), QStringLiteral("5"), QStringLiteral("buscar")),
              QString());
    EXPECT_FALSE(auxiliar(QStringLiteral("T_X")));
}

TEST_F(Settings, AdicionarInsertsOrChangesOnlyTheValueAndCommits)
{
    dm->Verif_TabAuxiliar(QStringLiteral("T_ADD"), QStringLiteral("DESCR"), QStringLiteral("1"),
                          QStringLiteral("ADICIONAR"));
    // committed: another attachment sees it at once
    auto other = tdb.attachAnother();
    auto row = other->unitOfWork([](db::Transaction &tx) {
        return tx.queryRow(QStringLiteral("select * from TAB_AUXILIAR where TITULO = 'T_ADD'"));
    });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QStringLiteral("STATUS")), QStringLiteral("ADICIONAR"));
    EXPECT_EQ(row->text(QStringLiteral("VAL_RETORNO")), QStringLiteral("1"));

    dm->Verif_TabAuxiliar(QStringLiteral("T_ADD"), QStringLiteral("OUTRA"), QStringLiteral("2"),
                          QStringLiteral("ADICIONAR"));
    row = auxiliar(QStringLiteral("T_ADD"));
    EXPECT_EQ(row->text(QStringLiteral("VAL_RETORNO")), QStringLiteral("2"));
    EXPECT_EQ(row->text(QStringLiteral("DESCRICAO")), QStringLiteral("DESCR"));
    EXPECT_EQ(row->text(QStringLiteral("STATUS")), QStringLiteral("ADICIONAR"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TAB_AUXILIAR where TITULO = 'T_ADD'")), 1);
}

TEST_F(Settings, OneColumnLookUpOnlyOnListedNames)
{
    EXPECT_EQ(dm->Busca_campo_especifico(QStringLiteral("DESCRICAO"), QStringLiteral("PRODUTO"),
                                         QStringLiteral("CODIGO"), QStringLiteral("999999")),
              QString());
    const int64_t codigo = scalar(QStringLiteral("select first 1 CODIGO from PRODUTO order by CODIGO"));
    const QString desc =
        db().lookupRow(QStringLiteral("select DESCRICAO from PRODUTO where CODIGO = :C"), {{"C", int32_t(codigo)}})
            ->text(QStringLiteral("DESCRICAO"));
    EXPECT_EQ(dm->Busca_campo_especifico(QStringLiteral("descricao"), QStringLiteral("produto"),
                                         QStringLiteral("codigo"), QString::number(codigo)),
              desc);
    EXPECT_THROW(dm->Busca_campo_especifico(QStringLiteral("SENHA"), QStringLiteral("CONSPW"), QStringLiteral("CODIGO"),
                                            QStringLiteral("1")),
                 std::invalid_argument);
    EXPECT_THROW(dm->Busca_campo_especifico(QStringLiteral("DESCRICAO"), QStringLiteral("PRODUTO"),
                                            QStringLiteral("1=1 or CODIGO"), QStringLiteral("1")),
                 std::invalid_argument);
}

} // namespace
