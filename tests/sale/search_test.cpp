// Product searches of the search tabs and the customer look-ups, against the fixture database.
#include "SaleFixture.h"
#include "sale/CustomerSearch.h"
#include "sale/ProductSearch.h"

using namespace sale;

namespace
{

class SearchTest : public SaleFixture
{
protected:
    void SetUp() override
    {
        SaleFixture::SetUp();
        exec(QStringLiteral(
            "insert into PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, EST1, DESATIVA, FABRICANTE, NFABRICA, CODPECA) "
            "values (900, 'CAFÉ TORRADO 500G', 'UN', 12, 5, 'NAO', 'TORREFAÇÃO BOA', 'TB-500', 'P900')"));
        exec(
            QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, EST1, DESATIVA, FABRICANTE, NFABRICA) "
                           "values (901, 'PÃO DE FORMA', 'UN', 8, 5, 'NAO', 'PADARIA', 'PF-1')"));
        exec(
            QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, EST1, DESATIVA, FABRICANTE, NFABRICA) "
                           "values (902, 'OLEO MOTOR 10W40', 'UN', 40, 5, 'NAO', 'LUBRAX', 'OL-10W40')"));
        exec(
            QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, EST1, DESATIVA, FABRICANTE, NFABRICA) "
                           "values (903, 'BATERIA 12V', 'UN', 300, 5, 'SIM', 'LUBRAX', 'BT-12V')"));
        exec(QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, EST1, DESATIVA) "
                            "values (904, 'TORRADA INTEGRAL', 'UN', 6, 5, 'NAO')"));
        exec(QStringLiteral("insert into BARRA (codBarra, codpro) values ('7891234567895', 901)"));
        exec(QStringLiteral("insert into PRODUTO_SIMILAR (codigo, codigo_similar) values (900, 7)"));
        exec(QStringLiteral("insert into PRODUTO_SIMILAR (codigo, codigo_similar) values (904, 7)"));
        exec(QStringLiteral("insert into PRODUTO_SIMILAR (codigo, codigo_similar) values (901, 7)"));
    }

    std::vector<qint64> codigos(const ProductQuery &q)
    {
        std::vector<qint64> c;
        for (const ProductRow &p : buscarPagina(db(), q, 0, 50))
            c.push_back(p.codigo);
        return c;
    }
};

TEST(VerifCodigoDescricao, OnlyTheFirstTwoCharactersCount)
{
    const std::pair<const char *, const char *> casos[] = {
        {"12", "Codigo"},  {"12A", "Codigo"}, {"1A", "Descricao"}, {"A1", "Descricao"},
        {"", "Descricao"}, {"7", "Codigo"},   {"10W40", "Codigo"}, {"ARROZ", "Descricao"},
    };
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(verif_codigo_descricao(QString::fromUtf8(texto)), QLatin1String(esperado)) << texto;
}

