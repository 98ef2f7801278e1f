// The master-data export against the fake sales-force service and a private copy of the demo database.
#include "platform/db/Database.h"
#include "platform/ui/DialogScript.h"
#include "salesforce/Exportacao.h"
#include "salesforce/Log.h"
#include "salesforce/TDM.h"
#include "salesforce/TabDev.h"
#include "salesforce/TramSettings.h"
#include "salesforce/WebTransport.h"
#include "support/DbFixture.h"
#include "support/FakeSalesForce.h"
#include "support/TempDir.h"

#include <QDir>
#include <QRadioButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using salesforce::Json;

namespace
{

class ExportacaoTest : public ::testing::Test
{
protected:
    ExportacaoTest()
        : settings(makeSettings(fake)), log(tmp.path(QStringLiteral("Logs/fvenda.log")), [this] { return agora; })
    {
        QDir(tmp.path()).mkdir(QStringLiteral("Logs"));
        log.setTela([this](const QString &line) { tela << line; });
        dm.useDatabase(database.db());
        salesforce::ExportacaoView view;
        view.status = [](const QString &) {};
        exp.setView(view);
        web.setAutomatico(true);
        fake.addCompany(QStringLiteral("12.345.678/0001-95"), QStringLiteral("7"));
        fake.setTipoPv(QStringLiteral("7"), QStringLiteral("3"));
        // Known starting point: demo rows changed long ago, marks set apart.
        sql("update CLIENTES set DATAALT = '2020-01-01 00:00:00'");
        sql("update PRODUTO set DATAATUALIZACAO = '2020-01-01 00:00:00'");
        setMarca("FV_DTSIC_CLIENTE", "01.01.2024 00:00:00");
        setMarca("DT_ULTTROB_CLI", "2024-06-01 00:00:00");
        setMarca("FV_DTSIC_PRODUTO", "2024-01-01 00:00:00");
        setMarca("DT_ULTTROB_PROD", "2024-06-01 00:00:00");
    }

    static salesforce::TramSettings makeSettings(FakeSalesForce &fake)
    {
        salesforce::TramSettings s;
        s.urlApiPhp = s.urlApiRest = fake.baseUrl();
        s.caFile = FakeSalesForce::caFile();
        s.token = QStringLiteral("token-de-teste");
        s.timeoutApiMs = 10000;
        return s;
    }

    void sql(const char *text, const db::Params &params = {})
    {
        database->execCommitted(QString::fromUtf8(text), params);
    }
    void setMarca(const char *titulo, const char *valor)
    {
        sql("update TAB_AUXILIAR set VAL_RETORNO = :V where TITULO = :T",
            {{"V", QString::fromLatin1(valor)}, {"T", QString::fromLatin1(titulo)}});
    }
    QString marca(const char *titulo)
    {
        auto other = database.attachAnother();
        const auto row = other->lookupRow(QStringLiteral("select VAL_RETORNO from TAB_AUXILIAR where TITULO = :T"),
                                          {{"T", QString::fromLatin1(titulo)}});
        return row ? row->text(QStringLiteral("VAL_RETORNO")) : QStringLiteral("<sem linha>");
    }
    // `n` products from code `primeiro`, changed in March 2024; every `cadaDesativado`-th one deactivated.
    void produtos(int primeiro, int n, int cadaDesativado = 0)
    {
        sql("execute block (p integer = :P, n integer = :N, d integer = :D) as declare i integer = 0; begin "
            "while (i < n) do begin "
            "insert into PRODUTO (CODIGO, DESCRICAO, REF, FABRICANTE, LOCAL, CODIGOBARRA, PVENDA, DESC_FORCA_VENDA, "
            "DESATIVA, DATAATUALIZACAO) values (:p + :i, 'ITEM ' || (:p + :i), 'R1', 'FABRICA', ' A1 ', '789', "
            "1234.5, 0.25, iif(:d > 0 and mod(:i, :d) = 0, 'SIM', null), '2024-03-01 10:00:00'); "
            "i = i + 1; end end",
            {{"P", primeiro}, {"N", n}, {"D", cadaDesativado}});
    }
    static std::vector<size_t> tamanhos(const std::vector<FakeSalesForce::Batch> &lotes)
    {
        std::vector<size_t> r;
        for (const auto &b : lotes) {
            const auto j = nlohmann::json::parse(b.body.toStdString());
            r.push_back(j.size());
        }
        return r;
    }
    bool telaContem(const QString &texto) const { return !tela.filter(texto).isEmpty(); }

