#include "printing/USupri_Sang.h"
#include "common/TextoCampo.h"
#include "data/DataModule.h"
#include "data/Dispositivos.h"
#include "data/LoginControle.h"
#include "data/MainWindowVars.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/print/MatrixReport.h"
#include "platform/print/PosPrinter.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "printing/EstatisticasCaixa.h"
#include "printing/ImprimirPosPrinter.h"
#include "printing/PaginaEstreita.h"
#include "printing/Printouts.h"
#include "sale/SaleSession.h"

namespace printing
{

CaixaVars &caixa()
{
    static CaixaVars v;
    return v;
}

namespace
{

const QString AvisoSupri = QStringLiteral("::: Aviso :::");
const text::Money DezMil = text::Money::fromUnits(10000);
const text::Money UmBilhao = text::Money::fromUnits(1000000000);

void aviso(const QString &texto)
{
    ui::messageBox(texto, AvisoSupri, ui::MbOk | ui::MbIconWarning);
}

QString direita(const QString &s, int largura)
{
    return s.rightJustified(largura, QLatin1Char(' '));
}

struct Empresa {
    QString nomeFantasia, endereco, telefone;
};

Empresa empresa()
{
    Empresa e;
    if (!data::DM_NEW)
        return e;
    const auto row = data::DM_NEW->database().lookupRow(
        QStringLiteral("select first 1 NOMEFANTASIA, ENDERECO, TELEFONE1 from EMPRESA"));
    if (row) {
        e.nomeFantasia = row->text(QStringLiteral("NOMEFANTASIA")).trimmed();
        e.endereco = row->text(QStringLiteral("ENDERECO")).trimmed();
        e.telefone = row->text(QStringLiteral("TELEFONE1")).trimmed();
    }
    return e;
}

// The shared receipt printer; a failure reaches the retry question of imprimir().
void imprimirPosPrinterConf(const QString &texto)
{
    const ResultadoImpressao r = Imprimir_PosPrinter(texto, true);
    if (!r.impresso)
        throw print::PortError(r.erro);
}

} // namespace

SupriSang::SupriSang(Saidas saidas) : saidas_(std::move(saidas))
{
    if (!saidas_.imprimirMemo)
        saidas_.imprimirMemo = imprimirPosPrinterConf;
    if (!saidas_.fecharRelatorio)
        saidas_.fecharRelatorio = [](print::MatrixReport &r) {
            portaRelatorio(r);
            r.Fechar();
        };
    // A matrix slip on the receipt printer is followed by the cut and the drawer.
    if (!saidas_.cortarPapel)
        saidas_.cortarPapel = data::Cortar_Papel;
}

void SupriSang::FormShow()
{
    auto &c = data::ctx();
    const QString cnpj = data::mw().vCNPJ;
    modo = c.vModoSupri_Sang;
    mostrarCaixa =
        !(data::DM_NEW && data::DM_NEW->VerParamConfTela(QStringLiteral("T_FECH_ZUK_CAIXA")) == QLatin1String("NAO"));
    const QDateTime agora = os::Clock::now();
    data = agora.date();
    hora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
    codFunc = c.vCodFunc;
    nomeFunc = c.vNomeFunc;
    nCaixa = data::lerComSemente(data::secaoCaixa(cnpj), QStringLiteral("NCAIXA"), QStringLiteral("0"));
    caixa().vVisualizarImp =
        data::lerComSemente(data::secaoCaixa(cnpj), QStringLiteral("VISUALIZAR_IMP"), QStringLiteral("N"));
    foco = modo == QLatin1String("AB")   ? Campo::ValorAbertura
           : modo == QLatin1String("SU") ? Campo::ValorSup
           : modo == QLatin1String("SA") ? Campo::HistoricoSan
                                         : Campo::GradeSerie;
    if (modo == QLatin1String("NSERIE"))
        filtrarSeries(QString());
}

SupriSang::Campo SupriSang::campoValorId() const
{
    return modo == QLatin1String("AB")   ? Campo::ValorAbertura
           : modo == QLatin1String("SU") ? Campo::ValorSup
                                         : Campo::ValorSan;
}

QString &SupriSang::campoValor()
{
    return modo == QLatin1String("AB") ? valorAbertura : modo == QLatin1String("SU") ? valorSup : valorSan;
}

QString SupriSang::tipo() const
{
    return modo == QLatin1String("SA") ? QStringLiteral("SANGRIA") : QStringLiteral("SUPRIMENTO");
}

QString SupriSang::historico() const
{
    if (modo == QLatin1String("AB"))
        return QStringLiteral("ABERTURA DE CAIXA");
    return (modo == QLatin1String("SU") ? historicoSup : historicoSan).left(60);
}

bool SupriSang::BTOKClick()
{
    if (modo != QLatin1String("AB") && modo != QLatin1String("SU") && modo != QLatin1String("SA"))
        return false;
    auto &c = data::ctx();
    const QString cnpj = data::mw().vCNPJ;

    // 1. A till number is required unless cash control per register is off.
    if (mostrarCaixa && nCaixa.trimmed() == QLatin1String("0")) {
        aviso(QStringLiteral("Número do Caixa não configurado, entre em contato com seu suporte."));
        return false;
    }
    // The remark as typed, whole: the column takes 60 characters of its character set.
    if (modo != QLatin1String("AB")) {
        const bool sup = modo == QLatin1String("SU");
        const QString recusa =
            common::textoRecusado(QStringLiteral("Histórico"), sup ? historicoSup : historicoSan, 60);
        if (!recusa.isEmpty()) {
            aviso(recusa);
            foco = sup ? Campo::HistoricoSup : Campo::HistoricoSan;
            return false;
        }
    }
    // 2. The amount.
    const auto v = text::parseAmount(campoValor(), text::EmptyText::IsZero);
    if (!v) {
        aviso(QStringLiteral("Valor inválido,VERIFIQUE!"));
        foco = campoValorId();
        return false;
    }
    const QString vTexto = text::formatFloat(u"###0.00", *v);
    // A negative movement would turn a supply into a withdrawal (and back) in every cash report.
    if (*v < text::Money()) {
        aviso(QStringLiteral("Valor negativo não permitido"));
        foco = campoValorId();
        return false;
    }
    // 3. Withdrawal limits.
    if (modo == QLatin1String("SA")) {
        if (*v > DezMil &&
            ui::messageBox(QStringLiteral("confima o valor de ") + vTexto + QStringLiteral(" na sangria?"), AvisoSupri,
                           ui::MbYesNo | ui::MbIconQuestion) != ui::mrYes)
            return false;
        if (*v > UmBilhao) {
            aviso(QStringLiteral("Valor acima ") + vTexto + QStringLiteral(" não permitido"));
            return false;
        }
        if (*v == text::Money()) {
            aviso(QStringLiteral("Sangria zerado não permitido"));
            return false;
        }
    }
    // 4. The register number as the file holds it now.
    const QString ncaixaTexto = ini::IniFile(os::controleIni()).readString(data::secaoCaixa(cnpj), u"NCAIXA");
    const auto codCaixa = text::parseInteger(ncaixaTexto, text::EmptyText::IsZero);
    if (!codCaixa) {
        aviso(QStringLiteral("Número do Caixa inválido: ") + ncaixaTexto + QStringLiteral(", VERIFIQUE!"));
        return false;
    }
    valor_ = *v;
    if (modo == QLatin1String("AB"))
        campoValor() = vTexto;

    // 5. The row, committed before anything says the till is open. The key is the highest + 1 taken inside
    // the insert's transaction; the primary key refuses a number another terminal took at the same moment,
    // and the draw is repeated.
    QString falha;
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        try {
            idGravado_ = data::DM_NEW->database().unitOfWork([&](db::Transaction &tx) {
                const auto r = tx.queryRow(QStringLiteral("select coalesce(max(ID), 0) + 1 as ID from SUPRI_SANG"));
                const int id = r ? r->integer(QStringLiteral("ID")) : 1;
                tx.exec(QStringLiteral("insert into SUPRI_SANG (ID, DATA, HORA, CODFUNC, CODCAIXA, TIPO_SUPRI_SANG, "
                                       "VALOR, HISTORICO) values (:ID, :DATA, :HORA, :CODFUNC, :CODCAIXA, :TIPO, "
                                       ":VALOR, :HISTORICO)"),
                        {{"ID", id},
                         {"DATA", db::Value(data)},
                         {"HORA", db::Value(hora)},
                         {"CODFUNC", c.vCodFunc.isEmpty() ? db::Null : db::Value(int32_t(c.vCodFunc.toInt()))},
                         {"CODCAIXA", db::Value(int32_t(*codCaixa))},
                         {"TIPO", tipo()},
                         {"VALOR", db::Value(*v)},
                         {"HISTORICO", historico()}});
                return id;
            });
            falha.clear();
            break;
        } catch (const db::Error &e) {
            falha = e.message();
            if (!(e.isUniqueViolation() || e.isUpdateConflict()))
                break;
        } catch (const std::exception &e) {
            falha = QString::fromUtf8(e.what());
            break;
        }
    }
    if (!falha.isEmpty()) {
        idGravado_ = 0;
        ui::messageBox(QStringLiteral("Não foi possível gravar o movimento do caixa, VERIFIQUE!\n\n") + falha,
                       AvisoSupri, ui::MbOk | ui::MbIconError);
        return false;
    }