TEST_F(SearchTest, SearchTabRoutesTheTextByOption)
{
    struct Caso {
        const char *texto;
        OpcaoPesquisa opcao;
        BuscaPor por;
        std::vector<qint64> esperado;
    };
    const Caso casos[] = {
        {"900", OpcaoPesquisa::Descricao, BuscaPor::Codigo, {900}},
        {"1234567", OpcaoPesquisa::Descricao, BuscaPor::Codigo, {}},
        {"903", OpcaoPesquisa::Descricao, BuscaPor::Codigo, {}}, // deactivated
        {"7891234567895", OpcaoPesquisa::Descricao, BuscaPor::Barra, {901}},
        {"00000015", OpcaoPesquisa::Descricao, BuscaPor::Barra, {16}}, // padded to 13 digits
        {"torra", OpcaoPesquisa::Descricao, BuscaPor::Descricao, {900, 904}},
        {"CAFE", OpcaoPesquisa::Descricao, BuscaPor::Descricao, {900, 60}}, // accents do not count
        {"pao", OpcaoPesquisa::Descricao, BuscaPor::Descricao, {901}},
        {"10W40", OpcaoPesquisa::Descricao, BuscaPor::Descricao, {902}},          // digits first, not a code
        {"12V", OpcaoPesquisa::Descricao, BuscaPor::Descricao, {}},               // only in a deactivated product
        {"lubrax", OpcaoPesquisa::NFabricante, BuscaPor::Fabricante, {903, 902}}, // deactivated listed too
        {"torrefacao", OpcaoPesquisa::NFabricante, BuscaPor::Fabricante, {900}},
        {"12v", OpcaoPesquisa::CodBarra, BuscaPor::Peca, {903}},
        {"p90", OpcaoPesquisa::CodBarra, BuscaPor::Peca, {900}},
        {"   ", OpcaoPesquisa::Descricao, BuscaPor::Nada, {}},
    };
    for (const Caso &c : casos) {
        const ProductQuery q = pesquisaProduto(QString::fromUtf8(c.texto), c.opcao);
        EXPECT_EQ(q.por, c.por) << c.texto;
        EXPECT_EQ(codigos(q), c.esperado) << c.texto;
    }
}

TEST_F(SearchTest, CheckoutSearchStartsWithUnlessPercentOrSwitch)
{
    struct Caso {
        const char *texto;
        const char *buscaPos; // nullptr: no row
        std::vector<qint64> esperado;
    };
    const Caso casos[] = {
        {"TORRA", nullptr, {904}},         {"%TORRA", nullptr, {900, 904}}, {"TORRA", "SIM", {900, 904}},
        {"TORRA", "NAO", {904}},           {"cafe", nullptr, {900}},        {"900", nullptr, {900}},
        {"7891234567895", nullptr, {901}}, {"BATERIA", nullptr, {}},
    };
    for (const Caso &c : casos) {
        SaleSwitches sw;
        if (c.buscaPos)
            sw.set(QStringLiteral("ZUK_BUSCA_POS"), QString::fromUtf8(c.buscaPos));
        EXPECT_EQ(codigos(pesquisaProdutoPDV(QString::fromUtf8(c.texto), sw)), c.esperado)
            << c.texto << " " << (c.buscaPos ? c.buscaPos : "-");
    }
}

TEST_F(SearchTest, PagesFollowEachOther)
{
    for (int i = 0; i < 25; ++i)
        exec(QStringLiteral("insert into PRODUTO (CODIGO, DESCRICAO, PVENDA, DESATIVA) values (%1, 'PAGINA %2', 1, "
                            "'NAO')")
                 .arg(5000 + i)
                 .arg(i, 2, 10, QLatin1Char('0')));
    const ProductQuery q = pesquisaProduto(QStringLiteral("PAGINA"), OpcaoPesquisa::Descricao);
    const auto a = buscarPagina(db(), q, 0, 10);
    const auto b = buscarPagina(db(), q, 10, 10);
    const auto c = buscarPagina(db(), q, 20, 10);
    ASSERT_EQ(a.size(), 10u);
    ASSERT_EQ(b.size(), 10u);
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(a.front().codigo, 5000);
    EXPECT_EQ(b.front().codigo, 5010);
    EXPECT_EQ(c.back().codigo, 5024);
    // Many more matches than a page: read in the order of the index.
    ASSERT_EQ(buscarPagina(db(), q, 0, 1).size(), 1u);
    EXPECT_EQ(buscarPagina(db(), q, 0, 1).front().codigo, 5000);
    EXPECT_EQ(buscarPagina(db(), q, 3, 1).front().codigo, 5003);
    // A page that holds every match (read by the keys the table-order look finds) is in the same order.
    const auto todas = buscarPagina(db(), q, 0, 25);
    ASSERT_EQ(todas.size(), 25u);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(todas[size_t(i)].codigo, 5000 + i);
}