    FakeSalesForce fake;
    testsupport::TestDatabase database;
    TempDir tmp;
    salesforce::TramSettings settings;
    QDateTime agora{QDate(2026, 12, 14), QTime(15, 30, 57)};
    salesforce::Log log;
    salesforce::TDM dm{settings, log};
    salesforce::WebTransport web{settings, log};
    salesforce::Exportacao exp{dm, web, log, settings};
    QStringList tela;
};

TEST_F(ExportacaoTest, ProductsAndPricesGoInBatchesAndTheMarkMovesOn)
{
    exp.CBClientes = false;
    fake.setToken(settings.token);
    produtos(100001, 450, 10); // 45 deactivated: products 450, prices 405
    produtos(200001, 0);
    ui::DialogScript script;
    exp.Button9Click();

    EXPECT_EQ(tamanhos(fake.batches(QStringLiteral("/api/produtos/7"))), (std::vector<size_t>{200, 200, 50}));
    EXPECT_EQ(tamanhos(fake.batches(QStringLiteral("/api/tabelas_pv/7"))),
              (std::vector<size_t>{100, 100, 100, 100, 5}));
    EXPECT_EQ(fake.deactivated().size(), 45u);
    EXPECT_EQ(marca("FV_DTSIC_PRODUTO"), QStringLiteral("2024-06-01 00:00:00"));
    EXPECT_FALSE(script.hasUnexpected());
    // The company id found by CNPJ is stored.
    EXPECT_EQ(exp.idEmpresa, QStringLiteral("7"));

    ASSERT_FALSE(fake.batches(QStringLiteral("/api/tabelas_pv/7")).empty());
    ASSERT_FALSE(fake.batches(QStringLiteral("/api/produtos/7")).empty());
    const QString preco = QString::fromUtf8(fake.batches(QStringLiteral("/api/tabelas_pv/7")).front().body);
    EXPECT_TRUE(preco.startsWith(
        QStringLiteral(R"([{"codigo_produto":"100002","id_tipo_pv":3,"valor_nominal":1234.50,"desc_valor":0.25},)")))
        << preco.left(200).toStdString();
    const auto produto =
        nlohmann::json::parse(fake.batches(QStringLiteral("/api/produtos/7")).front().body.toStdString());
    EXPECT_EQ(produto[0]["ativo"], "0"); // product 100001 is deactivated
    EXPECT_EQ(produto[1]["ativo"], "1");
    EXPECT_EQ(produto[1]["local"], "A1");
    EXPECT_EQ(produto[1]["estoque"], "10000.00");
}

TEST_F(ExportacaoTest, TwoHundredFiftyPricesAreThreeBatches)
{
    exp.CBClientes = false;
    produtos(300001, 250);
    exp.Button9Click();
    EXPECT_EQ(tamanhos(fake.batches(QStringLiteral("/api/tabelas_pv/7"))), (std::vector<size_t>{100, 100, 50}));
    EXPECT_EQ(tamanhos(fake.batches(QStringLiteral("/api/produtos/7"))), (std::vector<size_t>{200, 50}));
}

TEST_F(ExportacaoTest, AFailedBatchLeavesTheMarkAndIsSentAgain)
{
    exp.CBClientes = false;
    produtos(100001, 30);
    fake.setMode(FakeSalesForce::Endpoint::TabelasPv, FakeSalesForce::Mode::ServerError);
    exp.Button9Click();
    EXPECT_EQ(marca("FV_DTSIC_PRODUTO"), QStringLiteral("2024-01-01 00:00:00"));

    fake.setMode(FakeSalesForce::Endpoint::TabelasPv, FakeSalesForce::Mode::Normal);
    exp.Button9Click();
    // The refused price batch went out again, and the products with it; only the second one was stored.
    size_t enviosPreco = 0;
    for (const auto &r : fake.requests())
        enviosPreco += r.path == QLatin1String("/api/tabelas_pv/7");
    EXPECT_EQ(enviosPreco, 2u);
    EXPECT_EQ(fake.batches(QStringLiteral("/api/produtos/7")).size(), 2u);
    ASSERT_EQ(fake.batches(QStringLiteral("/api/tabelas_pv/7")).size(), 1u);
    EXPECT_EQ(tamanhos(fake.batches(QStringLiteral("/api/tabelas_pv/7"))), (std::vector<size_t>{30}));
    EXPECT_EQ(marca("FV_DTSIC_PRODUTO"), QStringLiteral("2024-06-01 00:00:00"));
}

TEST_F(ExportacaoTest, WithoutAPriceTableNoPricesAreSentAndTheProductMarkStays)
{
    exp.CBClientes = false;
    fake.setTipoPv(QStringLiteral("7"), QStringLiteral("0"));
    produtos(100001, 3);
    ui::DialogScript script;
    script.answer(ui::mrOk);
    exp.Button9Click();
    exp.Button9Click(); // the message is shown once per run
    EXPECT_EQ(fake.batches(QStringLiteral("/api/produtos/7")).size(), 2u);
    EXPECT_TRUE(fake.batches(QStringLiteral("/api/tabelas_pv")).empty());
    EXPECT_EQ(marca("FV_DTSIC_PRODUTO"), QStringLiteral("2024-01-01 00:00:00"));
    EXPECT_TRUE(telaContem(QStringLiteral("preços não enviados")));
    // The automatic cycle opens no box: the message goes to the screen log, once per run.
    EXPECT_TRUE(script.records().empty());
    EXPECT_EQ(tela.filter(QStringLiteral("Empresa não encontrada no servidor.")).size(), 1);
}

TEST_F(ExportacaoTest, CompanyIdsThatNameNothingAreNeverStored)
{
    for (const char *id : {"0", "null"}) {
        SCOPED_TRACE(id);
        FakeSalesForce outro;
        outro.addCompany(QStringLiteral("12.345.678/0001-95"), QString::fromLatin1(id));
        settings.urlApiRest = settings.urlApiPhp = outro.baseUrl();
        sql("update EMPRESA set FV_IDEMPRESA = NULL");
        ui::DialogScript script;
        script.answer(ui::mrOk);
        exp.idEmpresa.clear();
        exp.Button9Click();
        auto other = database.attachAnother();
        EXPECT_TRUE(other->lookupRow(QStringLiteral("select FV_IDEMPRESA from EMPRESA"))
                        ->isNull(QStringLiteral("FV_IDEMPRESA")));
        EXPECT_TRUE(exp.idEmpresa.isEmpty());
        EXPECT_EQ(outro.batches().size(), 0u);
    }
}

// Customers of salesperson 4 (sector 1, locality 1) changed after the mark.
class ClientesTest : public ExportacaoTest
{
protected:
    ClientesTest()
    {
        exp.CBProduto = false;
        fake.addSalesperson(QStringLiteral("7"), QStringLiteral("4"), QStringLiteral("55"));
    }
    void cliente(int codigo, const db::Params &extra)
    {
        QString cols = QStringLiteral("CODIGO, CODLOCAL, DATAALT");
        QString vals = QStringLiteral(":CODIGO, 1, '2024-03-01 10:00:00'");
        db::Params params{{"CODIGO", codigo}};
        // A name unless the case gives one.
        if (std::none_of(extra.begin(), extra.end(), [](const auto &p) { return p.name == QLatin1String("NOME"); })) {
            cols += QStringLiteral(", NOME");
            vals += QStringLiteral(", 'CLIENTE ' || :CODIGO");
        }
        for (const auto &p : extra) {
            cols += QStringLiteral(", ") + p.name;
            vals += QStringLiteral(", :") + p.name;
            params.push_back(p);
        }
        database->execCommitted(QStringLiteral("insert into CLIENTES (%1) values (%2)").arg(cols, vals), params);
    }
    // Parsed keeping the member order, which the wire format fixes.
    Json enviados()
    {
        Json todos = Json::array();
        for (const auto &b : fake.batches(QStringLiteral("/api/clientes/")))
            for (const auto &o : Json::parse(b.body.toStdString()))
                todos.push_back(o);
        return todos;
    }
};

TEST_F(ClientesTest, CustomerObjectRules)
{
    cliente(9001, {{"NOME", "JOSÉ DA SILVA"},
                   {"EMAIL", "jose@exemplo.invalid"},
                   {"ENDERECO", "  Rua A-1: \"B\" *\\ "},
                   {"BAIRRO", " Centro"},
                   {"Desativar", "SIM"},
                   {"OBS", "diz \"oi\"\nsegunda linha\\fim"}});
    cliente(9002, {{"ENDERECO", "   "}, {"BAIRRO", "   "}, {"APELIDO", "ÂNGELA"}});
    cliente(9003, {});
    // Salesperson 3 has a changed customer too, but no server id.
    sql("insert into SERTOR (CODIGO, CODFUNC) values (93, 3)");
    sql("insert into LOCAL (CODIGO, LOCALIDADE, codsetor) values (93, 'SETOR SEM ID', 93)");
    database->execCommitted(QStringLiteral("insert into CLIENTES (CODIGO, NOME, CODLOCAL, DATAALT) "
                                           "values (9093, 'CLIENTE DO 3', 93, '2024-03-01 10:00:00')"));
    exp.Button9Click();

    const auto lotes = fake.batches(QStringLiteral("/api/clientes/"));
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_EQ(lotes[0].path, QStringLiteral("/api/clientes/55"));
    const auto c = enviados();
    ASSERT_EQ(c.size(), 3u);

    EXPECT_EQ(c[0]["codigo_cliente"], "9001");
    EXPECT_EQ(c[0]["nome_fantasia"], "JOSE DA SILVA");
    EXPECT_EQ(c[0]["razao_social"], "JOSE DA SILVA");
    EXPECT_EQ(c[0]["endereco"], "Rua A1 B");
    EXPECT_EQ(c[0]["bairro"], " Centro");
    EXPECT_EQ(c[0]["email_empresarial"], "9001" + settings.dominioEmailEmpresa.toStdString());
    EXPECT_EQ(c[0]["email"], "jose@exemplo.invalid");
    EXPECT_EQ(c[0]["contador"], "0");
    EXPECT_EQ(c[0]["ativo"], false);
    EXPECT_EQ(c[0]["observacao"], "diz \"oi\"\nsegunda linha\\fim");

    EXPECT_EQ(c[1]["endereco"], "---");
    EXPECT_EQ(c[1]["bairro"], "---");
    EXPECT_EQ(c[1]["razao_social"], "ANGELA");
    EXPECT_FALSE(c[1].contains("email_empresarial"));
    EXPECT_EQ(c[1]["email"], "9002" + settings.dominioEmailPadrao.toStdString());
    EXPECT_EQ(c[1]["ativo"], true);
    EXPECT_EQ(c[1]["contador"], "1");

    const std::vector<std::pair<const char *, const char *>> padroes{
        {"cnpj", "00000000000"}, {"IE", "00000000"},  {"segmento", "OUTROS"},    {"endereco", "---"},
        {"bairro", "---"},       {"cidade", "---"},   {"cep", "00000000"},       {"uf", "---"},
        {"numero", "0"},         {"telefone", "---"}, {"whatsapp", "000000000"}, {"resp_empresa", "---"},
        {"observacao", "---"}};
    for (const auto &[chave, valor] : padroes)
        EXPECT_EQ(c[2][chave], valor) << chave;
    // Keys in wire order.
    std::vector<std::string> chaves;
    for (auto it = c[2].begin(); it != c[2].end(); ++it)
        chaves.push_back(it.key());
    EXPECT_EQ(chaves,
              (std::vector<std::string>{"codigo_cliente", "nome_fantasia", "razao_social", "cnpj", "IE", "segmento",
                                        "endereco", "bairro", "cidade", "cep", "uf", "numero", "telefone", "whatsapp",
                                        "contador", "resp_empresa", "email", "observacao", "ativo"}));
    EXPECT_EQ(marca("FV_DTSIC_CLIENTE"), QStringLiteral("2024-06-01 00:00:00"));
    // Salesperson 3 has no server id: nothing stored, nothing sent for him.
    auto other = database.attachAnother();
    EXPECT_TRUE(other->lookupRow(QStringLiteral("select ID_SERVER_FV from FUNCION where CODIGO = 3"))
                    ->isNull(QStringLiteral("ID_SERVER_FV")));
    EXPECT_EQ(other->lookupRow(QStringLiteral("select ID_SERVER_FV from FUNCION where CODIGO = 4"))
                  ->text(QStringLiteral("ID_SERVER_FV")),
              QStringLiteral("55"));
}

TEST_F(ClientesTest, MarkRules)
{
    struct Caso {
        const char *nome;
        const char *marca, *marcaTrob;
        bool todos;
        size_t lotes;
        const char *marcaDepois;
    };
    const Caso casos[] = {
        {"marcas iguais", "2024-06-01 00:00:00", "2024-06-01 00:00:00", false, 0, "2024-06-01 00:00:00"},
        {"marcas iguais com Todos", "2024-06-01 00:00:00", "2024-06-01 00:00:00", true, 1, "2024-06-01 00:00:00"},
        {"banco novo", "0", "0", false, 0, "0"},
        {"enviar todos", "01.01.1001 01:00:00", "01.01.1001 01:00:00", false, 1, "01.01.1001 01:00:00"},
        {"marca vazia", "0", "2024-06-01 00:00:00", false, 1, "2026-12-14 15:30:57"},
    };
    cliente(9001, {});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        setMarca("FV_DTSIC_CLIENTE", c.marca);
        setMarca("DT_ULTTROB_CLI", c.marcaTrob);
        exp.modoSuporte = exp.RBTodos = c.todos;
        const size_t antes = fake.batches(QStringLiteral("/api/clientes/")).size();
        exp.Button9Click();
        EXPECT_EQ(fake.batches(QStringLiteral("/api/clientes/")).size() - antes, c.lotes);
        EXPECT_EQ(marca("FV_DTSIC_CLIENTE"), QString::fromLatin1(c.marcaDepois));
    }
}

