// The product searches per keystroke (search tabs: contains and starts-with; the item grid's prefix look-up
// over three columns) on a generated catalogue, beside the bare indexed SQL of the same search on the same
// database. Prints p50/p95 per keystroke and the ratio to the bare statement. The contains search also runs
// through the in-memory index (its memory printed), and as the search tab runs it (the list's own thread, a
// key every TROB_BENCH_TECLA_MS, default 80) from the last key to the final list.
//
//   build/bench/bench_search                          # 100,000 products
//   TROB_BENCH_PRODUTOS=1000000 build/bench/bench_search
//   TROB_BENCH_RODADAS=N (rounds, default 5), TROB_BENCH_DETALHE=1 (every keystroke of the first round)
//
// Built with -DTROB_BUILD_BENCH=ON; run by hand (generating the catalogue takes a while).
#include "Catalogue.h"
#include "Report.h"
#include "sale/PriceRule.h"
#include "sale/ProductIndexService.h"
#include "sale/ProductListModel.h"
#include "sale/ProductResolver.h"
#include "sale/ProductSearch.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace
{

int produtos()
{
    const int n = qEnvironmentVariableIntValue("TROB_BENCH_PRODUTOS");
    return n > 0 ? n : 100000;
}

constexpr int kPrimeiro = 100001; // the demo shop keeps its own codes below

// Descriptions a shop would have: a word (some with accents), a maker and a number; every product also
// has a reference and a maker's code, as the three-column prefix look-up of the item grid reads them.
void gerar(db::Database &db, int n)
{
    db.execCommitted(
        QStringLiteral(
            "EXECUTE BLOCK AS\n"
            "DECLARE I INTEGER = 0;\n"
            "DECLARE W VARCHAR(20);\n"
            "DECLARE M VARCHAR(20);\n"
            "BEGIN\n"
            "  WHILE (I < %1) DO\n"
            "  BEGIN\n"
            "    W = DECODE(MOD(I, 16), 0, 'ARROZ', 1, 'FEIJÃO', 2, 'CAFÉ', 3, 'AÇÚCAR', 4, 'ÓLEO', 5, 'SABÃO',\n"
            "        6, 'PARAFUSO', 7, 'CABO', 8, 'LÂMPADA', 9, 'TOMADA', 10, 'PÃO', 11, 'LEITE', 12, 'FILTRO',\n"
            "        13, 'CORREIA', 14, 'ROLAMENTO', 'TINTA');\n"
            "    M = DECODE(MOD(I / 16, 8), 0, 'BOA', 1, 'FORTE', 2, 'NOBRE', 3, 'REAL', 4, 'ÚNICA', 5, 'BRASIL',\n"
            "        6, 'PRIMOR', 'CAMPO');\n"
            "    INSERT INTO PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, PCUSTO, EST1, DESATIVA, DESCMAXPERMITIDO,\n"
            "        PRECOPROMOCAO_ZUK, PRODUTO_PESADO_BAL, FABRICANTE, REFERENCIA, NFABRICA, CODPECA)\n"
            "      VALUES (:I + %2, :W || ' ' || :M || ' ' || :I, 'UN', 10 + MOD(:I, 90), 5, 100, 'NAO', 5, 0, 'NAO',\n"
            "        :M, 'R' || LPAD(MOD(:I * 7919, %1), 7, '0'), 'NF' || LPAD(MOD(:I * 104729, %1), 7, '0'),\n"
            "        'P' || :I);\n"
            "    I = I + 1;\n"
            "  END\n"
            "END")
            .arg(n)
            .arg(kPrimeiro));
    for (const char *ix : {"IX_PRODUTO_DESCRICAO", "IX_PRODUTO_DESCRICAO_CI", "IX_PRODUTO_REFERENCIA",
                           "IX_PRODUTO_NFABRICA", "PK_PRODUTO"})
        db.execCommitted(QStringLiteral("SET STATISTICS INDEX %1").arg(QLatin1String(ix)));
}

// The texts of typing `frase` one key at a time.
QStringList teclas(const QString &frase)
{
    QStringList t;
    for (int i = 1; i <= frase.size(); ++i)
        if (!frase.left(i).trimmed().isEmpty() && !frase.left(i).endsWith(QLatin1Char(' ')))
            t << frase.left(i);
    return t;
}

struct Caminho {
    QString nome;
    QStringList frases;
    std::function<int(const QString &)> nosso; // returns the rows read
    std::function<int(const QString &)> bare;
};

struct Medidas {
    std::vector<double> nosso, bare;
};

double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(std::min<double>(v.size() - 1, p * double(v.size() - 1) + 0.5))];
}