TEST_F(SearchTest, SimilarProductsLeaveTheProductOut)
{
    const auto s = BuscarSimilar(db(), 900);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].codigo, 901); // by description
    EXPECT_EQ(s[1].codigo, 904);
    EXPECT_TRUE(BuscarSimilar(db(), 100).empty());
    EXPECT_TRUE(BuscarSimilar(db(), 0).empty());
}

TEST_F(SearchTest, CheckoutChoiceFallsBackToTheFirstBarraCode)
{
    ProductRow p;
    p.codigo = 901;
    EXPECT_EQ(codigoBarraEscolha(db(), p), QStringLiteral("7891234567895"));
    p.codigoBarra = QStringLiteral("123");
    EXPECT_EQ(codigoBarraEscolha(db(), p), QStringLiteral("123"));
    p = {};
    p.codigo = 904;
    EXPECT_TRUE(codigoBarraEscolha(db(), p).isEmpty());
}

TEST_F(SearchTest, PurchaseNotice)
{
    exec(QStringLiteral("insert into COMPRAS2 (NLANC, CodP, estconf) values (1, 900, null)"));
    exec(QStringLiteral("insert into COMPRAS2 (NLANC, CodP, estconf) values (2, 901, 'OK')"));
    EXPECT_EQ(avisoCompra(db(), 900), QStringLiteral("PRODUTO JÁ PEDIDO"));
    EXPECT_TRUE(avisoCompra(db(), 901).isEmpty());
}

class CustomerTest : public SaleFixture
{
protected:
    CustomerSearch busca{db()};
    void SetUp() override
    {
        SaleFixture::SetUp();
        exec(QStringLiteral("delete from CLIENTES"));
        exec(QStringLiteral("delete from LOCAL"));
        exec(QStringLiteral("insert into LOCAL (CODIGO, LOCALIDADE, codsetor) values (5, 'CENTRO', 3)"));
        auto cli = [&](int cod, const char *nome, const char *razao, const char *cpf, const char *bloq,
                       const char *desat, const char *local) {
            exec(QStringLiteral("insert into CLIENTES (CODIGO, NOME, RAZSOCIAL, CPF, BLOQUEAR, desativar, CODLOCAL, "
                                "PERFIL) values (:C, :N, :R, :CPF, :B, :D, :L, 'A')"),
                 {db::Param("C", cod), db::Param("N", nome), db::Param("R", razao), db::Param("CPF", cpf),
                  db::Param("B", bloq), db::Param("D", desat ? db::Value(QString::fromUtf8(desat)) : db::Null),
                  db::Param("L", local ? db::Value(int32_t(QString::fromUtf8(local).toInt())) : db::Null)});
        };
        cli(10, "MARIA DA SILVA", "MERCADO MARIA", "012.345.678-90", "LIBERADO", nullptr, "5");
        cli(11, "MARIO SOUZA", "", "98765432100", "VIP", "NAO", nullptr);
        cli(12, "MARTA INATIVA", "", "", "", "SIM", nullptr);
        cli(13, "JOSE BLOQUEADO", "", "11.222.333/0001-81", "BLOQUEADO", nullptr, nullptr);
        cli(1234567890, "CODIGO IGUAL AO CPF", "", "", "", nullptr, nullptr);
    }
};