// An id of the service that its column cannot hold (too long, a character the database lacks) is never
// cut or stored, nor an engine error: the reason goes to the logs, the export runs with it this cycle.
TEST_F(ClientesTest, IdsTheColumnsCannotHoldAreUsedForTheCycleButNeverStored)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        const char *nome;
        QString empresa;  // the company's id on the service
        QString vendedor; // salesperson 4's id on the service
        const char *log;
    };
    const Case cases[] = {
        {"company id of 21", QStringLiteral("EMP-") + QString(17, QLatin1Char('7')), QStringLiteral("55"),
         "O id da empresa no serviço da força de vendas (\"EMP-77777777777777777\") tem 21 caracteres e o banco de "
         "dados aceita até 20: não foi gravado e será pedido de novo no próximo ciclo."},
        {"salesperson id with an emoji", QStringLiteral("7"), QStringLiteral("55") + emoji,
         "O id do vendedor 4 no serviço da força de vendas (\"55\xF0\x9F\x98\x80\") tem um caractere que o banco "
         "de dados não aceita (\"\xF0\x9F\x98\x80\")"},
    };
    int codigo = 9100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        fake.addCompany(QStringLiteral("12.345.678/0001-95"), c.empresa);
        fake.setTipoPv(c.empresa, QStringLiteral("3"));
        fake.addSalesperson(c.empresa, QStringLiteral("4"), c.vendedor);
        sql("update EMPRESA set FV_IDEMPRESA = NULL");
        sql("update FUNCION set ID_SERVER_FV = NULL");
        setMarca("FV_DTSIC_CLIENTE", "01.01.2024 00:00:00");
        setMarca("DT_ULTTROB_CLI", "2024-06-01 00:00:00");
        cliente(++codigo, {});
        const size_t antes = fake.batches(QStringLiteral("/api/clientes/")).size();
        exp.idEmpresa.clear();
        exp.Button9Click();
        auto other = database.attachAnother();
        // Only the id that fits is stored.
        const auto empresa = other->lookupRow(QStringLiteral("select FV_IDEMPRESA from EMPRESA"));
        EXPECT_EQ(empresa->isNull(QStringLiteral("FV_IDEMPRESA")) ? QString()
                                                                  : empresa->text(QStringLiteral("FV_IDEMPRESA")),
                  c.empresa.size() <= 20 ? c.empresa : QString());
        const auto vendedor = other->lookupRow(QStringLiteral("select ID_SERVER_FV from FUNCION where CODIGO = 4"));
        EXPECT_EQ(vendedor->isNull(QStringLiteral("ID_SERVER_FV")) ? QString()
                                                                   : vendedor->text(QStringLiteral("ID_SERVER_FV")),
                  c.vendedor == QLatin1String("55") ? c.vendedor : QString());
        EXPECT_TRUE(telaContem(QString::fromUtf8(c.log))) << tela.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(telaContem(QStringLiteral("Except"))) << tela.join(QLatin1Char('\n')).toStdString();
        // The customers still went, under the id the service gave.
        EXPECT_GT(fake.batches(QStringLiteral("/api/clientes/")).size(), antes);
    }
}

