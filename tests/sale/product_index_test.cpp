// The in-memory index of the "containing" description search: the folding of Windows-1252 against the
// database's own, and the pages it answers against the statement's, before and after products change.
#include "SaleFixture.h"
#include "platform/db/Error.h"
#include "platform/ini/Windows1252.h"
#include "sale/ProductIndexService.h"
#include "sale/ProductSearch.h"
#include <set>

using namespace sale;

namespace
{

std::vector<int64_t> codigosDe(const std::vector<ProductRow> &rows)
{
    std::vector<int64_t> c;
    for (const ProductRow &p : rows)
        c.push_back(p.codigo);
    return c;
}

class ProductIndexTest : public SaleFixture
{
protected:
    ProductIndexService indice;

    void produto(int codigo, const QString &descricao, const char *desativa = "NAO")
    {
        exec(QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, EST1, DESATIVA) "
                            "values (:C, :D, 'UN', 10, 1, :A)"),
             {db::Param("C", codigo), db::Param("D", db::Value(descricao)), db::Param("A", desativa)});
    }

    // The rows of the statement itself, page by page as the list asks for them.
    std::vector<int64_t> doComando(const ProductQuery &q, int first, int count)
    {
        std::vector<int64_t> c;
        if (q.vazia())
            return c;
        auto cur = db().lookup(q.sql(first, count), q.params);
        while (cur.next())
            c.push_back(cur.int64(QStringLiteral("CODIGO")));
        return c;
    }

    // Every text of the table gives through the index the statement's rows in the statement's order
    // (a whole page, and a page further on).
    void confereTextos(const std::vector<const char *> &textos)
    {
        for (const char *t : textos) {
            const QString texto = QString::fromUtf8(t);
            const ProductQuery q = pesquisaProduto(texto, OpcaoPesquisa::Descricao);
            if (q.por == BuscaPor::Descricao) {
                EXPECT_TRUE(indice.pagina(db(), q, 0, 50).has_value()) << t << ": the index did not answer";
            }
            EXPECT_EQ(codigosDe(buscarPagina(db(), q, 0, 50, &indice)), doComando(q, 0, 50)) << t;
            EXPECT_EQ(codigosDe(buscarPagina(db(), q, 2, 3, &indice)), doComando(q, 2, 3)) << t << " (3rd row on)";
        }
    }
};

TEST(DobraPesquisa, SameClassesAsTheDatabaseForEveryWindows1252Character)
{
    testsupport::TestDatabase tdb;
    db::Database &db = tdb.db();
    std::vector<int> bytes;
    for (int b = 0x21; b < 0x100; ++b) {
        if (b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue; // no character
        bytes.push_back(b);
        db.execCommitted(
            QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO) values (:C, :D)"),
            {db::Param("C", 100000 + b), db::Param("D", db::Value(ini::decodeWindows1252(QByteArray(1, char(b)))))});
    }
    std::set<std::pair<int, int>> banco;
    auto cur = db.lookup(
        QStringLiteral("select a.CODIGO - 100000 as A, b.CODIGO - 100000 as B from PRODUTO a join PRODUTO b on "
                       "b.DESCRICAO collate WIN_PTBR containing a.DESCRICAO where a.CODIGO > 100000 and b.CODIGO > "
                       "100000"));
    while (cur.next())
        banco.insert({cur.integer(QStringLiteral("A")), cur.integer(QStringLiteral("B"))});
    std::set<std::pair<int, int>> nosso;
    for (int a : bytes)
        for (int b : bytes)
            if (dobrar((unsigned char)a) == dobrar((unsigned char)b))
                nosso.insert({a, b});
    EXPECT_EQ(nosso, banco);
}

