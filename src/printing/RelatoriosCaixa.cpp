#include "printing/RelatoriosCaixa.h"
#include "common/ufrmStatus.h"
#include "data/CompanyRecord.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/LoginControle.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/print/MatrixReport.h"
#include "platform/text/Format.h"
#include "printing/EstatisticasCaixa.h"
#include "printing/Printouts.h"
#include "printing/USupri_Sang.h"

namespace printing
{

namespace
{

// The status window shows while a report reads its figures and is closed on every way out.
struct GuardaStatus {
    explicit GuardaStatus(const QString &texto) { common::Status(texto); }
    ~GuardaStatus() { common::Status(QString()); }
    GuardaStatus(const GuardaStatus &) = delete;
    GuardaStatus &operator=(const GuardaStatus &) = delete;
};

QString conftela(const char *sigla)
{
    return data::DM_NEW ? data::DM_NEW->VerParamConfTela(QString::fromLatin1(sigla)) : QString();
}

void registrar(const QString &oque, const QString &erro)
{
    data::appendLog(data::logLine(data::ctx().vPosicao, oque + QStringLiteral(": ") + erro, os::Clock::now()));
}

QString textoErro(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const db::Error *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// Runs the reads of one report in one snapshot, so its figures add up whatever other stations write.
template <typename F> void lerFiguras(F &&work)
{
    if (!data::DM_NEW)
        throw std::runtime_error("Sem conexão com o banco de dados");
    manterEstatisticasCaixa(data::DM_NEW->database(), os::Clock::today());
    data::DM_NEW->database().unitOfWork(std::forward<F>(work), db::TxKind::SnapshotNoWait);
}

std::optional<int> operadorLogado()
{
    const auto cod = text::parseInteger(data::ctx().vCodFunc);
    if (!cod)
        return std::nullopt;
    return int(*cod);
}

} // namespace

LayoutCaixa rotaRelatorio(const QString &tipo, const QString &vImpMemo, const QString &condPgtoZuk,
                          const QString &fechCxZuk)
{
    if (vImpMemo != QLatin1String("S"))
        return LayoutCaixa::Matricial;
    const bool cond = condPgtoZuk == QLatin1String("SIM");
    if (tipo == QLatin1String("X"))
        return cond && fechCxZuk == QLatin1String("SIM") ? LayoutCaixa::MemoCondPgto : LayoutCaixa::Memo;
    return cond ? LayoutCaixa::MemoCondPgto : LayoutCaixa::Memo;
}

RelatoriosCaixa::RelatoriosCaixa(Saidas saidas) : saidas_(std::move(saidas))
{
    if (!saidas_.imprimirMemo)
        saidas_.imprimirMemo = [](const QString &t) { return Imprimir_PosPrinter(t, false); };
    if (!saidas_.fecharRelatorio)
        saidas_.fecharRelatorio = [](print::MatrixReport &r) {
            portaRelatorio(r);
            r.Fechar();
        };
}

std::optional<QDate> RelatoriosCaixa::dataRelatorio(ResultadoRelatorio &r) const
{
    const auto d = text::parseDate(dataTexto.trimmed());
    if (!d || !d->isValid()) {
        r.erro = QStringLiteral("Data inválida: ") + dataTexto.trimmed() + QStringLiteral(", VERIFIQUE!");
        return std::nullopt;
    }
    if (!operadorLogado()) {
        r.erro = QStringLiteral("Nenhum operador logado: entre com a senha antes de emitir o relatório.");
        return std::nullopt;
    }
    return d;
}

CabecalhoCaixa RelatoriosCaixa::cabecalho(const QDate &dia, QString *nCaixa)
{
    CabecalhoCaixa c;
    c.impressao = os::Clock::now();
    c.movimento = dia;
    if (nCaixa) {
        *nCaixa = data::lerComSemente(data::secaoCaixa(cnpj), QStringLiteral("NCAIXA"), QStringLiteral("0"));
        caixa().vVisualizarImp =
            data::lerComSemente(data::secaoCaixa(cnpj), QStringLiteral("VISUALIZAR_IMP"), QStringLiteral("N"));
        c.nCaixa = *nCaixa;
    }
    if (!data::TBEmpresa())
        data::reopenTBEmpresa();
    const auto e = [](const char *coluna) { return data::empresaText(QString::fromLatin1(coluna)).trimmed(); };
    c.nomeFantasia = e("NOMEFANTASIA");
    c.endereco = e("Endereco");
    c.endNumero = e("ENDNUMERO");
    c.bairro = e("BAIRRO");
    c.cidade = e("Cidade");
    c.estado = e("estado");
    c.cep = e("cep");
    c.telefone = e("Telefone1");
    c.codFunc = data::ctx().vCodFunc;
    c.nomeFunc = data::ctx().vNomeFunc;
    return c;
}

ResultadoRelatorio RelatoriosCaixa::saidaMemo(ResultadoRelatorio r)
{
    r.montado = true;
    if (soVisualizar)
        return r;
    const ResultadoImpressao p = saidas_.imprimirMemo(r.memo.join(QLatin1Char('\n')));
    r.impresso = p.impresso;
    r.erro = p.erro;
    return r;
}

ResultadoRelatorio RelatoriosCaixa::saidaMatricial(print::MatrixReport &report, ResultadoRelatorio r)
{
    r.montado = true;
    ultimoMatricial = report.toText();
    try {
        saidas_.fecharRelatorio(report);
        r.impresso = !soVisualizar;
    } catch (const std::exception &e) {
        r.erro = textoErro(e);
        registrar(QStringLiteral("Relatório de caixa"), r.erro);
        return r;
    }
    if (!soVisualizar) {
        report.TamanhoQteLinhas = 1;
        if (saidas_.cortarPapel)
            saidas_.cortarPapel();
    }
    return r;
}

ResultadoRelatorio RelatoriosCaixa::Impressao_Caixa(const QString &tipo)
{
    ResultadoRelatorio r;
    GuardaStatus status(QStringLiteral("Aguarde, buscando dados..."));
    const auto dia = dataRelatorio(r);
    if (!dia)
        return r;
    print::MatrixReport report;
    try {
        QString nCaixa;
        const CabecalhoCaixa c = cabecalho(*dia, &nCaixa);
        const FiltroCaixa f{*dia, operadorLogado()};
        DadosCaixa d;
        lerFiguras([&](db::Transaction &tx) {
            somarSupriSang(tx, f, d.f);
            if (tipo == QLatin1String("XD"))
                d.sangrias = movimentosCaixa(tx, f, QStringLiteral("SANGRIA"));
            somarVendas(tx, f, ColunaOperador::CODFUNC, false, d.f);
            somarRecebimentos(tx, f, d.f);
        });
        comporCaixaMatricial(report, tipo, c, d, caixa().vVisualizarImp == QLatin1String("S") || soVisualizar);
    } catch (const std::exception &e) {
        r.erro = textoErro(e);
        registrar(QStringLiteral("Relatório de caixa ") + tipo, r.erro);
        return r;
    }
    return saidaMatricial(report, r);
}

ResultadoRelatorio RelatoriosCaixa::Impressao_Caixa_MEMO(const QString &tipo)
{
    ResultadoRelatorio r;
    GuardaStatus status(QStringLiteral("Aguarde, buscando dados..."));
    const auto dia = dataRelatorio(r);
    if (!dia)
        return r;
    try {
        QString nCaixa;
        const CabecalhoCaixa c = cabecalho(*dia, &nCaixa);
        // Whose documents the text layout counts: the seller in the supermarket set-up and the checkout
        // model, else the cashier who closed them when the till closes per cashier.
        ColunaOperador coluna = ColunaOperador::CODFUNC;
        if (!(conftela("ZUK_SUPERMEC") == QLatin1String("SIM") || data::ctx().vModeloZuk == QLatin1String("PDV")) &&
            conftela("T_FECH_ZUK_CAIXA") == QLatin1String("SIM"))
            coluna = ColunaOperador::COD_CAIXA;
        DadosCaixa d;
        d.secaoCondicao = conftela("COND_PGTO_ZUK") == QLatin1String("SIM");
        const FiltroCaixa f{*dia, operadorLogado()};
        lerFiguras([&](db::Transaction &tx) {
            somarSupriSang(tx, f, d.f);
            if (tipo == QLatin1String("XD")) {
                d.suprimentos = movimentosCaixa(tx, f, QStringLiteral("SUPRIMENTO"));
                d.sangrias = movimentosCaixa(tx, f, QStringLiteral("SANGRIA"));
            }
            somarVendas(tx, f, coluna, true, d.f);
            somarRecebimentos(tx, f, d.f);
            if (d.secaoCondicao)
                d.condicoes = somasCondicaoPagamento(tx, f);
        });
        r.memo = textoCaixaMemo(tipo, c, d);
    } catch (const std::exception &e) {
        r.erro = textoErro(e);
        registrar(QStringLiteral("Relatório de caixa ") + tipo, r.erro);
        return r;
    }
    return saidaMemo(r);
}

ResultadoRelatorio RelatoriosCaixa::Impressao_Caixa_MEMO_CondPGTO(const QString &tipo)
{
    ResultadoRelatorio r;
    GuardaStatus status(QStringLiteral("Aguarde, buscando dados..."));
    const auto dia = dataRelatorio(r);
    if (!dia)
        return r;
    try {
        QString nCaixa;
        const CabecalhoCaixa c = cabecalho(*dia, &nCaixa);
        const ChaveFechCaixa tFech{conftela("T_FECH_ZUK_CAIXA")};
        const int op = *operadorLogado();
        const FiltroCaixa f{*dia, op};
        DadosCondicao d;
        d.comRecebimentos = conftela("COND_PGTO_ZUK") == QLatin1String("SIM");
        lerFiguras([&](db::Transaction &tx) {
            FigurasCaixa fig;
            somarSupriSang(tx, f, fig);
            d.Sup = fig.Sup;
            d.San = fig.San;
            if (tipo == QLatin1String("XD")) {
                d.suprimentos = movimentosCaixa(tx, f, QStringLiteral("SUPRIMENTO"));
                d.sangrias = movimentosCaixa(tx, f, QStringLiteral("SANGRIA"));
            }
            d.condicoes = condicoesPagamento(tx);
            d.vendas = BuscarVenda_Condicao(tx, *dia, op, QStringLiteral("ZUK"), tFech);
            d.devolucoes = BuscarDevolucao_Condicao(tx, *dia, op, QStringLiteral("ZUK"), tFech);
            if (d.comRecebimentos)
                d.recebimentos = BuscarRECEBIMENTO_Condicao(tx, *dia, op, QStringLiteral("ACERTO"));
            d.totais = BuscarTotal_Condicao(tx, *dia, op, tFech);
            d.entregas = BuscarVenda_Condicao(tx, *dia, op, QStringLiteral("ENTREGA"), tFech);
        });
        r.memo = textoCaixaMemoCondPgto(tipo, c, d);
    } catch (const std::exception &e) {
        r.erro = textoErro(e);
        registrar(QStringLiteral("Relatório de caixa por condição ") + tipo, r.erro);
        return r;
    }
    return saidaMemo(r);
}

ResultadoRelatorio RelatoriosCaixa::BTSaldoGeralClick()
{
    ResultadoRelatorio r;
    const auto dia = text::parseDate(dataTexto.trimmed());
    if (!dia || !dia->isValid()) {
        r.erro = QStringLiteral("Data inválida: ") + dataTexto.trimmed() + QStringLiteral(", VERIFIQUE!");
        return r;
    }
    print::MatrixReport report;
    const bool soVisualizarAntes = soVisualizar;
    try {
        const CabecalhoCaixa c = cabecalho(*dia, nullptr);
        const FiltroCaixa f{*dia, std::nullopt};
        DadosCaixa d;
        lerFiguras([&](db::Transaction &tx) {
            somarSupriSang(tx, f, d.f);
            d.sangrias = movimentosCaixa(tx, f, QStringLiteral("SANGRIA"));
            somarVendas(tx, f, ColunaOperador::CODFUNC, false, d.f);
            somarRecebimentos(tx, f, d.f);
        });
        comporSaldoGeral(report, c, d, caixa().vVisualizarImp == QLatin1String("S"));
    } catch (const std::exception &e) {
        r.erro = textoErro(e);
        registrar(QStringLiteral("Saldo geral"), r.erro);
        return r;
    }
    // "Só Visualizar" is not consulted: the general balance always prints (after the preview when set).
    soVisualizar = false;
    r = saidaMatricial(report, r);
    soVisualizar = soVisualizarAntes;
    return r;
}

ResultadoRelatorio RelatoriosCaixa::relatorio(const QString &tipo)
{
    switch (rotaRelatorio(tipo, data::ctx().vImpMemo, conftela("COND_PGTO_ZUK"), conftela("FECH_CXZUK"))) {
    case LayoutCaixa::Matricial:
        return Impressao_Caixa(tipo);
    case LayoutCaixa::Memo:
        return Impressao_Caixa_MEMO(tipo);
    case LayoutCaixa::MemoCondPgto:
        return Impressao_Caixa_MEMO_CondPGTO(tipo);
    }
    return {};
}

} // namespace printing
