// Generated inputs with fixed seeds through the entry points that read what a person, a file or a peer
// gives: each gets a result or a clear refusal, never a crash, a hang or a half-written row.
#include "DayFixture.h"
#include "data/LoginControle.h"
#include "platform/os/Paths.h"
#include "platform/print/Port.h"
#include "platform/text/Format.h"
#include "printing/USupri_Sang.h"
#include "sale/LimiteLinha.h"
#include "sale/ProductResolver.h"
#include "salesforce/GravaPedido.h"
#include "salesforce/JsonText.h"
#include "salesforce/Log.h"
#include "salesforce/TDM.h"
#include "salesforce/TramSettings.h"
#include "support/DbFixture.h"
#include "support/TempDir.h"
#include <QFile>
#include <QRegularExpression>
#include <random>

namespace
{

// Texts of `alfabeto` with lengths up to `max`, from a fixed seed, with the hand-written cases first.
QStringList gerar(unsigned semente, int quantos, const QString &alfabeto, int max, QStringList fixos = {})
{
    std::mt19937 g(semente);
    for (int i = 0; i < quantos; ++i) {
        const int n = std::uniform_int_distribution<int>(0, max)(g);
        QString t;
        for (int k = 0; k < n; ++k)
            t += alfabeto[std::uniform_int_distribution<int>(0, int(alfabeto.size()) - 1)(g)];
        fixos << t;
    }
    return fixos;
}

// `base` with bytes dropped, repeated, flipped, cut or nested, from a fixed seed.
QList<QByteArray> mutar(unsigned semente, int quantos, const QByteArray &base)
{
    std::mt19937 g(semente);
    QList<QByteArray> l;
    for (int i = 0; i < quantos; ++i) {
        QByteArray b = base;
        const int passos = std::uniform_int_distribution<int>(1, 6)(g);
        for (int p = 0; p < passos && !b.isEmpty(); ++p) {
            const int pos = std::uniform_int_distribution<int>(0, int(b.size()) - 1)(g);
            switch (std::uniform_int_distribution<int>(0, 4)(g)) {
            case 0:
                b.remove(pos, std::uniform_int_distribution<int>(1, 8)(g));
                break;
            case 1:
                b.insert(pos, b.mid(pos, std::uniform_int_distribution<int>(1, 16)(g)));
                break;
            case 2:
                b[pos] = char(std::uniform_int_distribution<int>(0, 255)(g));
                break;
            case 3:
                b.truncate(pos);
                break;
            default:
                b.insert(pos, QByteArray(std::uniform_int_distribution<int>(1, 3000)(g), '['));
                break;
            }
        }
        l << b;
    }
    return l;
}

} // namespace