TEST_F(ClientesTest, AFailedCustomerBatchLeavesTheMark)
{
    cliente(9001, {});
    fake.setMode(FakeSalesForce::Endpoint::Clientes, FakeSalesForce::Mode::NotFound);
    exp.Button9Click();
    EXPECT_EQ(marca("FV_DTSIC_CLIENTE"), QStringLiteral("01.01.2024 00:00:00"));
}

TEST_F(ExportacaoTest, FreshProductMarksDoNotStopTheExport)
{
    exp.CBClientes = false;
    setMarca("FV_DTSIC_PRODUTO", "0");
    setMarca("DT_ULTTROB_PROD", "0");
    produtos(100001, 2);
    exp.Button9Click();
    EXPECT_EQ(fake.batches(QStringLiteral("/api/produtos/7")).size(), 1u);
    EXPECT_EQ(marca("FV_DTSIC_PRODUTO"), QStringLiteral("2026-12-14 15:30:57"));
}

// An ERP that keeps no product mark (DT_ULTTROB_PROD "0"): every export whose batches were all accepted still
// moves the product mark on, to the moment it started, so that the next cycle sends only what changed since
// instead of the whole catalogue again (a shop whose first cycle ran before its catalogue was loaded).
TEST_F(ExportacaoTest, WithoutAnErpMarkEachAcceptedExportMovesTheMarkToItsStart)
{
    exp.CBClientes = false;
    setMarca("FV_DTSIC_PRODUTO", "0");
    setMarca("DT_ULTTROB_PROD", "0");
    exp.Button9Click(); // the first cycle, before the catalogue comes
    EXPECT_EQ(marca("FV_DTSIC_PRODUTO"), QStringLiteral("2026-12-14 15:30:57"));

    struct Ciclo {
        const char *nome;
        QTime inicio;      // the cycle's start
        int alterado;      // before it: 0 the catalogue loaded, a code that product changed, -1 nothing
        size_t enviados;   // products it sends
        const char *marca; // the product mark after it
    } ciclos[] = {
        {"the catalogue loaded", QTime(16, 0), 0, 3, "2026-12-14 16:00:00"},
        {"one product changed", QTime(16, 5), 100002, 1, "2026-12-14 16:05:00"},
        {"nothing changed", QTime(16, 10), -1, 0, "2026-12-14 16:10:00"},
    };
    for (const Ciclo &c : ciclos) {
        const QDateTime antesDoCiclo(agora.date(), c.inicio.addSecs(-60));
        if (c.alterado == 0)
            produtos(100001, 3);
        if (c.alterado >= 0)
            sql("update PRODUTO set DATAATUALIZACAO = :D where CODIGO >= 100001 and (:C = 0 or CODIGO = :C2)",
                {{"D", db::Value(antesDoCiclo)}, {"C", c.alterado}, {"C2", c.alterado}});
        const size_t antes = fake.batches(QStringLiteral("/api/produtos/7")).size();
        agora = QDateTime(agora.date(), c.inicio);
        exp.Button9Click();
        const auto lotes = fake.batches(QStringLiteral("/api/produtos/7"));
        size_t enviados = 0;
        for (size_t i = antes; i < lotes.size(); ++i)
            enviados += nlohmann::json::parse(lotes[i].body.toStdString()).size();
        EXPECT_EQ(enviados, c.enviados) << c.nome;
        EXPECT_EQ(marca("FV_DTSIC_PRODUTO"), QString::fromLatin1(c.marca)) << c.nome;
    }
}