TEST_F(CustomerTest, ClosingTabEnter)
{
    struct Caso {
        const char *texto;
        const char *semCli; // nullptr: no row
        AcaoCliente acao;
        const char *codigo; // the customer chosen, or the first row of the list
        const char *mensagem;
    };
    const Caso casos[] = {
        {"0", nullptr, AcaoCliente::VendaRapida, "", ""},
        {"10", nullptr, AcaoCliente::Escolhido, "10", ""},
        {"12", nullptr, AcaoCliente::Ficar, "", "Cliente não encontrado ou desativado, VERIFIQUE!"},
        {"777", nullptr, AcaoCliente::Ficar, "", "Cliente não encontrado ou desativado, VERIFIQUE!"},
        // A valid CPF starting with 0 is a document before it is a code.
        {"01234567890", nullptr, AcaoCliente::Lista, "10", ""},
        {"012.345.678-90", nullptr, AcaoCliente::Lista, "10", ""},
        {"987.654.321-00", nullptr, AcaoCliente::Lista, "11", ""},
        {"11222333000181", nullptr, AcaoCliente::Lista, "13", ""},
        {"mar", nullptr, AcaoCliente::Lista, "10", ""}, // MARTA is deactivated
        {"XYZ", nullptr, AcaoCliente::Ficar, "", "cliente não encontrado!"},
        {"XYZ", "NAO", AcaoCliente::Ficar, "", "cliente não encontrado!"},
        {"XYZ", "SIM", AcaoCliente::SemCliente, "", "cliente não encontrado!"},
        {"1234567890", nullptr, AcaoCliente::Escolhido, "1234567890", ""}, // not a valid CPF: a code
    };
    for (const Caso &c : casos) {
        SaleSwitches sw;
        if (c.semCli)
            sw.set(QStringLiteral("ZUK_VD_SEMCLI"), QString::fromUtf8(c.semCli));
        const ResultadoCliente r = busca.enterFechamento(QString::fromUtf8(c.texto), {}, sw);
        EXPECT_EQ(int(r.acao), int(c.acao)) << c.texto;
        const QString codigo = r.cliente ? r.cliente->codigo : (r.lista.empty() ? QString() : r.lista.front().codigo);
        EXPECT_EQ(codigo, QString::fromUtf8(c.codigo)) << c.texto;
        EXPECT_EQ(r.mensagens.empty() ? QString() : r.mensagens.front().text, QString::fromUtf8(c.mensagem)) << c.texto;
    }
}

TEST_F(CustomerTest, TheHeaderCodeIsSearchedFirst)
{
    const ResultadoCliente r = busca.enterFechamento(QStringLiteral("MARIA"), QStringLiteral("11"), {});
    ASSERT_EQ(r.acao, AcaoCliente::Escolhido);
    EXPECT_EQ(r.cliente->codigo, QStringLiteral("11"));
}

TEST_F(CustomerTest, HeaderKeyRelease)
{
    ResultadoCliente r = busca.teclaCabecalho(QStringLiteral("11"));
    ASSERT_EQ(r.acao, AcaoCliente::Escolhido);
    EXPECT_EQ(r.cliente->nome, QStringLiteral("MARIO SOUZA"));
    r = busca.teclaCabecalho(QStringLiteral("mercado")); // the company name counts too
    ASSERT_EQ(r.acao, AcaoCliente::Lista);
    EXPECT_EQ(r.lista.front().codigo, QStringLiteral("10"));
    r = busca.teclaCabecalho(QStringLiteral("ari"));
    ASSERT_EQ(r.lista.size(), 2u);
    r = busca.teclaCabecalho(QStringLiteral("inativa"));
    EXPECT_EQ(r.acao, AcaoCliente::Ficar);
    EXPECT_EQ(busca.teclaCabecalho(QStringLiteral("12")).acao, AcaoCliente::Nada); // deactivated code
}

TEST_F(CustomerTest, AChoiceSetsLocalitySectorAndPromotionMark)
{
    auto &s = sale::session();
    const auto maria = busca.porCodigo(10);
    ASSERT_TRUE(maria);
    EXPECT_EQ(CustomerSearch::aplicar(s, *maria, busca.setor(maria->codlocal)), QStringLiteral("N"));
    EXPECT_EQ(s.vCodLocalCliente, QStringLiteral("5"));
    EXPECT_EQ(s.vCodSetorCliente, QStringLiteral("3"));
    const auto mario = busca.porCodigo(11);
    EXPECT_EQ(CustomerSearch::aplicar(s, *mario, busca.setor(mario->codlocal)), QStringLiteral("S"));
    EXPECT_TRUE(s.vCodLocalCliente.isEmpty());
    EXPECT_TRUE(busca.porCodigo(13)->bloqueado());
    EXPECT_FALSE(busca.porCodigo(12));
    EXPECT_TRUE(busca.porCodigoTodos(12));
}