// Codes, barcodes and scale labels typed or scanned at each screen: the product the text names with the
// quantity it carries, or a refusal that says why; the lookup writes nothing. The written cases say what
// each screen resolves; the generated ones are checked against the database: a product found is the one
// whose code or barcode was typed, and a quantity taken fits a line.
TEST(Fuzz, ProductCodesBarcodesAndScaleLabels)
{
    testsupport::TestDatabase tdb;
    sale::PriceRule rule{tdb.db()};
    sale::ProductResolver resolver{tdb.db(), rule};
    sale::SaleSettings settings;
    settings.hoje = QDate(2026, 3, 10);
    using K = sale::ResolveKind;
    using T = sale::EntryScreen;

    // Product 2 has the barcode 7899999000022 and costs 8,49; product 1 has 7899999000015.
    struct Caso {
        const char *texto;
        T tela;
        K kind;
        int produto;       // 0: none
        double quantidade; // the quantity the text carries (checkout: the line's); 0: none
    };
    const Caso casos[] = {
        {"7899999000022", T::ItemGrid, K::Product, 2, 0},
        {"7899999000022", T::Checkout, K::Product, 2, 1},
        {"7899999000015", T::ItemPanel, K::Product, 1, 0},
        {"2", T::ItemGrid, K::Product, 2, 0},
        {"3*7899999000022", T::ItemGrid, K::Product, 2, 3},
        {"3*7899999000022", T::ItemPanel, K::Product, 2, 3},
        {"3*7899999000022", T::Checkout, K::Product, 2, 3},
        {"2,5*7899999000015", T::Checkout, K::Product, 1, 2.5},
        {".5*7899999000022", T::ItemGrid, K::Product, 2, 0.5},
        {"999999,999*7899999000022", T::ItemGrid, K::Product, 2, 999999.999},
        {"999999,999*7899999000022", T::Checkout, K::Product, 2, 999999.999},
        {"2147483648*7899999000022", T::ItemGrid, K::Refused, 0, 0},
        {"2147483648*7899999000022", T::ItemPanel, K::Refused, 0, 0},
        {"2147483648*7899999000022", T::Checkout, K::Refused, 0, 0},
        {"1000000*2", T::ItemGrid, K::Refused, 0, 0},
        {"-5*7899999000022", T::Checkout, K::Refused, 0, 0},
        {"0*7899999000022", T::Checkout, K::Refused, 0, 0},
        {"7899999000029", T::ItemGrid, K::NotFound, 0, 0},
        {"7899999000029", T::Checkout, K::NotFound, 0, 0},
        {"1e308*7899999000022", T::ItemGrid, K::NotFound, 0, 0}, // a letter: searched as a description
        {"1e308*7899999000022", T::Checkout, K::Error, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " @" + std::to_string(int(c.tela)));
        const sale::ResolveResult r = resolver.resolve(QString::fromLatin1(c.texto), c.tela, settings);
        ASSERT_EQ(int(r.kind), int(c.kind)) << r.erro.toStdString();
        if (c.produto) {
            ASSERT_TRUE(r.produto.has_value());
            EXPECT_EQ(r.produto->codigo, c.produto);
            EXPECT_DOUBLE_EQ(r.quantidade, c.quantidade);
        }
        if (c.kind == K::Refused) {
            EXPECT_FALSE(r.mensagens.empty() && !r.painel) << "refused without a word";
        }
        if (c.kind == K::Error) {
            EXPECT_FALSE(r.erro.isEmpty());
        }
    }

    const QStringList textos =
        gerar(3301, 150, QStringLiteral("0123456789*.,-+ /PQ!xA\t\u00e7\u0000"), 24,
              {QStringLiteral("2001002043604"), QStringLiteral("2001002"), QStringLiteral("20010020436049999"),
               QStringLiteral("2999999999999"), QStringLiteral("7899999000022"), QStringLiteral("789999900002"),
               QStringLiteral("99999999999999999999999"), QStringLiteral("-1"), QStringLiteral("0*1"),
               QStringLiteral("3*"), QStringLiteral("*3"), QStringLiteral("1e308"), QStringLiteral("PQ"),
               QStringLiteral("%'; drop table PRODUTO; --"), QString(200, QLatin1Char('9'))});
    const auto contar = [&] {
        return tdb.db().unitOfWork([](db::Transaction &tx) {
            return tx
                .queryRow(QStringLiteral("select (select count(*) from MOV) + (select count(*) from "
                                         "MOVPROD) + (select count(*) from PRODUTO) as N from RDB$DATABASE"))
                ->int64(QStringLiteral("N"));
        });
    };
    // Whether the product has the barcode, its own or one of BARRA.
    const auto temCodigoDeBarras = [&](qint64 produto, const QString &codigo) {
        return tdb.db().unitOfWork([&](db::Transaction &tx) {
            return tx
                .queryRow(QStringLiteral("select count(*) as N from PRODUTO P where P.CODIGO = :P and "
                                         "(P.CODIGOBARRA = :B or exists (select 1 from BARRA B where B.codpro = "
                                         "P.CODIGO and B.codBarra = :B2))"),
                          {{"P", db::Value(int64_t(produto))}, {"B", codigo}, {"B2", codigo}})
                ->int64(QStringLiteral("N"));
        });
    };
    const auto soDigitos = [](const QString &t) {
        QString d;
        for (const QChar ch : t)
            if (ch.isDigit())
                d += ch;
        while (d.startsWith(QLatin1Char('0')))
            d.remove(0, 1);
        return d;
    };
    const int64_t antes = contar();
    for (const QString &t : textos) {
        for (auto tela : {T::ItemGrid, T::ItemPanel, T::Checkout}) {
            SCOPED_TRACE(t.toStdString() + " @" + std::to_string(int(tela)));
            const sale::ResolveResult r = resolver.resolve(t, tela, settings);
            if (r.kind == K::Error) {
                EXPECT_FALSE(r.erro.isEmpty());
            }
            if (r.kind == K::Refused) {
                EXPECT_FALSE(r.mensagens.empty() && !r.painel) << "refused without a word";
            }
            if (r.kind != K::Product)
                continue;
            ASSERT_TRUE(r.produto.has_value());
            EXPECT_TRUE(std::isfinite(r.quantidade));
            if (r.quantidadeInformada || tela == T::Checkout) {
                EXPECT_GT(r.quantidade, 0);
                EXPECT_LE(r.quantidade, sale::kQuantidadeMaxima);
            }
            // The product is the one the code looked up, and that code is what was typed after the quantity.
            const int estrela = t.lastIndexOf(QLatin1Char('*'));
            EXPECT_TRUE(soDigitos(t.mid(estrela + 1)).endsWith(soDigitos(r.texto)) || soDigitos(r.texto).isEmpty())
                << r.texto.toStdString();
            if (r.path == sale::ResolvePath::InternalCode) {
                EXPECT_EQ(QString::number(r.produto->codigo), soDigitos(r.texto));
            } else if (r.path == sale::ResolvePath::Barcode) {
                EXPECT_EQ(temCodigoDeBarras(r.produto->codigo, r.texto), 1) << r.texto.toStdString();
            }
        }
    }
    EXPECT_EQ(contar(), antes);
}

