// The missing-items register: entries (registered and unregistered products), the warnings, the marks
// and the marked list, the deletes.
#include "sale/Faltas.h"
#include "support/DbFixture.h"
#include <gtest/gtest.h>

namespace
{

class FaltasTest : public ::testing::Test
{
protected:
    testsupport::TestDatabase tdb;
    db::Database &db() { return tdb.db(); }
    sale::Faltas faltas{tdb.db()};

    void SetUp() override
    {
        db().runScriptText(QStringLiteral(
            "delete from FALTAS;\n"
            "delete from COMPRAS2;\n"
            "delete from COMPRAS1;\n"
            "update or insert into FORNEC (CODIGO, NOME) values (77, 'DISTRIBUIDORA DE PARAFUSOS E FERRAGENS DO "
            "NORTE') matching (CODIGO);\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, REF, NFABRICA, FABRICANTE, CODFOR, CODIGOBARRA) "
            "values (9001, 'PARAFUSO SEXTAVADO GALVANIZADO 3/8 X 2 POLEGADAS CX', 'CAIXA', 'PX-38', "
            "'FERRAGENS BRASILEIRAS', 77, '7891234567895') matching (CODIGO);\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, REF) values (9002, 'ARRUELA LISA', 'UN') matching "
            "(CODIGO);\n"
            "insert into COMPRAS1 (NLANC, DATAFECHAMENTO) values (300, '2026-01-10');\n"
            "insert into COMPRAS2 (NLANC, CodP) values (300, 9002);\n"
            "insert into COMPRAS1 (NLANC, DATAFECHAMENTO) values (301, null);\n"
            "insert into COMPRAS2 (NLANC, CodP) values (301, 9001);\n"
            "insert into FALTAS (NREG, CODPROD, NOMEPRODUTO, QTDESUGESTIVA, MARQ) values (1, 9002, 'ARRUELA "
            "LISA', 10, '<');\n"
            "insert into FALTAS (NREG, CODPROD, NOMEPRODUTO, QTDESUGESTIVA, MARQ) values (2, 9002, 'ARRUELA "
            "LISA', 5, null);\n"
            "insert into FALTAS (NREG, CODPROD, NOMEPRODUTO, QTDESUGESTIVA, MARQ) values (3, 99999, 'BROCA "
            "VIDIA 6MM', 2, 'X');\n"
            "set generator FALTAS_NREG_GEN to 3;\n"));
    }
    QString marca(int nreg)
    {
        auto outra = tdb.attachAnother(); // what the other terminals see
        const auto r = outra->unitOfWork([&](db::Transaction &tx) {
            return tx.queryRow(QStringLiteral("select coalesce(MARQ, '') as M from FALTAS where NREG = :N"),
                               {{"N", nreg}});
        });
        return r ? r->text(QStringLiteral("M")) : QStringLiteral("(sem linha)");
    }
};

TEST_F(FaltasTest, AnUnregisteredProductIsStoredUnder99999WithItsTypedTextsCut)
{
    auto f = sale::Faltas::naoCadastrado(QStringLiteral("LIXA D'AGUA GRAO 220 PARA ACABAMENTO FINO DE PINTURA"),
                                         QStringLiteral("LX-220"), QStringLiteral("ABRASIVOS NACIONAIS"));
    f.qtdesugestiva = 12;
    const int nreg = faltas.gravar(f);
    EXPECT_EQ(nreg, 4);
    const auto r = faltas.linha(nreg);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->codprod, 99999);
    EXPECT_EQ(r->nomeproduto, QStringLiteral("LIXA D'AGUA GRAO 220 PARA ACABAMENTO FIN"));
    EXPECT_EQ(r->marca, QStringLiteral("ABRASIVOS NACIO"));
    EXPECT_EQ(r->codfabrica, QStringLiteral("LX-220"));
    EXPECT_EQ(r->qtdesugestiva, 12);
}