TEST(CustomerNumber, WholeNumbersOf32Bits)
{
    EXPECT_EQ(CustomerSearch::numeroInteiro(QStringLiteral("2147483647")), 2147483647);
    EXPECT_FALSE(CustomerSearch::numeroInteiro(QStringLiteral("2147483648")));
    EXPECT_FALSE(CustomerSearch::numeroInteiro(QStringLiteral("12A")));
    EXPECT_FALSE(CustomerSearch::numeroInteiro(QString()));
    EXPECT_EQ(CustomerSearch::numeroInteiro(QStringLiteral(" 012 ")), 12);
}

} // namespace

#include "sale/PriceRule.h"
#include "sale/ProductInfo.h"
#include "sale/SaleSession.h"
#include "support/TempDir.h"
#include <QDir>
#include <QFile>

namespace
{

TEST_F(SearchTest, PrefixLookUpMergesOneStatementPerColumn)
{
    exec(QStringLiteral("update PRODUTO set REFERENCIA = 'TB-77' where CODIGO = 904"));
    exec(QStringLiteral("update PRODUTO set NFABRICA = 'TB-500X' where CODIGO = 901"));
    const std::vector<ColunaPrefixo> tres = {
        {QStringLiteral("DESCRICAO"), 60}, {QStringLiteral("REFERENCIA"), 30}, {QStringLiteral("NFABRICA"), 20}};
    struct Caso {
        const char *texto;
        int max;
        std::vector<qint64> esperado; // by description, once each
    };
    const Caso casos[] = {
        // NFABRICA of 900 and 901, REFERENCIA of 904: merged by description.
        {"TB-", 50, {900, 901, 904}},
        {"TB-5", 50, {900, 901}},
        {"TB-", 2, {900, 901}},
        {"TORRADA", 50, {904}},
        {"BATERIA", 50, {}},                             // deactivated
        {"OLEO MOTOR 10W40 EXTRA LONGO DEMAIS", 50, {}}, // longer than the codes: only the description is read
        {"", 50, {}},
    };
    for (const Caso &c : casos) {
        std::vector<qint64> achados;
        for (const ProductRow &p : produtosComecandoCom(db(), QString::fromUtf8(c.texto), tres, c.max))
            achados.push_back(p.codigo);
        EXPECT_EQ(achados, c.esperado) << c.texto << " " << c.max;
    }
    // A product found by two columns comes once.
    exec(QStringLiteral("update PRODUTO set REFERENCIA = 'TORRADA' where CODIGO = 904"));
    EXPECT_EQ(produtosComecandoCom(db(), QStringLiteral("TORRADA"), tres, 50).size(), 1u);
}

TEST_F(SearchTest, HighlightedProductPricesDiscountAndSimilars)
{
    exec(QStringLiteral("update PRODUTO set DESCMAXPERMITIDO = 10, PVENDA30DIAS = 13.5, GRUPO = 3 where CODIGO = 900"));
    exec(QStringLiteral("update or insert into GRUPO (codigo) values (3) matching (codigo)"));
    exec(QStringLiteral("insert into TABELA_PRECO (id_cliente, id_grupo, perc_desc) values (5, 3, 7.5)"));
    PriceRule regra(db());
    SaleSession &s = sale::session();
    ProductRow p = buscarPagina(db(), pesquisaProduto(QStringLiteral("900"), OpcaoPesquisa::Descricao), 0, 1).at(0);
    struct Caso {
        const char *indice;
        bool cab;
        const char *cliente;
        const char *pvPrazo;
        const char *grupo;
    };
    const Caso casos[] = {
        {"NAO", false, "5", "12,00", "8"},                                   // "####0" rounds the 7.5
        {"SIM", false, "5", "13,50", "8"}, {"SIM", true, "5", "12,00", "8"}, // the item panel shows the list price
        {"SIM", false, "", "13,50", ""},   {"NAO", false, "6", "12,00", ""},
    };
    for (const Caso &c : casos) {
        const InfoProduto i =
            Mostrar_PAvista(db(), s, regra, p, QString::fromUtf8(c.cliente), QString::fromUtf8(c.indice), c.cab, {});
        EXPECT_EQ(i.pvPrazo, QString::fromUtf8(c.pvPrazo)) << c.indice << c.cab;
        EXPECT_EQ(i.desconto, QStringLiteral("10,00"));
        EXPECT_EQ(i.pvVista, QStringLiteral("10,80"));
        EXPECT_EQ(i.precoPrazo, QStringLiteral("12,00"));
        EXPECT_EQ(i.descontoGrupo, QString::fromUtf8(c.grupo)) << c.cliente;
        EXPECT_EQ(i.similares.size(), 2u);
    }
}

TEST(ImagemProduto, StoredWindowsPathsAreFoundOnlyInsideTheFolder)
{
    TempDir raiz;
    const QString pasta = raiz.path(QStringLiteral("fotos"));
    QDir().mkpath(pasta + QStringLiteral("/Eletro"));
    QDir().mkpath(raiz.path(QStringLiteral("segredo")));
    auto criar = [](const QString &f) {
        QFile a(f);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("x");
    };
    criar(pasta + QStringLiteral("/Eletro/liq.JPG"));
    criar(pasta + QStringLiteral("/Eletro/liq_Reduz.JPG"));
    criar(raiz.path(QStringLiteral("segredo/senha.jpg")));
    QFile::link(raiz.path(QStringLiteral("segredo")), pasta + QStringLiteral("/atalho"));
    const PastaImagens p{QStringLiteral("C:\\Imagens"), pasta};
    const QString liq = QFileInfo(pasta + QStringLiteral("/Eletro/liq.JPG")).canonicalFilePath();
    struct Caso {
        const char *img;
        PastaImagens pastas;
        QString esperado;
    };
    const Caso casos[] = {
        {"C:\\Imagens\\Eletro\\LIQ.jpg", p, liq},       // case does not count
        {"c:/imagens/eletro/liq.jpg", p, liq},          // nor the kind of slash
        {"D:\\Outras\\Eletro\\liq.jpg", p, {}},         // not below the prefix
        {"C:\\Imagens\\..\\segredo\\senha.jpg", p, {}}, // no way up
        {"C:\\Imagens\\Eletro\\..\\..\\segredo\\senha.jpg", p, {}},
        {"C:\\Imagens\\atalho\\senha.jpg", p, {}}, // a link leading out
        {"C:\\Imagens\\Eletro", p, {}},            // a folder is no picture
        {"C:\\Imagens\\Eletro\\nao.jpg", p, {}},
        {"C:\\Imagens\\Eletro\\liq.jpg", {QStringLiteral("C:\\Imagens"), QString()}, {}}, // no folder set
        {"", p, {}},
        {"Eletro\\liq.jpg", {QString(), pasta}, liq}, // without a prefix: relative to the folder
    };
    for (const Caso &c : casos)
        EXPECT_EQ(arquivoImagem(QString::fromUtf8(c.img), c.pastas).value_or(QString()), c.esperado) << c.img;
    EXPECT_EQ(imagemReduzida(QStringLiteral("C:\\Imagens\\Eletro\\LIQ.jpg")),
              QStringLiteral("C:\\Imagens\\Eletro\\LIQ_Reduz.JPG"));
    EXPECT_EQ(imagemReduzida(QStringLiteral("C:\\Img.v2\\semext")), QStringLiteral("C:\\Img.v2\\semext_Reduz.JPG"));
    EXPECT_TRUE(arquivoImagem(imagemReduzida(QStringLiteral("C:\\Imagens\\Eletro\\LIQ.jpg")), p).has_value());
}

} // namespace