class FuzzCaixa : public DayFixture
{
};

// Amounts typed into the supply and withdrawal boxes: either one row with exactly the typed amount, or a
// message and no row.
TEST_F(FuzzCaixa, AmountsTypedIntoTheCashDialog)
{
    entrarNoCaixa();
    ASSERT_FALSE(HasFailure());

    const QStringList valores =
        gerar(3302, 80, QStringLiteral("0123456789,.- e+x"), 16,
              {QStringLiteral("10,00"), QStringLiteral("1.234,56"), QStringLiteral("-5"), QStringLiteral("0"),
               QStringLiteral(""), QStringLiteral("99999999999999"), QStringLiteral("1e9"), QStringLiteral("12,345"),
               QStringLiteral(",5"), QStringLiteral("5,"), QStringLiteral("1.2.3"), QStringLiteral("20000,00"),
               QStringLiteral("2000000000,00"), QStringLiteral(" 7 ")});
    printing::SupriSang::Saidas saidas;
    saidas.fecharRelatorio = [](print::MatrixReport &) {};
    saidas.imprimirMemo = [](const QString &) {};
    saidas.cortarPapel = [] {};
    int gravados = 0;
    for (const char *modo : {"SU", "SA"}) {
        for (const QString &v : valores) {
            SCOPED_TRACE(std::string(modo) + " [" + v.toStdString() + "]");
            data::ctx().vModoSupri_Sang = QString::fromLatin1(modo);
            printing::SupriSang s(saidas);
            s.FormShow();
            s.setHistoricoSup(QStringLiteral("FUZZ"));
            s.setHistoricoSan(QStringLiteral("FUZZ"));
            (QLatin1String(modo) == QLatin1String("SU") ? s.valorSup : s.valorSan) = v;
            const int64_t antes = scalar(QStringLiteral("select count(*) from SUPRI_SANG"));
            const size_t caixas = boxes().size();
            const bool ok = s.BTOKClick();
            const int64_t depois = scalar(QStringLiteral("select count(*) from SUPRI_SANG"));
            if (ok) {
                ++gravados;
                ASSERT_EQ(depois, antes + 1);
                const auto esperado = text::parseAmount(v, text::EmptyText::IsZero);
                ASSERT_TRUE(esperado.has_value());
                EXPECT_FALSE(*esperado < text::Money());
                EXPECT_EQ(money(QStringLiteral("select first 1 VALOR from SUPRI_SANG order by ID desc")), *esperado);
            } else {
                EXPECT_EQ(depois, antes);
                EXPECT_GT(boxes().size(), caixas) << "refused without a word";
            }
        }
    }
    EXPECT_GT(gravados, 10); // the generator also makes amounts that are right
}

