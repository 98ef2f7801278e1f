// The X cash report over generated days of sales (2,000 documents a day x 3 payment lines, supplies,
// withdrawals and settlements; 30 days, or TROB_BENCH_DIAS), text and matrix layouts, and the Z report, beside
// the bare aggregate statements on the same database: the report's own work is the difference (target: at
// most 1.5 times the bare SQL). The documents are loaded in bulk after the indexes were made, as a shop's years
// of documents come; the report recomputes the statistics of its indexes once a day (its first run here); the
// floors run with fresh statistics. Built with -DTROB_BUILD_BENCH=ON; run by hand.
#include "Banco.h"
#include "BenchMain.h"
#include "data/CompanyRecord.h"
#include "data/DataModule.h"
#include "platform/db/Database.h"
#include "platform/print/MatrixReport.h"
#include "printing/CaixaSomas.h"
#include "printing/EstatisticasCaixa.h"
#include "printing/RelatoriosCaixa.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

int dias()
{
    const int n = qEnvironmentVariableIntValue("TROB_BENCH_DIAS");
    return n > 0 ? n : 30;
}
constexpr int kDocumentosPorDia = 2000;

// The database: embedded, or a new one on the server TROB_BENCH_DB names (Banco.h).
struct Bancada {
    bench::BancoDaRodada tdb;
    QTemporaryDir dir;
    std::unique_ptr<data::TDM_NEW> dm;