    // 6. The opening date of the operator's till, now that the opening is on record.
    if (modo == QLatin1String("AB")) {
        ini::IniFile controle(os::controleIni());
        const QString secao = data::secaoCaixaFunc(cnpj, c.vCodFunc);
        const QDateTime agora = os::Clock::now();
        if (!controle.writeString(secao, u"DATA_ABERTURA", data::textoData(agora.date())) ||
            !controle.writeString(secao, u"HORA_ABERTURA", text::formatTime(agora.time())))
            aviso(QStringLiteral("Não foi possível gravar a abertura no CONTROLE.INI, VERIFIQUE!\n\n") +
                  controle.lastError());
        caixa().vDataAbertura = controle.readString(secao, u"DATA_ABERTURA");
        if (data::DM_NEW)
            manterEstatisticasCaixa(data::DM_NEW->database(), agora.date());
    }

    // 7. The slip; the movement stays recorded whatever the printer does.
    imprimir();
    return true;
}

bool SupriSang::imprimir()
{
    for (;;) {
        try {
            if (data::ctx().vImpMemo == QLatin1String("S")) {
                saidas_.imprimirMemo(ImprimirComprovante_MEMO().join(QLatin1Char('\n')));
            } else {
                print::MatrixReport report;
                ImprimirComprovante(report);
                saidas_.fecharRelatorio(report);
                if (saidas_.cortarPapel)
                    saidas_.cortarPapel();
            }
            return true;
        } catch (const std::exception &e) {
            const int r =
                ui::messageBox(QStringLiteral("O movimento foi gravado, mas o comprovante não foi impresso:\n") +
                                   QString::fromUtf8(e.what()) + QStringLiteral("\n\nTentar imprimir novamente?"),
                               AvisoSupri, ui::MbRetryCancel | ui::MbIconWarning);
            if (r != ui::mrRetry)
                return false;
        }
    }
}