// Printer port settings: a device under /dev, a queue or a TCP address, or a refusal; never a path that
// would write over a file.
TEST(Fuzz, PrinterPortSettings)
{
    const QStringList portas =
        gerar(3303, 400, QStringLiteral("/devusblpttyRAWTCP:.0123456789COMLPTC\\ -_%$`;|&\u00e7"), 28,
              {QStringLiteral("/dev/../etc/passwd"), QStringLiteral("/dev/usb/../../tmp/x"), QStringLiteral("/dev/"),
               QStringLiteral("/devx/lp0"), QStringLiteral("/tmp/lp0"), QStringLiteral("TCP:"), QStringLiteral("TCP::"),
               QStringLiteral("TCP:host:99999"), QStringLiteral("TCP:host:-1"), QStringLiteral("TCP:host:0"),
               QStringLiteral("RAW:"), QStringLiteral("RAW:a b"), QStringLiteral("RAW:$(touch x)"),
               QStringLiteral("LPT1"), QStringLiteral("C:\\x"), QStringLiteral("COM1"), QString()});
    for (const QString &p : portas) {
        SCOPED_TRACE(p.toStdString());
        try {
            const print::PortAddress a = print::PortAddress::parse(p);
            switch (a.kind) {
            case print::PortAddress::Device:
                EXPECT_TRUE(a.target.startsWith(QLatin1String("/dev/")));
                EXPECT_FALSE(a.target.contains(QLatin1String("..")));
                break;
            case print::PortAddress::Tcp:
                EXPECT_FALSE(a.target.isEmpty());
                EXPECT_GT(a.tcpPort, 0);
                break;
            case print::PortAddress::Queue:
                EXPECT_FALSE(a.target.trimmed().isEmpty());
                break;
            }
        } catch (const print::PortError &e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}

// Sales-force replies cut, flipped or nested deep: read as a value or as nothing, and stored as an order only
// when well-formed.
TEST(Fuzz, SalesForceJsonReplies)
{
    const QByteArray pedido =
        R"([{"id":"1001","empresa":"7","codigo_usuario":"3","codigo_cliente":"2","razao_social":"MARIA",)"
        R"("total_desconto":"0.00","DescForpgto":"DINHEIRO","DescParcela":"","total_pedido":"64.29",)"
        R"("datahora":"2026-03-10 09:40:00","importado":"0"}])";
    const QByteArray itens = R"([{"Codigo":"1","Descricao":"ARROZ","qtde":"2.000","valor_nominal":"27.90",)"
                             R"("desc_Valor":"0.00","Total_liquido":"55.80"}])";
    QList<QByteArray> corpus = mutar(3304, 300, pedido) + mutar(3305, 300, itens);
    corpus << QByteArray(100000, '[') << QByteArray(100000, '{') << QByteArray("\"\\u") << QByteArray("\xff\xfe")
           << QByteArray() << QByteArray("{\"id\":1e999999}") << QByteArray("[\"\\ud800\"]");
    for (const QByteArray &b : corpus) {
        const QString t = QString::fromUtf8(b);
        const auto json = salesforce::parseJson(t);
        if (json)
            salesforce::jsonValueText(*json);
        salesforce::BuscaValorJSON(t, QStringLiteral("total_pedido"));
        salesforce::TextoValorJSON(t, QStringLiteral("id"));
        salesforce::ValorLinhaJSON(t);
        salesforce::formatarJson(t);
    }
    // Nested past any real reply: shown as it came, at once.
    const QString fundo = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
    EXPECT_EQ(salesforce::formatarJson(fundo), fundo);
    EXPECT_EQ(salesforce::formatarJson(QStringLiteral("[[1]]")), QStringLiteral("[\n  [\n    1\n  ]\n]"));

    // Each reply pair read and stored as the import does: an order whose codes name a customer and products
    // of the shop and whose amounts are plain decimals is stored with exactly those values; any other stores
    // nothing. Values the service might mean either way (an empty amount, "3.") are only held to "stored
    // whole or not at all".
    testsupport::TestDatabase tdb;
    TempDir dir;
    salesforce::TramSettings settings;
    salesforce::Log log(dir.path(QStringLiteral("fvenda.log")));
    salesforce::TDM dm(settings, log);
    dm.useDatabase(tdb.db());
    salesforce::GravaPedido grava(dm);
    const QDateTime agora(QDate(2026, 3, 10), QTime(9, 45, 0));

    const auto contar = [&](const QString &sql, const db::Params &p = {}) {
        return tdb.db().unitOfWork(
            [&](db::Transaction &tx) { return tx.queryRow(sql, p)->int64(QStringLiteral("N")); });
    };
    const auto existe = [&](const char *tabela, const QString &codigo) {
        return contar(QStringLiteral("select count(*) as N from %1 where CODIGO = :C").arg(QLatin1String(tabela)),
                      {{"C", int32_t(codigo.toInt())}}) > 0;
    };
    static const QRegularExpression inteiro(QStringLiteral("^[0-9]{1,9}$"));
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,9}(\\.[0-9]{1,3})?$"));
    static const QRegularExpression talvez(QStringLiteral("^\\s*-?[0-9]*\\.?[0-9]*\\s*$"));
    // 1: a plain value; 0: clearly not one; -1: either.
    const auto comoValor = [](const QString &t) {
        return decimal.match(t).hasMatch() ? 1 : talvez.match(t).hasMatch() ? -1 : 0;
    };
    const auto comoCodigo = [&](const char *tabela, const QString &t) {
        if (!inteiro.match(t).hasMatch())
            return t.trimmed().isEmpty() || !talvez.match(t).hasMatch() ? 0 : -1;
        return tabela && !existe(tabela, t) ? 0 : 1;
    };
    const auto menor = [](int a, int b) { return a == 0 || b == 0 ? 0 : (a < 0 || b < 0 ? -1 : 1); };
    const auto dinheiro = [](const QString &t) { return text::toAmount(QString(t).replace(u'.', u',')); };

    std::mt19937 g(3309);
    const int rodadas =
        qEnvironmentVariableIntValue("TROB_FUZZ_PEDIDOS") > 0 ? qEnvironmentVariableIntValue("TROB_FUZZ_PEDIDOS") : 120;
    int gravados = 0, recusados = 0;
    for (int k = 0; k < rodadas; ++k) {
        // Order k, its customer and products of the demo shop, then damaged.
        const QString id = QString::number(5000 + k);
        const QByteArray pedidoK = (R"([{"id":")" + id + R"(","empresa":"7","codigo_usuario":"3","codigo_cliente":")" +
                                    QString::number(1 + k % 3) +
                                    R"(","razao_social":"MARIA","total_desconto":"0.00","DescForpgto":"DINHEIRO",)"
                                    R"("DescParcela":"","total_pedido":"64.29","datahora":"2026-03-10 09:40:00",)"
                                    R"("importado":"0"}])")
                                       .toUtf8();
        const QByteArray itensK = R"([{"Codigo":"1","Descricao":"ARROZ","qtde":"2.000","valor_nominal":"27.90",)"
                                  R"("desc_Valor":"0.00","Total_liquido":"55.80"},{"Codigo":"2","Descricao":"FEIJAO",)"
                                  R"("qtde":"1","valor_nominal":"8.49","desc_Valor":"0","Total_liquido":"8.49"}])";
        const QByteArray p = k % 4 == 0 ? pedidoK : mutar(g(), 1, pedidoK).front();
        const QByteArray i = k % 4 == 1 ? itensK : mutar(g(), 1, itensK).front();
        const auto lidos = salesforce::lerPedidos(QString::fromUtf8(p));
        const auto linhas = salesforce::lerItens(QString::fromUtf8(i));
        for (const salesforce::PedidoLinha &o : lidos.linhas) {
            SCOPED_TRACE(QString::fromUtf8(p + "\n" + i).toStdString());
            int forma = menor(comoCodigo(nullptr, o.id), comoCodigo(nullptr, o.codigo_usuario));
            forma = menor(forma, comoCodigo("CLIENTES", o.codigo_cliente));
            forma = menor(forma, menor(comoValor(o.total_pedido), comoValor(o.total_desconto)));
            if (!linhas.ok || linhas.linhas.empty())
                forma = 0;
            for (const salesforce::ItemLinha &it : linhas.linhas) {
                forma = menor(forma, comoCodigo("PRODUTO", it.Codigo));
                for (const QString *v : {&it.qtde, &it.valor_nominal, &it.desc_Valor, &it.Total_liquido})
                    forma = menor(forma, comoValor(*v));
            }
            const bool jaNoMov = inteiro.match(o.id).hasMatch() &&
                                 contar(QStringLiteral("select count(*) as N from MOV where NZUK_FVENDA = :P"),
                                        {{"P", int32_t(o.id.toInt())}}) > 0;
            const int64_t movAntes = contar(QStringLiteral("select count(*) as N from MOV"));
            const int64_t linhasAntes = contar(QStringLiteral("select count(*) as N from MOVPROD"));
            int numero = -1;
            try {
                numero = grava.gravar(o, linhas.linhas, agora);
            } catch (const std::exception &) {
            }
            if (numero <= 0 || jaNoMov) {
                // Refused or stored before: nothing written.
                EXPECT_NE(forma == 1 && !jaNoMov, true) << "a well-formed order was not stored";
                EXPECT_EQ(contar(QStringLiteral("select count(*) as N from MOV")), movAntes);
                EXPECT_EQ(contar(QStringLiteral("select count(*) as N from MOVPROD")), linhasAntes);
                ++recusados;
                continue;
            }
            ++gravados;
            EXPECT_NE(forma, 0) << "a malformed order was stored";
            EXPECT_EQ(contar(QStringLiteral("select count(*) as N from MOV")), movAntes + 1);
            ASSERT_EQ(contar(QStringLiteral("select count(*) as N from MOVPROD where NUMERO = :N"), {{"N", numero}}),
                      int64_t(linhas.linhas.size()));
            if (forma != 1)
                continue;
            const auto mov = tdb.db().lookupRow(QStringLiteral("select * from MOV where NUMERO = :N"), {{"N", numero}});
            ASSERT_TRUE(mov);
            EXPECT_EQ(mov->int64(QStringLiteral("NZUK_FVENDA")), o.id.toInt());
            EXPECT_EQ(mov->int64(QStringLiteral("CODC")), o.codigo_cliente.toInt());
            EXPECT_EQ(mov->int64(QStringLiteral("CODFUNC")), o.codigo_usuario.toInt());
            EXPECT_EQ(mov->text(QStringLiteral("STATUS")), QStringLiteral("ABERTO"));
            EXPECT_EQ(mov->money(QStringLiteral("VALORVENDA")), dinheiro(o.total_pedido));
            EXPECT_EQ(mov->money(QStringLiteral("DESCONTO")), dinheiro(o.total_desconto));
            db::Cursor c = tdb.db().lookup(
                QStringLiteral("select CODP, QTDEMOV, VALORUNIT, VALORTOTAL from MOVPROD where NUMERO = :N order by "
                               "CODLANC"),
                {{"N", numero}});
            for (const salesforce::ItemLinha &it : linhas.linhas) {
                ASSERT_TRUE(c.next());
                EXPECT_EQ(c.integer(QStringLiteral("CODP")), it.Codigo.toInt());
                EXPECT_EQ(c.money(QStringLiteral("QTDEMOV")), dinheiro(it.qtde));
                EXPECT_EQ(c.money(QStringLiteral("VALORUNIT")), dinheiro(it.valor_nominal));
                EXPECT_EQ(c.money(QStringLiteral("VALORTOTAL")), dinheiro(it.Total_liquido));
            }
        }
    }
    // Both ways were taken.
    EXPECT_GT(gravados, 0);
    EXPECT_GT(recusados, 0);
}