    Bancada()
    {
        qputenv("TROB_PROGRAM_DIR", dir.path().toUtf8());
        qputenv("TROB_WINDIR", dir.path().toUtf8());
        QFile conf(dir.filePath(QStringLiteral("CONF.INI")));
        conf.open(QIODevice::WriteOnly);
        conf.write(QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n").arg(tdb.caminho()).toUtf8());
        conf.close();
        // Documents of operators 1 to 3, one in twenty a return, one in fifty cancelled; three payment lines
        // each in rotating forms and conditions; a supply, two withdrawals and ten settlements per day.
        tdb->execCommitted(
            QStringLiteral(
                "execute block as declare d integer = 0; declare i integer; declare n integer = 100000; "
                "declare p integer = 100000; declare dia date; begin while (d < %1) do begin "
                "dia = dateadd(d day to date '2026-02-01'); i = 0; while (i < %2) do begin n = n + 1; "
                "insert into MOV (NUMERO, NOMECLI, CODFUNC, COD_CAIXA, CONDPGTP, STATUS, CANCELA, ENTREGAR, DATAMOV) "
                "values (:n, 'CLIENTE', 1 + mod(:i, 3), 1 + mod(:i, 3), iif(mod(:i, 20) = 0, 'DEVOLUÇÃO', 'VENDA'), "
                "'FECHADO', iif(mod(:i, 50) = 7, 'S', ''), iif(mod(:i, 4) = 0, 'S', 'N'), :dia); "
                "p = p + 1; insert into FORPGTO (NREG, ZUK, DESCRICAO_CONTROLE, VALOR, DATA, ID_CONDPGTO, ORIGEM) "
                "values (:p, :n, 'Dinheiro', 10 + mod(:i, 90), :dia, 1, 'ZUK'); "
                "p = p + 1; insert into FORPGTO (NREG, ZUK, DESCRICAO_CONTROLE, VALOR, DATA, ID_CONDPGTO, ORIGEM) "
                "values (:p, :n, iif(mod(:i, 2) = 0, 'Cartao', 'Cheque'), 20.5, :dia, 8 + mod(:i, 2), 'ZUK'); "
                "p = p + 1; insert into FORPGTO (NREG, ZUK, DESCRICAO_CONTROLE, VALOR, DATA, ID_CONDPGTO, ORIGEM) "
                "values (:p, :n, 'Prazo', 33.33, :dia, 5, 'ZUK'); i = i + 1; end "
                "insert into SUPRI_SANG (ID, DATA, CODFUNC, TIPO_SUPRI_SANG, VALOR, HISTORICO) values "
                "(:d * 3 + 1, :dia, 1, 'SUPRIMENTO', 100, 'ABERTURA'); "
                "insert into SUPRI_SANG (ID, DATA, CODFUNC, TIPO_SUPRI_SANG, VALOR, HISTORICO) values "
                "(:d * 3 + 2, :dia, 1, 'SANGRIA', 500, 'DEPOSITO'); "
                "insert into SUPRI_SANG (ID, DATA, CODFUNC, TIPO_SUPRI_SANG, VALOR, HISTORICO) values "
                "(:d * 3 + 3, :dia, 1, 'SANGRIA', 50, 'FRETE'); "
                "i = 0; while (i < 10) do begin insert into CONTREC_QUIT (NREG, DINHEIRO, CARTAO, CHEQUE, DATABAIXA, "
                "IR_CAIXA, CODFUNC, OPERACAO) values (:d * 10 + :i + 1, 15, 5, 0, :dia, 'S', 1, 'Q'); i = i + 1; end "
                "d = d + 1; end end")
                .arg(dias())
                .arg(kDocumentosPorDia));
        data::DataModuleOptions o;
        o.pause = [](int) {};
        o.screenSize = [] { return QSize(1024, 768); };
        dm = std::make_unique<data::TDM_NEW>(o);
        auto &c = data::ctx();
        c.vCodFunc = QStringLiteral("1");
        c.vNomeFunc = QStringLiteral("ANA");
        c.vModeloZuk = QStringLiteral("PEDIDO");
        data::reopenTBEmpresa();
    }
};

Bancada &bancada()
{
    static Bancada b;
    return b;
}

printing::RelatoriosCaixa relatorios()
{
    printing::RelatoriosCaixa::Saidas s;
    s.imprimirMemo = [](const QString &t) {
        benchmark::DoNotOptimize(t.size());
        return printing::ResultadoImpressao{true, {}};
    };
    s.fecharRelatorio = [](print::MatrixReport &r) { benchmark::DoNotOptimize(r.toEscP().size()); };
    printing::RelatoriosCaixa r(s);
    r.dataTexto = QStringLiteral("15/02/2026");
    r.cnpj = QStringLiteral("BENCH");
    return r;
}

// One report, `tipo` "X" or "Z", in the text (memo) or matrix layout.
void relatorio(benchmark::State &state, const char *tipo, bool texto)
{
    bancada();
    auto r = relatorios();
    for (auto _ : state) {
        const auto res = texto ? r.Impressao_Caixa_MEMO(QLatin1String(tipo)) : r.Impressao_Caixa(QLatin1String(tipo));
        if (!res.montado)
            state.SkipWithError(res.erro.toStdString().c_str());
    }
}
void BM_RelatorioX_Texto(benchmark::State &state)
{
    relatorio(state, "X", true);
}
BENCHMARK(BM_RelatorioX_Texto)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
void BM_RelatorioX_Matricial(benchmark::State &state)
{
    relatorio(state, "X", false);
}
BENCHMARK(BM_RelatorioX_Matricial)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
void BM_RelatorioZ_Texto(benchmark::State &state)
{
    relatorio(state, "Z", true);
}
BENCHMARK(BM_RelatorioZ_Texto)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// What the first report of a day adds: the statistics of the report's indexes recomputed.
void BM_EstatisticasCaixa(benchmark::State &state)
{
    bancada();
    for (auto _ : state)
        benchmark::DoNotOptimize(printing::atualizarEstatisticasCaixa(data::DM_NEW->database()));
}
BENCHMARK(BM_EstatisticasCaixa)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floors run with the statistics fresh, whichever benchmarks ran before.
void estatisticasFrescas()
{
    static const bool feito = printing::atualizarEstatisticasCaixa(data::DM_NEW->database()) > 0;
    (void)feito;
}

// The floors: each layout's aggregate statements in one snapshot, without settings, company row, layout or
// output. The text layout: supplies and withdrawals; sales, counter and delivery in one pass; settlements;
// and, with the demo's COND_PGTO_ZUK on, the sums per payment condition.
void BM_SqlAgregadoX(benchmark::State &state)
{
    bancada();
    estatisticasFrescas();
    db::Database &db = data::DM_NEW->database();
    const printing::FiltroCaixa f{QDate(2026, 2, 15), 1};
    for (auto _ : state) {
        printing::FigurasCaixa fig;
        std::vector<printing::LinhaCondicao> condicoes;
        db.unitOfWork(
            [&](db::Transaction &tx) {
                printing::somarSupriSang(tx, f, fig);
                printing::somarVendas(tx, f, printing::ColunaOperador::CODFUNC, true, fig);
                printing::somarRecebimentos(tx, f, fig);
                condicoes = printing::somasCondicaoPagamento(tx, f);
            },
            db::TxKind::SnapshotNoWait);
        benchmark::DoNotOptimize(fig.A);
        benchmark::DoNotOptimize(condicoes.size());
    }
}
BENCHMARK(BM_SqlAgregadoX)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// The matrix layout: supplies and withdrawals, the sales without the counter and delivery sums, settlements.
void BM_SqlAgregadoX_Matricial(benchmark::State &state)
{
    bancada();
    estatisticasFrescas();
    db::Database &db = data::DM_NEW->database();
    const printing::FiltroCaixa f{QDate(2026, 2, 15), 1};
    for (auto _ : state) {
        printing::FigurasCaixa fig;
        db.unitOfWork(
            [&](db::Transaction &tx) {
                printing::somarSupriSang(tx, f, fig);
                printing::somarVendas(tx, f, printing::ColunaOperador::CODFUNC, false, fig);
                printing::somarRecebimentos(tx, f, fig);
            },
            db::TxKind::SnapshotNoWait);
        benchmark::DoNotOptimize(fig.A);
    }
}
BENCHMARK(BM_SqlAgregadoX_Matricial)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    const std::string periodo = std::to_string(dias()) + " days";
    const std::string onde = bench::onde();
    // The reports: at most 1.5 times their statements and at most 50 ms, whatever the days of documents.
    const auto relatorio = [&](const char *nome, const char *layout, const char *caminho, const char *piso) {
        bench::relatar({std::string(nome) + " over " + periodo + ", " + layout,
                        {caminho},
                        {piso},
                        bench::Alvo::Razao,
                        1.5,
                        0,
                        onde,
                        0.05});
    };
    relatorio("X report", "text", "BM_RelatorioX_Texto", "BM_SqlAgregadoX");
    relatorio("X report", "matrix", "BM_RelatorioX_Matricial", "BM_SqlAgregadoX_Matricial");
    relatorio("Z report", "text", "BM_RelatorioZ_Texto", "BM_SqlAgregadoX");
    bench::relatar({"index statistics of the cash reports recomputed (once a day), " + periodo,
                    {"BM_EstatisticasCaixa"},
                    {},
                    bench::Alvo::Segundos,
                    1,
                    0,
                    onde});
    return bench::runInTestEnvironment(argc, argv);
}