QStringList SupriSang::ImprimirComprovante_MEMO() const
{
    const Empresa e = empresa();
    const QDateTime agora = os::Clock::now();
    QStringList l;
    l << text::formatDate(agora.date()) + QStringLiteral("  ") + text::formatTime(agora.time());
    l << e.nomeFantasia;
    l << e.endereco + QStringLiteral(",Tel:") + e.telefone;
    l << QString(42, QLatin1Char('='));
    l << QStringLiteral("Data....:") + text::formatDate(data);
    l << QStringLiteral("Hora....:") + text::formatTime(hora);
    l << QStringLiteral("Caixa...:") + nCaixa;
    l << QStringLiteral("Funcion.:") + codFunc + QLatin1Char('-') + nomeFunc;
    const QString v = direita(text::formatFloat(u"###,###,###0.00", valor_), 12);
    if (modo == QLatin1String("SA")) {
        l << QStringLiteral("Operação:Sangria") << QStringLiteral("Histórico: ") + historicoSan;
    } else {
        l << QStringLiteral("Operação:Suprimento");
    }
    l << QStringLiteral("Valor...:") + v;
    l << QString() << QString(42, QLatin1Char('=')) << QString() << QString() << QStringLiteral(".")
      << QStringLiteral("</abre_gaveta>") << QStringLiteral("</corte_total>");
    return l;
}