// The settings files of both programs made of noise or of a real file damaged: read with their defaults,
// and ZUK still starts on the database of CONF.INI.
TEST_F(FuzzCaixa, SettingsFilesDamaged)
{
    const QByteArray conf = "[ZUK]\r\nCOMP_IMP_GRAFICO=NAO\r\nPORTA_RELATORIO=TCP:127.0.0.1:9\r\n[PosPrinter]\r\n"
                            "ImpMemo=S\r\nModelo=1\r\nPorta=/dev/null\r\n[CAIXA_12.345.678/0001-95]\r\nNCAIXA=3\r\n";
    const QByteArray controle =
        "[CAIXA_12.345.678/0001-95]\r\nNCAIXA=5\r\nVISUALIZAR_IMP=N\r\n"
        "[CAIXA_12.345.678/0001-95_1]\r\nDATA_ABERTURA=10/03/2026\r\nDATA_FECHAMENTO=11/11/1111\r\n";
    const QByteArray tramelo = "[FVENDAS]\r\nUrlApiRest=https://127.0.0.1:1\r\nToken=abc\r\nTimeoutApi=30000\r\n"
                               "TimeoutGet=1600\r\n[BANCO]\r\nEsperaBloqueio=10\r\n";
    // What may never come out of damage: another database, a network address for the clock.
    const auto limpo = [](QByteArray b) {
        for (const char *p : {"DADOS", "RELOGIO", "PIX", "BANCO", "Caminho"})
            b.replace(p, "X");
        return b;
    };
    QList<QByteArray> confs = mutar(3306, 8, conf), controles = mutar(3307, 8, controle);
    confs << QByteArray(5000, '\0') << QByteArray("[") << QByteArray("=\r\n=\r\n[]\r\n");
    for (int i = 0; i < confs.size(); ++i) {
        SCOPED_TRACE(i);
        freshProcess();
        writeFile(confPath(), QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n").arg(tdb.path()));
        QFile f(confPath());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(limpo(confs[i]));
        f.close();
        QFile c(os::controleIni());
        ASSERT_TRUE(c.open(QIODevice::WriteOnly | QIODevice::Truncate));
        c.write(controles[i % controles.size()]);
        c.close();
        app::TFormPrincipal &F = start();
        EXPECT_TRUE(dm->isConnected());
        EXPECT_FALSE(F.PanelSenha->isHidden());
        EXPECT_TRUE(exits.empty());
    }
    for (const QByteArray &b : mutar(3308, 200, tramelo) + QList<QByteArray>{QByteArray(3000, '='), QByteArray()}) {
        const QString path = programDir.path(QStringLiteral("tramelo.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
        f.close();
        const salesforce::TramSettings s = salesforce::TramSettings::load(path);
        EXPECT_GE(s.timeoutApiMs, 0);
        EXPECT_GE(s.timeoutGetMs, 0);
        EXPECT_GE(s.esperaBloqueioSeg, 0);
    }
}