TEST_F(ExportacaoTest, TodosIncludesProductsWithoutDeactivationFlag)
{
    exp.CBClientes = false;
    exp.modoSuporte = exp.RBTodos = true;
    sql("delete from MOVPROD");
    produtos(100001, 10, 5); // 2 deactivated, 8 with DESATIVA NULL
    const int ativos = [&] {
        auto other = database.attachAnother();
        return int(other
                       ->lookupRow(
                           QStringLiteral("select count(*) N from PRODUTO where DESATIVA is null or DESATIVA <> 'SIM'"))
                       ->int64(QStringLiteral("N")));
    }();
    exp.Button9Click();
    size_t enviados = 0;
    for (size_t n : tamanhos(fake.batches(QStringLiteral("/api/produtos/7"))))
        enviados += n;
    EXPECT_EQ(enviados, size_t(ativos));
    EXPECT_GE(ativos, 8);
}

TEST_F(ExportacaoTest, FirstSynchronisationAsksBeforeTheMassUpdate)
{
    exp.CBClientes = exp.CBProduto = false;
    // The automatic cycle cannot ask: it leaves the mass update for the operator's button.
    {
        ui::DialogScript script;
        exp.RBPrimeiraSincClick();
        exp.Button9Click();
        EXPECT_TRUE(script.records().empty());
        EXPECT_TRUE(exp.RBPrimeiraSinc);
        EXPECT_EQ(marca("FV_DTSIC_PRODUTO"), QStringLiteral("2024-01-01 00:00:00"));
    }
    web.setAutomatico(false); // the operator pressed the button
    {
        ui::DialogScript script;
        script.answer(ui::mrNo);
        exp.RBPrimeiraSincClick();
        exp.Button9Click();
        EXPECT_FALSE(exp.RBPrimeiraSinc);
        EXPECT_EQ(marca("FV_DTSIC_PRODUTO"), QStringLiteral("2024-01-01 00:00:00"));
    }
    ui::DialogScript script;
    script.answer(ui::mrYes);
    exp.RBPrimeiraSincClick();
    exp.Button9Click();
    EXPECT_EQ(marca("FV_DTSIC_PRODUTO"), QStringLiteral("01.01.2025 00:00:00"));
    EXPECT_EQ(marca("FV_DTSIC_CLIENTE"), QStringLiteral("14.12.2026 15:30:57"));
    auto other = database.attachAnother();
    EXPECT_EQ(
        other
            ->lookupRow(QStringLiteral("select count(*) N from PRODUTO where DATAATUALIZACAO <> '2026-12-14 15:30:57'"))
            ->int64(QStringLiteral("N")),
        0);
}