TEST_F(FaltasTest, ARegisteredProductIsReadCutAndWarnedAbout)
{
    // On an open purchase: warned, but it can still be registered.
    EXPECT_EQ(faltas.compraAberta(9001), 301);
    EXPECT_FALSE(faltas.compraAberta(9002)); // its purchase is closed
    EXPECT_TRUE(faltas.jaLancado(9001).empty());

    const auto p = faltas.produto(9001);
    ASSERT_TRUE(p);
    sale::Falta f;
    sale::Faltas::preencher(f, *p);
    f.qtdesugestiva = 3;
    EXPECT_EQ(f.nomeproduto, QStringLiteral("PARAFUSO SEXTAVADO GALVANIZADO 3/8 X 2 P"));
    EXPECT_EQ(f.ref, QStringLiteral("CAI"));
    EXPECT_EQ(f.marca, QStringLiteral("FERRAGENS BRASI"));
    EXPECT_EQ(f.nomefor, QStringLiteral("DISTRIBUIDORA DE PARAFUSOS E FERRAGENS D"));
    const int nreg = faltas.gravar(f);

    // Chosen again: the entry switches to the existing row, and a change keeps one row.
    auto ja = faltas.jaLancado(9001);
    ASSERT_EQ(ja.size(), 1u);
    EXPECT_EQ(ja[0].nreg, nreg);
    ja[0].qtdesugestiva = 2.5; // a weighed product's suggestion keeps its fraction
    EXPECT_EQ(faltas.gravar(ja[0]), nreg);
    ASSERT_EQ(faltas.jaLancado(9001).size(), 1u);
    EXPECT_EQ(faltas.jaLancado(9001)[0].qtdesugestiva, 2.5);
    EXPECT_FALSE(faltas.produto(4242));
}

TEST_F(FaltasTest, SearchByCodeByNameStartAndMarked)
{
    auto nregs = [](const std::vector<sale::Falta> &v) {
        std::vector<int> out;
        for (const auto &f : v)
            out.push_back(f.nreg);
        return out;
    };
    EXPECT_EQ(nregs(faltas.pesquisar(QStringLiteral("9002"))), (std::vector<int>{1, 2}));
    EXPECT_EQ(nregs(faltas.pesquisar(QStringLiteral("BROCA"))), std::vector<int>{3});
    EXPECT_TRUE(faltas.pesquisar(QStringLiteral("VIDIA")).empty()); // starts with, not contains
    EXPECT_EQ(faltas.pesquisar(QString()).size(), 3u);
    EXPECT_TRUE(faltas.pesquisar(QStringLiteral("12X")).empty());
    EXPECT_EQ(nregs(faltas.pesquisar(QString(), true)), std::vector<int>{1});
}

TEST_F(FaltasTest, MarksAreStoredAtOnceAndTheMarkedListHoldsEachProductOnce)
{
    faltas.limparMarcas();
    EXPECT_EQ(marca(1), QString());
    EXPECT_EQ(marca(3), QStringLiteral("X")); // only "<" is a mark

    EXPECT_EQ(faltas.marcar(1), QStringLiteral("<"));
    EXPECT_EQ(marca(1), QStringLiteral("<"));
    // Searching again shows the mark; marking the product's other row adds nothing to the list.
    ASSERT_EQ(faltas.pesquisar(QStringLiteral("9002"))[0].marq, QStringLiteral("<"));
    EXPECT_EQ(faltas.marcar(2), QStringLiteral("<"));
    ASSERT_EQ(faltas.marcados().size(), 1u);
    EXPECT_EQ(faltas.marcados()[0].codigo, 9002);

    EXPECT_EQ(faltas.marcar(3), QStringLiteral("X")); // another mark: nothing
    EXPECT_EQ(faltas.marcados().size(), 1u);

    // Unregistered products all share 99999: each row is its own entry.
    const int a = faltas.gravar(sale::Faltas::naoCadastrado(QStringLiteral("A"), {}, {}));
    const int b = faltas.gravar(sale::Faltas::naoCadastrado(QStringLiteral("B"), {}, {}));
    faltas.marcar(a);
    faltas.marcar(b);
    ASSERT_EQ(faltas.marcados().size(), 3u);

    EXPECT_EQ(faltas.marcar(a), QString());
    EXPECT_EQ(marca(a), QString());
    ASSERT_EQ(faltas.marcados().size(), 2u);
    EXPECT_EQ(faltas.marcados()[1].descricao, QStringLiteral("B"));

    EXPECT_EQ(faltas.excluirMarcados(), 3); // rows 1, 2 and b
    EXPECT_EQ(faltas.todas().size(), 2u);
    EXPECT_TRUE(faltas.excluir(a));
    EXPECT_FALSE(faltas.excluir(a));
}

} // namespace