int contar(db::Cursor cur)
{
    int n = 0;
    while (cur.next())
        ++n;
    return n;
}

// The time from the last key of `frase` to its final list, typed into a list that searches on its own
// thread through the index, one key every `tecla` ms (each key starts a search, a newer one winning).
double ultimaTeclaAteLista(sale::ProductListModel &lista, const QString &frase, int tecla)
{
    QEventLoop laco;
    QElapsedTimer desde;
    bool fim = false;
    const QStringList ks = teclas(frase);
    QObject::connect(&lista, &sale::ProductListModel::respondeu, &laco, [&](int g) {
        if (g == lista.geracao() && desde.isValid()) {
            fim = true;
            laco.quit();
        }
    });
    for (int i = 0; i < ks.size(); ++i) {
        if (i + 1 == ks.size())
            desde.start();
        lista.buscar(sale::pesquisaProduto(ks[i], sale::OpcaoPesquisa::Descricao));
        if (i + 1 < ks.size()) {
            QTimer::singleShot(tecla, &laco, &QEventLoop::quit);
            laco.exec();
        }
    }
    if (!fim)
        laco.exec();
    QObject::disconnect(&lista, nullptr, &laco, nullptr);
    return double(desde.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    testsupport::setTestEnvironment();
    QCoreApplication app(argc, argv);

    const int n = produtos();
    QElapsedTimer t;
    t.start();
    // Embedded, or on the server TROB_BENCH_DB names (Catalogue.h).
    bench::BenchDatabase banco(gerar, QStringLiteral("ARROZ BOA 0"));
    db::Database &db = banco.db();
    std::printf("catalogue: %d products ready in %.1f s (%s)\n", n, double(t.elapsed()) / 1000.0, bench::onde());

    // The search tab's index, read whole as the program reads it in the background after its start.
    sale::ProductIndexService indice;
    t.restart();
    indice.construirAgora(db);
    const double mibIndice = double(indice.memoria()) / (1024.0 * 1024.0);
    std::printf("search index: %zu products, %.1f MiB, read in %.2f s\n", indice.tamanho(), mibIndice,
                double(t.elapsed()) / 1000.0);

    sale::PriceRule rule(db);
    sale::ProductResolver resolver(db, rule);
    sale::SaleSwitches nenhum;
    sale::SaleSwitches comecaCom;
    comecaCom.set(QStringLiteral("ZUK_BUSCA_POS"), QStringLiteral("NAO"));
    const int pagina = sale::ProductListModel::kPagina;
    // The item grid's look-up hands the pop-up list at most this many rows.
    const int lista = sale::ProductResolver::kMaxLista;

    auto porPagina = [&](const sale::ProductQuery &q) { return int(sale::buscarPagina(db, q, 0, pagina).size()); };
    auto bare = [&](const QString &sql, const QString &texto) {
        return contar(db.lookup(sql.arg(pagina), {db::Param("T", db::Value(texto))}));
    };
    // The floor of a description search: the same columns read by the plain description index, the text as
    // stored (case and accents as in the row), the rows fetched and dropped.
    const QString cols = sale::ProductRow::columns();
    const QString comecaBare =
        QStringLiteral("select %1 from PRODUTO where DESCRICAO starting with :T order by DESCRICAO rows ").arg(cols) +
        QStringLiteral("%1");
    // The floor of the contains search: no index finds a text inside a description, so the cheapest answer
    // is the whole table read once and the matches sorted (the description index walked in order over
    // every row would cost several times more).
    auto contemBare = [&](const QString &t) {
        const sale::ProductQuery q = sale::pesquisaProduto(t, sale::OpcaoPesquisa::Descricao);
        return contar(db.lookup(QStringLiteral("select %1 from PRODUTO where %2 plan sort (PRODUTO natural) order by "
                                               "DESCRICAO rows %3")
                                    .arg(cols, q.where)
                                    .arg(pagina),
                                q.params));
    };
    // The three-column look-up as it was: one OR over the columns, ordered by the description.
    const QString ouAntigo =
        QStringLiteral("select %1 from PRODUTO where (DESCRICAO starting with :T1 or REFERENCIA starting with :T2 or "
                       "NFABRICA starting with :T3) and (DESATIVA is null or DESATIVA <> 'SIM') order by DESCRICAO "
                       "rows %2")
            .arg(sale::ProductRow::columns());
    // Its floor: each column by its own index, the same columns, fetched and dropped.
    const QString tresBare = QStringLiteral("select %1 from PRODUTO where ").arg(cols) +
                             QStringLiteral("%1 starting with :T order by %1 rows %2");
    const int raro = n / 2 + 7; // a product in the middle of the catalogue

    std::vector<Caminho> caminhos = {
        {QStringLiteral("checkout search, starts with (any case and accents)"),
         {QStringLiteral("CAFE NOBRE %1").arg(raro - raro % 16 + 2), QStringLiteral("sabao")},
         [&](const QString &t) { return porPagina(sale::pesquisaProdutoPDV(t, nenhum)); },
         [&](const QString &t) {
             // The stored spelling of what was typed.
             QString s = t.toUpper();
             s.replace(QStringLiteral("CAFE"), QStringLiteral("CAFÉ"))
                 .replace(QStringLiteral("SABAO"), QStringLiteral("SABÃO"));
             return bare(comecaBare, s);
         }},
        {QStringLiteral("search tab, contains (any case and accents)"),
         {QStringLiteral("nobre %1").arg(raro), QStringLiteral("FORTE")},
         [&](const QString &t) { return porPagina(sale::pesquisaProduto(t, sale::OpcaoPesquisa::Descricao)); },
         contemBare},
        {QStringLiteral("search tab, contains, through the index"),
         {QStringLiteral("nobre %1").arg(raro), QStringLiteral("FORTE")},
         [&](const QString &t) {
             return int(
                 sale::buscarPagina(db, sale::pesquisaProduto(t, sale::OpcaoPesquisa::Descricao), 0, pagina, &indice)
                     .size());
         },
         contemBare},
        {QStringLiteral("item grid look-up, starts with (3 columns)"),
         {QStringLiteral("TOMADA REAL"), QStringLiteral("R00%1").arg(raro % 10000), QStringLiteral("NF000123")},
         [&](const QString &t) { return int(resolver.porDescricao(t, sale::EntryScreen::ItemGrid, comecaCom).size()); },
         [&](const QString &t) {
             int r = 0;
             for (const char *c : {"DESCRICAO", "REFERENCIA", "NFABRICA"})
                 r += contar(db.lookup(tresBare.arg(QLatin1String(c)).arg(lista), {db::Param("T", t)}));
             return r;
         }},
        {QStringLiteral("item grid look-up, one OR statement (before)"),
         {QStringLiteral("TOMADA REAL"), QStringLiteral("R00%1").arg(raro % 10000), QStringLiteral("NF000123")},
         [&](const QString &t) {
             return contar(
                 db.lookup(ouAntigo.arg(lista), {db::Param("T1", t), db::Param("T2", t), db::Param("T3", t)}));
         },
         [&](const QString &t) {
             int r = 0;
             for (const char *c : {"DESCRICAO", "REFERENCIA", "NFABRICA"})
                 r += contar(db.lookup(tresBare.arg(QLatin1String(c)).arg(lista), {db::Param("T", t)}));
             return r;
         }},
    };

    // The index answers as the statement does: the same rows in the same order for every key typed.
    for (const QString &f : caminhos[1].frases)
        for (const QString &k : teclas(f)) {
            const sale::ProductQuery q = sale::pesquisaProduto(k, sale::OpcaoPesquisa::Descricao);
            std::vector<qint64> a, b;
            for (const sale::ProductRow &r : sale::buscarPagina(db, q, 0, pagina, &indice))
                a.push_back(r.codigo);
            auto cur = db.lookup(q.sql(0, pagina), q.params);
            while (cur.next())
                b.push_back(cur.int64(QStringLiteral("CODIGO")));
            if (a != b)
                std::printf("index and statement differ for \"%s\"\n", qPrintable(k));
        }

    const int rodadas =
        qEnvironmentVariableIntValue("TROB_BENCH_RODADAS") > 0 ? qEnvironmentVariableIntValue("TROB_BENCH_RODADAS") : 5;
    std::map<QString, Medidas> medidas;
    for (Caminho &c : caminhos) // once to prepare the statements and warm the cache
        for (const QString &f : c.frases)
            for (const QString &k : teclas(f)) {
                c.nosso(k);
                c.bare(k);
            }
    for (int r = 0; r < rodadas; ++r) {
        for (Caminho &c : caminhos) {
            for (const QString &f : c.frases) {
                for (const QString &k : teclas(f)) {
                    t.restart();
                    c.nosso(k);
                    medidas[c.nome].nosso.push_back(double(t.nsecsElapsed()) / 1e6);
                    t.restart();
                    c.bare(k);
                    medidas[c.nome].bare.push_back(double(t.nsecsElapsed()) / 1e6);
                    if (qEnvironmentVariableIsSet("TROB_BENCH_DETALHE") && r == 0)
                        std::printf("  %-44s %-22s %8.2f %8.2f\n", qPrintable(c.nome.left(44)), qPrintable(k),
                                    medidas[c.nome].nosso.back(), medidas[c.nome].bare.back());
                }
            }
        }
    }
    std::printf("\n%d products, %d rounds, per keystroke (ms): the search tabs read a page of %d rows, the item "
                "grid's look-up at most %d\n",
                n, rodadas, pagina, lista);
    std::printf("%-52s %9s %9s %9s %9s %7s %7s\n", "path", "p50", "p95", "bare p50", "bare p95", "x p50", "x p95");
    for (const Caminho &c : caminhos) {
        const Medidas &m = medidas[c.nome];
        const double a = percentil(m.nosso, 0.5), b = percentil(m.nosso, 0.95);
        const double fa = percentil(m.bare, 0.5), fb = percentil(m.bare, 0.95);
        std::printf("%-52s %9.2f %9.2f %9.2f %9.2f %7.1f %7.1f\n", qPrintable(c.nome), a, b, fa, fb,
                    fa > 0 ? a / fa : 0, fb > 0 ? b / fb : 0);
    }

    // From the last key to the final list, as the search tab runs the search.
    const int tecla = qEnvironmentVariableIntValue("TROB_BENCH_TECLA_MS") > 0
                          ? qEnvironmentVariableIntValue("TROB_BENCH_TECLA_MS")
                          : 80;
    sale::ProductListModel aba;
    aba.setBanco([&]() -> db::Database & { return db; });
    aba.setIndice(std::shared_ptr<sale::ProductIndexService>(&indice, [](sale::ProductIndexService *) {}));
    aba.setWorker([&] { return banco.attachAnother(); });
    ultimaTeclaAteLista(aba, caminhos[1].frases.front(), tecla); // its thread attaches at the first search
    std::vector<double> ateLista, ateListaBare;
    for (int r = 0; r < rodadas; ++r)
        for (const QString &f : caminhos[1].frases) {
            ateLista.push_back(ultimaTeclaAteLista(aba, f, tecla));
            t.restart();
            contemBare(f);
            ateListaBare.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    std::printf("search tab through the index, last key to the final list (a key every %d ms): p50 %.2f ms, max "
                "%.2f ms; the final text's bare statement p50 %.2f ms\n",
                tecla, percentil(ateLista, 0.5), percentil(ateLista, 1), percentil(ateListaBare, 0.5));

    // The rows of the one benchmark table: the starts-with searches by their median keystroke (at most twice
    // their indexed floor), the contains search by its 95th percentile (at most 100 ms at 100,000 products).
    struct Linha {
        size_t caminho;
        const char *rotulo;
        bool p95;
        bench::Alvo tipo;
        double alvo;
    };
    const Linha linhas[] = {
        {0, "product search, starts with (checkout), p50 per key", false, bench::Alvo::Razao, 2},
        {1, "product search, contains (search tab), p95 per key", true, bench::Alvo::Segundos, 0.1},
        {2, "product search, contains (search tab, index), p95 per key", true, bench::Alvo::Segundos, 0.05},
        {3, "item grid look-up, starts with (3 columns), p50 per key", false, bench::Alvo::Razao, 2},
    };
    QStringList relatorio;
    for (const Linha &l : linhas) {
        const Medidas &m = medidas[caminhos[l.caminho].nome];
        const double q = l.p95 ? 0.95 : 0.5;
        bench::LinhaRelatorio r{l.rotulo, {}, {}, l.tipo, l.alvo, n, bench::onde()};
        relatorio << bench::linhaRelatorio(r, percentil(m.nosso, q) / 1e3, percentil(m.bare, q) / 1e3);
    }
    {
        bench::LinhaRelatorio r{"product search, contains (search tab, index), last key to list",
                                {},
                                {},
                                bench::Alvo::Segundos,
                                0.1,
                                n,
                                bench::onde()};
        relatorio << bench::linhaRelatorio(r, percentil(ateLista, 1) / 1e3, percentil(ateListaBare, 0.5) / 1e3);
        // The index's memory: no floor, no target.
        relatorio << QStringList{QStringLiteral("product search index, memory"),
                                 QLocale(QLocale::English).toString(n),
                                 QString::fromLatin1(bench::onde()),
                                 bench::textoValor(mibIndice, bench::Alvo::MiB),
                                 QStringLiteral("—"),
                                 QStringLiteral("—"),
                                 QStringLiteral("—"),
                                 QStringLiteral("—")}
                         .join(QLatin1Char('|'));
    }
    bench::anexarRelatorio(relatorio);
    return 0;
}