TEST(DobraPesquisa, TextsAsTheSearchBindsThem)
{
    const std::pair<const char *, const char *> casos[] = {
        {"CAFÉ", "CAFE"}, {"café", "CAFE"}, {"AÇÚCAR", "ACUCAR"}, {"Nº 5", "NO 5"}, {"1½", "11"}, {"10W40", "10W40"},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(textoDobrado(QString::fromUtf8(texto)), QByteArray(esperado)) << texto;
    EXPECT_FALSE(textoDobrado(QStringLiteral("日本")).has_value()); // no Windows-1252 form: the statement answers
}

TEST_F(ProductIndexTest, PagesAreTheStatementsBeforeAndAfterProductsChange)
{
    // Accents and case, digits, equal descriptions (in table order, not by code), trailing blanks,
    // deactivated products ("SIM" with a trailing blank too) and one without a description.
    produto(950, QStringLiteral("CAFÉ TORRADO"));
    produto(951, QStringLiteral("café solúvel"));
    produto(952, QStringLiteral("Cafeteira ELÉTRICA"));
    produto(953, QStringLiteral("ÓLEO MOTOR 10W40"));
    produto(949, QStringLiteral("ARRUELA LISA"));
    produto(948, QStringLiteral("ARRUELA LISA"));
    produto(955, QStringLiteral("ARRUELA LISA   "));
    produto(947, QStringLiteral("ARRUELA"));
    produto(954, QStringLiteral("ARRUELA LISA"));
    produto(956, QStringLiteral("BATERIA 12V"), "SIM");
    produto(957, QStringLiteral("BATERIA 12V 60A"), "SIM ");
    produto(958, QStringLiteral("BATERIA 12V 45A"), "sim");
    produto(959, QStringLiteral("PARAFUSO ½ POL"));
    produto(960, QStringLiteral("PARAFUSO 1/2 POL"));
    exec(QStringLiteral("insert into PRODUTO (CODIGO, REF) values (961, 'UN')"));
    const std::vector<const char *> textos = {
        "CAFE", "cafe",         "É", "CAFÉ T", "óleo", "10W40",    "12V",  "12",      "1",
        "A",    "ARRUELA LISA", "½", "1 P",    "",     "XYZ NADA", "PEÇA", "TORRADO", "ELETRICA",
    };
    indice.construirAgora(db());
    ASSERT_TRUE(indice.pronto());
    confereTextos(textos);

    // After the index was read: descriptions changed and a product reactivated with the change column (as
    // the back office writes it); descriptions changed and a product deactivated without it, one deleted
    // (the rows read by key correct the index); products added below and above the highest code.
    exec(QStringLiteral("update PRODUTO set DESCRICAO = 'PEÇA ELÉTRICA', DATAATUALIZACAO = current_timestamp where "
                        "CODIGO = 953"));
    exec(QStringLiteral("update PRODUTO set DESATIVA = 'NAO', DATAATUALIZACAO = current_timestamp where CODIGO = 956"));
    exec(QStringLiteral("update PRODUTO set DESCRICAO = 'ARRUELA PRESSAO' where CODIGO = 948"));
    exec(QStringLiteral("update PRODUTO set DESCRICAO = 'CAFETERIA' where CODIGO = 952"));
    exec(QStringLiteral("delete from PRODUTO where CODIGO = 950"));
    exec(QStringLiteral("update PRODUTO set DESATIVA = 'SIM' where CODIGO = 954"));
    produto(99001, QStringLiteral("CAFÉ NOVO"));
    produto(150000, QStringLiteral("½ CAFÉ"));
    confereTextos(textos);
}

TEST_F(ProductIndexTest, ManyChangesMergeIntoTheIndex)
{
    for (int i = 0; i < 40; ++i)
        produto(7000 + i, QStringLiteral("LIXA %1").arg(i % 7));
    indice.construirAgora(db());
    // More changes than the index keeps beside its arrays: merged in, in order.
    exec(QStringLiteral("execute block as declare i integer = 0; begin while (i < 9000) do begin "
                        "insert into PRODUTO (CODIGO, DESCRICAO, REF, DESATIVA) values (100000 + :i, 'LIXA ' || "
                        "mod(:i * 13, 50), 'UN', 'NAO'); i = i + 1; end end"));
    exec(QStringLiteral("update PRODUTO set DESCRICAO = 'LIXA 0', DATAATUALIZACAO = current_timestamp where CODIGO "
                        "between 7000 and 7010"));
    confereTextos({"LIXA 1", "LIXA 0", "XA 4", "LIXA"});
    EXPECT_EQ(indice.tamanho(), size_t(db().lookupRow(QStringLiteral("select count(*) as N from PRODUTO where "
                                                                     "DESCRICAO is not null and (DESATIVA is null or "
                                                                     "DESATIVA <> 'SIM')"))
                                           ->int64(QStringLiteral("N"))));
}

TEST_F(ProductIndexTest, ReadInTheBackgroundOnItsOwnAttachment)
{
    produto(950, QStringLiteral("CAFÉ TORRADO"));
    const ProductQuery q = pesquisaProduto(QStringLiteral("cafe"), OpcaoPesquisa::Descricao);
    // Before the index is ready the statement answers, with the same rows.
    EXPECT_FALSE(indice.pagina(db(), q, 0, 50).has_value());
    EXPECT_EQ(codigosDe(buscarPagina(db(), q, 0, 50, &indice)), doComando(q, 0, 50));
    indice.construir([this] { return tdb.attachAnother(); });
    ASSERT_TRUE(indice.aguardar(20000));
    EXPECT_GT(indice.memoria(), size_t(0));
    EXPECT_EQ(codigosDe(*indice.pagina(db(), q, 0, 50)), doComando(q, 0, 50));
    testsupport::TestDatabase outra;
    EXPECT_FALSE(indice.pagina(outra.db(), q, 0, 50).has_value()); // another database: its table answers

    // A read that cannot attach leaves the statement answering.
    ProductIndexService semBanco;
    semBanco.construir([]() -> std::unique_ptr<db::Database> { throw db::Error(QStringLiteral("sem banco")); });
    EXPECT_FALSE(semBanco.aguardar(5000));
    EXPECT_EQ(codigosDe(buscarPagina(db(), q, 0, 50, &semBanco)), doComando(q, 0, 50));
}

} // namespace