TEST_F(ExportacaoTest, DevTabPairsIdAndCodeWithinEachObject)
{
    FakeSalesForce::Order nada;
    (void)nada;
    fake.addSalesperson(QStringLiteral("7"), QStringLiteral("4"), QStringLiteral("81"));
    sql("update EMPRESA set FV_IDEMPRESA = '7'");
    web.setAutomatico(false);
    salesforce::TabDev dev(dm, web, log, settings, exp);
    dev.RBVendedor->setChecked(true);
    dev.Button1Click();
    auto other = database.attachAnother();
    EXPECT_EQ(other->lookupRow(QStringLiteral("select ID_SERVER from MOBILE where CODFUNC = 4"))
                  ->text(QStringLiteral("ID_SERVER")),
              QStringLiteral("81"));
}

TEST_F(ExportacaoTest, DevTabManualSendElsewhereGoesWithoutToken)
{
    FakeSalesForce outro; // another host:port on loopback
    web.setAutomatico(false);
    salesforce::TabDev dev(dm, web, log, settings, exp);
    dev.RBClientesClick();
    EXPECT_TRUE(dev.EdtUrl->text().startsWith(settings.urlApiRest + QStringLiteral("/api/cliente_user/35")));
    dev.Button8Click();
    ASSERT_FALSE(fake.requests().empty());
    EXPECT_FALSE(fake.requests().back().header("Authorization").isEmpty());

    dev.EdtUrl->setText(outro.baseUrl() + QStringLiteral("/api/cliente_user/35"));
    dev.Button8Click();
    ASSERT_EQ(outro.requests().size(), 1u);
    EXPECT_TRUE(outro.requests().front().header("Authorization").isEmpty());
}

} // namespace