void SupriSang::ImprimirComprovante(print::MatrixReport &r) const
{
    const Empresa e = empresa();
    const QDateTime agora = os::Clock::now();
    paginaEstreita(r);
    r.TamanhoQteColunas = caixa().vVisualizarImp == QLatin1String("S") ? 40 : 150;
    r.OpcoesPreview.Preview = caixa().vVisualizarImp == QLatin1String("S");
    r.Abrir();
    r.Imp(1, 1, QStringLiteral("_"));
    r.Imp(2, 10,
          QStringLiteral("  ") + text::formatDate(agora.date()) + QStringLiteral("  ") +
              text::formatTime(agora.time()));
    r.Imp(3, 7, QStringLiteral("  ") + e.nomeFantasia);
    r.Imp(4, 7, e.endereco);
    r.Imp(5, 1, QString(42, QLatin1Char('=')));
    r.Imp(6, 1, QStringLiteral("Data....:") + text::formatDate(data));
    r.Imp(7, 1, QStringLiteral("Hora....:") + text::formatTime(hora));
    r.Imp(8, 1, QStringLiteral("Caixa...:") + nCaixa);
    r.Imp(9, 1, QStringLiteral("Funcion.:") + codFunc + QLatin1Char('-') + nomeFunc);
    int L = 10;
    if (modo == QLatin1String("SA")) {
        r.Imp(L++, 1, QStringLiteral("Operação:Sangria"));
        r.Imp(L++, 1, QStringLiteral("Histórico: ") + historicoSan);
    } else {
        r.Imp(L++, 1, QStringLiteral("Operação:Suprimento"));
    }
    r.Imp(L, 1, QStringLiteral("Valor...:") + direita(text::formatFloat(u"###,###0.00", valor_), 10));
    r.Imp(L + 1, 1, QString(42, QLatin1Char('=')));
    r.ImpF(L + 7, 1, QStringLiteral("."), print::comp17);
    r.TamanhoQteLinhas = L + 8;
}

void SupriSang::filtrarSeries(const QString &filtro)
{
    series.clear();
    serieAtual = -1;
    const QString codigo = sale::session().vCodigo;
    if (!data::DM_NEW || codigo.trimmed().isEmpty())
        return;
    auto cur = data::DM_NEW->database().lookup(
        QStringLiteral("select COD_PROD, NSERIE, DT_COMPRA, NF_COMPRA from PROD_SERIE where COD_PROD = :COD and "
                       "DT_SAIDA is null and NSERIE containing :FILTRO order by DT_SAIDA, NSERIE"),
        {{"COD", db::Value(int32_t(codigo.toInt()))}, {"FILTRO", filtro}});
    while (cur.next())
        series.push_back({cur.text(QStringLiteral("COD_PROD")), cur.text(QStringLiteral("NSERIE")).trimmed(),
                          cur.date(QStringLiteral("DT_COMPRA")), cur.text(QStringLiteral("NF_COMPRA")).trimmed()});
    if (!series.empty())
        serieAtual = 0;
}

void SupriSang::Utilizar()
{
    sale::session().vNumSerie =
        serieAtual >= 0 && serieAtual < int(series.size()) ? series[size_t(serieAtual)].NSERIE : QString();
}

void SupriSang::Sair()
{
    sale::session().vNumSerie.clear();
}

} // namespace printing
