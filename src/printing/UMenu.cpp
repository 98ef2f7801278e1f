#include "printing/UMenu.h"
#include "data/CompanyRecord.h"
#include "data/ConfiguredPrograms.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/LoginControle.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "printing/USupri_Sang.h"
#include "sale/SaleSession.h"
#include <stdexcept>

namespace printing
{

namespace
{

const QString AvisoMenu = QStringLiteral("::: Aviso :::");
const QString TituloFechamento = QStringLiteral("Fechamento do Caixa");

void avisoMenu(const QString &texto)
{
    ui::messageBox(texto, AvisoMenu, ui::MbOk | ui::MbIconWarning);
}

void informacao(const QString &texto)
{
    ui::messageBox(texto, AvisoMenu, ui::MbOk | ui::MbIconInformation);
}

QString conftelaMenu(const char *sigla)
{
    return data::DM_NEW ? data::DM_NEW->VerParamConfTela(QString::fromLatin1(sigla)) : QString();
}

void registrarMenu(const QString &oque, const QString &erro)
{
    data::appendLog(data::logLine(data::ctx().vPosicao, oque + QStringLiteral(": ") + erro, os::Clock::now()));
}

QString hoje()
{
    return text::formatDate(os::Clock::today());
}

// Marks the menu busy for the length of one handler: a second click while a report or the closing runs
// does nothing.
struct Ocupado {
    explicit Ocupado(bool &flag) : flag_(flag) { flag_ = true; }
    ~Ocupado() { flag_ = false; }
    Ocupado(const Ocupado &) = delete;
    Ocupado &operator=(const Ocupado &) = delete;
    bool &flag_;
};

} // namespace

const QStringList &tiposVenda()
{
    static const QStringList l{QStringLiteral("A Vista"),       QStringLiteral("A Prazo"),
                               QStringLiteral("Cartão"),        QStringLiteral("Atacado"),
                               QStringLiteral("Devolução"),     QStringLiteral("Orçamento"),
                               QStringLiteral("Transferência"), QStringLiteral("Troca")};
    return l;
}

MenuVars &menuVars()
{
    static MenuVars v;
    return v;
}

MenuCaixa::MenuCaixa(Servicos servicos, RelatoriosCaixa::Saidas saidas)
    : relatorios(std::move(saidas)), servicos_(std::move(servicos))
{
}

QString MenuCaixa::cnpj() const
{
    return servicos_.cnpj.isEmpty() ? data::empresaText(QStringLiteral("Cpf_Cgc")) : servicos_.cnpj;
}

void MenuCaixa::FormShow()
{
    auto &c = data::ctx();
    modo = c.vModoMenu;
    dataTexto = hoje();
    fechar = false;
    painelFechamento = false;
    if (modo == QLatin1String("FPGTO")) {
        foco = Foco::Lista;
        return;
    }
    const QString cn = cnpj();
    caixa().vDataAbertura = data::lerComSemente(data::secaoCaixaFunc(cn, c.vCodFunc), QStringLiteral("DATA_ABERTURA"),
                                                QStringLiteral("11/11/1111"));
    caixa().vVisualizarImp =
        data::lerComSemente(data::secaoCaixa(cn), QStringLiteral("VISUALIZAR_IMP"), QStringLiteral("N"));
    abrirDiaHabilitado = caixa().vDataAbertura != hoje();
    foco = abrirDiaHabilitado ? Foco::AbrirDia : Foco::Suprimento;
}

void MenuCaixa::ListaEnter(int linha)
{
    if (linha >= 0 && linha < tiposVenda().size())
        sale::session().vTipoVenda = tiposVenda().at(linha);
    fechar = true;
}

void MenuCaixa::ListaEsc()
{
    fechar = true;
}

void MenuCaixa::BTAbrirDiaClick()
{
    if (ocupado_)
        return;
    Ocupado o(ocupado_);
    data::ctx().vModoSupri_Sang = QStringLiteral("AB");
    if (servicos_.abrirCaixa)
        servicos_.abrirCaixa();
    else
        abrirSupriSang();
    fechar = true;
}

bool MenuCaixa::supriSang(const QString &modoCaixa, const QString &texto)
{
    if (ocupado_)
        return false;
    if (dataTexto.trimmed() != hoje()) {
        ui::messageBox(QStringLiteral("Data ") + dataTexto + texto, AvisoMenu, ui::MbOk | ui::MbIconWarning);
        return false;
    }
    Ocupado o(ocupado_);
    data::ctx().vModoSupri_Sang = modoCaixa;
    if (servicos_.abrirCaixa)
        servicos_.abrirCaixa();
    else
        abrirSupriSang();
    fechar = true;
    return true;
}

void MenuCaixa::BTSuprimentoClick()
{
    supriSang(QStringLiteral("SU"), QStringLiteral(" não permitido para Suprimento!"));
}

void MenuCaixa::BTSangriaClick()
{
    supriSang(QStringLiteral("SA"), QStringLiteral(" não permitido para Sangria!"));
}

void MenuCaixa::aposRelatorio(const ResultadoRelatorio &r)
{
    memo = r.memo;
    if (soVisualizar)
        paginaMemo = !memo.isEmpty();
    else
        fechar = true;
}

void MenuCaixa::relatorioBotao(const QString &tipo)
{
    if (ocupado_)
        return;
    Ocupado o(ocupado_);
    relatorios.dataTexto = dataTexto;
    relatorios.soVisualizar = soVisualizar;
    relatorios.cnpj = cnpj();
    for (;;) {
        const ResultadoRelatorio r = relatorios.relatorio(tipo);
        if (!r.montado) {
            avisoMenu(QStringLiteral("Não foi possível emitir o relatório de caixa, VERIFIQUE!\n\n") + r.erro);
            return;
        }
        if (!soVisualizar && !r.impresso) {
            const int resposta = ui::messageBox(QStringLiteral("O relatório de caixa não foi impresso:\n") + r.erro +
                                                    QStringLiteral("\n\nTentar imprimir novamente?"),
                                                AvisoMenu, ui::MbRetryCancel | ui::MbIconWarning);
            if (resposta == ui::mrRetry)
                continue;
        }
        aposRelatorio(r);
        return;
    }
}

void MenuCaixa::guardarDataBusca()
{
    // The report date becomes the search date of the open documents.
    menuVars().vData = QString(dataTexto).replace(QLatin1Char('/'), QLatin1Char('.'));
    sale::session().vData = menuVars().vData;
}

void MenuCaixa::BTResumoClick()
{
    guardarDataBusca();
    relatorioBotao(QStringLiteral("X"));
}

void MenuCaixa::BTResumoDetalhadoClick()
{
    relatorioBotao(QStringLiteral("XD"));
}

void MenuCaixa::BTSaldoGeralClick()
{
    if (ocupado_)
        return;
    Ocupado o(ocupado_);
    relatorios.dataTexto = dataTexto;
    relatorios.cnpj = cnpj();
    for (;;) {
        const ResultadoRelatorio r = relatorios.BTSaldoGeralClick();
        if (!r.montado) {
            avisoMenu(QStringLiteral("Não foi possível emitir o saldo geral, VERIFIQUE!\n\n") + r.erro);
            return;
        }
        if (!r.impresso && ui::messageBox(QStringLiteral("O saldo geral não foi impresso:\n") + r.erro +
                                              QStringLiteral("\n\nTentar imprimir novamente?"),
                                          AvisoMenu, ui::MbRetryCancel | ui::MbIconWarning) == ui::mrRetry)
            continue;
        fechar = true;
        return;
    }
}

void MenuCaixa::BTFechamentoClick()
{
    if (ocupado_)
        return;
    Ocupado o(ocupado_);
    guardarDataBusca();
    const auto dia = text::parseDate(dataTexto.trimmed());
    if (!dia || !dia->isValid()) {
        avisoMenu(QStringLiteral("Data inválida: ") + dataTexto.trimmed() + QStringLiteral(", VERIFIQUE!"));
        return;
    }
    int64_t abertas = 0;
    try {
        if (!data::DM_NEW)
            throw std::runtime_error("sem conexão com o banco de dados");
        const auto row = data::DM_NEW->database().lookupRow(
            QStringLiteral("select count(*) as N from MOV where (STATUS = 'ABERTO' or STATUS is null) and CONDPGTP "
                           "in ('VENDA', :DEV) and DATAMOV = :DATA"),
            {{"DEV", QStringLiteral("DEVOLUÇÃO")}, {"DATA", db::Value(*dia)}});
        abertas = row ? row->int64(QStringLiteral("N")) : 0;
    } catch (const std::exception &e) {
        const QString erro = QString::fromUtf8(e.what());
        registrarMenu(QStringLiteral("Fechamento de caixa"), erro);
        avisoMenu(QStringLiteral("Não foi possível verificar as ZUKs em aberto, VERIFIQUE!\n\n") + erro);
        return;
    }
    if (abertas > 0 && ui::messageBox(QStringLiteral("ZUK em aberto encontrada, VERIFIQUE!\n\nDeseja continuar?"),
                                      TituloFechamento, ui::MbYesNo | ui::MbIconWarning) != ui::mrYes) {
        fechar = true;
        return;
    }
    painelFechamento = true;
    foco = Foco::Senha;
}

void MenuCaixa::BTCancelarClick()
{
    painelFechamento = false;
}

bool MenuCaixa::fechamentoZ()
{
    relatorios.dataTexto = dataTexto;
    relatorios.soVisualizar = soVisualizar;
    relatorios.cnpj = cnpj();
    for (;;) {
        const ResultadoRelatorio r = relatorios.relatorio(QStringLiteral("Z"));
        if (!r.montado) {
            avisoMenu(QStringLiteral("Não foi possível emitir o fechamento de caixa (Z), VERIFIQUE!\n\n") + r.erro +
                      QStringLiteral("\n\nO caixa continua aberto."));
            return false;
        }
        if (soVisualizar) {
            memo = r.memo;
            paginaMemo = !memo.isEmpty();
            informacao(QStringLiteral("Fechamento de caixa (Z) apenas visualizado: o caixa continua aberto.\n"
                                      "Desmarque \"Só Visualizar\" e confirme de novo para fechar o caixa."));
            return false;
        }
        // The Z report is the till's record of the day: the till closes only once the operator has it.
        QString motivo = r.erro;
        if (r.impresso) {
            if (ui::messageBox(QStringLiteral("O fechamento de caixa (Z) foi impresso corretamente?"), TituloFechamento,
                               ui::MbYesNo | ui::MbIconQuestion) == ui::mrYes)
                return true;
            motivo = QStringLiteral("o operador informou que a impressão falhou");
        }
        const int resposta =
            ui::messageBox(QStringLiteral("O fechamento de caixa (Z) não foi impresso: ") + motivo +
                               QStringLiteral("\n\nRepetir: imprimir novamente.\nIgnorar: fechar o caixa assim mesmo."
                                              "\nAnular: manter o caixa aberto."),
                           TituloFechamento, ui::MbAbortRetryIgnore | ui::MbIconWarning);
        if (resposta == ui::mrRetry)
            continue;
        return resposta == ui::mrIgnore;
    }
}

void MenuCaixa::BTConfirmaClick(const QString &senha)
{
    if (ocupado_)
        return;
    Ocupado o(ocupado_);
    auto &c = data::ctx();
    // The password of the opening, the one typed at the login; an empty one confirms nothing.
    if (c.vSenhaAbertura.isEmpty() || senha.trimmed() != c.vSenhaAbertura) {
        avisoMenu(QStringLiteral("Senha do caixa não confere com da abertura!"));
        selecionarSenha = true;
        foco = Foco::Senha;
        return;
    }
    selecionarSenha = false;
    if (!fechamentoZ())
        return;
    ini::IniFile controle(os::controleIni());
    if (!controle.writeString(data::secaoCaixaFunc(cnpj(), c.vCodFunc), u"DATA_FECHAMENTO", hoje())) {
        registrarMenu(QStringLiteral("CONTROLE.INI DATA_FECHAMENTO"), controle.lastError());
        ui::messageBox(QStringLiteral("Não foi possível gravar o fechamento no CONTROLE.INI, VERIFIQUE!\n\n") +
                           controle.lastError() + QStringLiteral("\n\nO caixa continua aberto."),
                       AvisoMenu, ui::MbOk | ui::MbIconError);
        return;
    }
    painelFechamento = false;
    fechar = true;
    if (servicos_.encerrarPrograma)
        servicos_.encerrarPrograma();
}

void MenuCaixa::BTReimprimirClick()
{
    if (ocupado_)
        return;
    Ocupado o(ocupado_);
    auto &c = data::ctx();
    const auto posVenda = [] {
        // The shop's post-sale command, once per reprint; not configured: nothing to run.
        if (!data::programaDefinido(data::ProgramaPosVenda))
            return;
        const os::StartResult s = data::iniciarProgramaConfigurado(data::ProgramaPosVenda);
        if (!s.ok()) {
            registrarMenu(QStringLiteral("Comando pós-venda"), s.error);
            avisoMenu(QStringLiteral("Não foi possível executar o comando pós-venda:\n") + s.error);
        }
    };
    if (conftelaMenu("T_IMP_ZUK_RV") != QLatin1String("SIM")) {
        if (!servicos_.reimprimir) {
            informacao(QStringLiteral("A reimpressão da ZUK ainda não está disponível neste terminal."));
            return;
        }
        servicos_.reimprimir();
        fechar = true;
        posVenda();
        return;
    }
    c.vNumZuk = int(
        text::parseInteger(data::DM_NEW ? data::DM_NEW->Verif_TabAuxiliar(QStringLiteral("NUM_ZUK"), QString(),
                                                                          QStringLiteral("0"), QStringLiteral("BUSCAR"))
                                        : QString(),
                           text::EmptyText::IsZero)
            .value_or(0));
    const os::StartResult s =
        data::iniciarProgramaConfigurado(data::ProgramaRelatorio, {QString::number(c.vNumZuk), c.vCaminhoBanco});
    if (!s.ok()) {
        registrarMenu(QStringLiteral("Programa de relatórios"), s.error);
        avisoMenu(QStringLiteral("Não foi possível abrir o programa de relatórios:\n") + s.error);
    }
    const bool encerrando = servicos_.limparTelas ? servicos_.limparTelas() : false;
    if (!encerrando)
        fechar = true;
    posVenda();
}

void MenuCaixa::BTBuscarClick()
{
    if (!servicos_.buscarZukAberta || !servicos_.buscarZukAberta())
        fechar = true;
}

void MenuCaixa::BTTrocaClick()
{
    ui::showMessage(QStringLiteral("Em desenvolvimento"));
    if (servicos_.troca)
        servicos_.troca();
    fechar = true;
}

} // namespace printing
