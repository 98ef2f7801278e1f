#include "app/KeyCommands.h"
#include "app/CheckoutBinding.h"
#include "app/ClienteBinding.h"
#include "app/MenuCaixaWiring.h"
#include "app/ScreenReset.h"
#include "app/ShellHooks.h"
#include "app/TFormPrincipal.h"
#include "data/ConfiguredPrograms.h"
#include "data/DataModule.h"
#include "data/Dispositivos.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/os/Programs.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "printing/ImprimirForm.h"
#include "printing/ImprimirPosPrinter.h"
#include "printing/TFrSupri_Sang.h"
#include "sale/SaleSession.h"
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace app
{

namespace
{

const QString AvisoTecla = QStringLiteral("::: Aviso :::");
const QString Zero = QStringLiteral("0,00");

bool sim(const QString &sigla)
{
    return conftela(sigla) == QLatin1String("SIM");
}

void zukAberta()
{
    ui::messageDlg(QStringLiteral("ZUK aberta"), ui::MsgDlgType::Information, ui::MsgDlgBtn::Yes);
}

void avisoTecla(const QString &texto)
{
    ui::messageBox(texto, AvisoTecla, ui::MbOk | ui::MbIconWarning);
}

// A whole number shown in a caption; 0 when it holds none.
int numero(const QLabel *l)
{
    return l ? text::parseInteger(l->text().trimmed()).value_or(0) : 0;
}

// The station's post-sale command (ZUK.ini); a station without it is normal.
void scriptPosVenda()
{
    if (!data::programaDefinido(data::ProgramaPosVenda))
        return;
    const os::StartResult r = data::iniciarProgramaConfigurado(data::ProgramaPosVenda);
    if (!r.ok())
        avisoTecla(QStringLiteral("O comando pós-venda não foi executado: ") + r.error);
}

} // namespace

int codigoTecla(int qtKey, bool keypad)
{
    if (qtKey == Qt::Key_Escape)
        return 27;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    if (keypad && qtKey == Qt::Key_7)
        return 103;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    return 0;
}

KeyCommands::KeyCommands(TFormPrincipal &F) : QObject(&F), F(F)
{
    qApp->installEventFilter(this);
    connect(F.PageControl, &QTabWidget::currentChanged, this, [this] {
        QWidget *frente = this->F.PageControl->currentWidget();
        if (frente == this->F.TabSheetItens)
            TabSheetItensShow();
        else if (frente == this->F.TabSheetPesqProd)
            TabSheetPesqProdShow();
        else if (frente == this->F.TSLucratic)
            data::ctx().vTela = QStringLiteral("LUCRATIV"); // Esc goes back from the cost tab to the items
    });
}

bool KeyCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // Keys of the window and its controls only: a dialog on top handles its own.
    // Once per key, where it is delivered first (a key the controls pass on goes up to their parents), and
    // only in this window: a dialog on top handles its own keys.
    // The keys go to the application's focus widget; while no window is active (a station without a window
    // manager) they go to the widget this window gives the keyboard to.
    QWidget *alvo = QApplication::focusWidget();
    if (!alvo)
        alvo = F.focusWidget() ? F.focusWidget() : &F;
    if (watched != alvo || alvo->window() != &F)
        return QObject::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const int tecla = codigoTecla(k->key(), k->modifiers().testFlag(Qt::KeypadModifier));
    if (tecla == 0)
        return QObject::eventFilter(watched, event);
    return FormKeyDown(tecla, k->modifiers());
}

EstadoTeclado KeyCommands::estado() const
{
    EstadoTeclado e;
    e.modelo = data::ctx().vModeloZuk;
    e.caixaFechado = F.LabelNomeEmpresa->text() == QLatin1String("CAIXA FECHADO");
    e.textoNItens = F.LabelNItens->text();
    e.textoItens = F.LabelItens->text();
    e.vHabilComanda = data::ctx().vHabilComanda;
    e.itensNaFrente = F.PageControl->currentWidget() == F.TabSheetItens;
    e.senhaVisivel = F.PanelSenha->isVisible();
    // Waiting for the first login. vAguardandoLogin alone is not enough: it goes back to "S" at every
    // settings load (after a reprint, for one) while the operator is still there, and the password of the
    // first login stays for the re-entries.
    e.semLogin = sale::session().vAguardandoLogin == QLatin1String("S") && data::ctx().vSenhaAbertura.isEmpty();
    e.chave = conftela;
    return e;
}

bool KeyCommands::FormKeyDown(int tecla, Qt::KeyboardModifiers mods)
{
    const std::vector<Comando> comandos = decidirTecla(tecla, mods, estado());
    if (comandos.empty())
        return false;
    for (Comando c : comandos)
        if (!executar(c))
            break;
    // Esc also reaches the focused control (the list or panel it closes); every other command consumes it.
    return comandos.front() != Comando::Esc;
}

void KeyCommands::gancho(const std::function<void()> &f, const QString &oQue)
{
    if (f)
        f();
    else
        F.Status(oQue + QStringLiteral(" não está disponível nesta estação."));
}

bool KeyCommands::executar(Comando c)
{
    auto &s = sale::session();
    switch (c) {
    case Comando::Faltas:
        gancho(ganchos.faltas, QStringLiteral("O cadastro de faltas"));
        return true;
    case Comando::Engolir:
        return true;
    case Comando::BuscarPeso:
        gancho(ganchos.buscarPeso, QStringLiteral("A pesagem"));
        return true;
    case Comando::PerguntarGaveta:
        if (ui::messageBox(QStringLiteral("Confirma abertura da gaveta?"), QStringLiteral("Abrir Gaveta"),
                           ui::MbYesNo | ui::MbIconQuestion) == ui::mrYes)
            data::Abrir_Gaveta();
        return true;
    case Comando::Esc:
        esc();
        return true;
    case Comando::ZukAbertaAviso:
        zukAberta();
        return true;
    case Comando::Menu:
        menu();
        return true;
    case Comando::SituacaoCliente:
        gancho(ganchos.situacaoCliente, QStringLiteral("A situação do cliente"));
        return true;
    case Comando::Gaveta:
        data::Abrir_Gaveta();
        return true;
    case Comando::GavetaMemo:
        gavetaMemo();
        return true;
    case Comando::Calculadora:
        calculadora();
        return true;
    case Comando::PesquisaPDV:
        gancho(ganchos.pesquisaPDV, QStringLiteral("A pesquisa de produtos"));
        return true;
    case Comando::CartaoFidelidade:
        gancho(ganchos.cartaoFidelidade, QStringLiteral("O cartão fidelidade"));
        return true;
    case Comando::SenhaCusto:
        senhaCusto();
        return true;
    case Comando::AjusteEstoque:
        ajusteEstoque();
        return true;
    case Comando::ZukAberto:
        F.DBGridCliente->hide();
        // A sale in its closing stays there: the key only gives the customer field the keyboard.
        if (F.PageControl->currentWidget() == F.TabSheetFecha) {
            F.EditCliNome->setFocus();
            return true;
        }
        gancho(ganchos.zukAberto, QStringLiteral("A busca de ZUK em aberto"));
        return true;
    case Comando::RemoverLinhaPDV:
        removerLinhaPDV();
        return true;
    case Comando::PesagemGrade:
        gancho(ganchos.pesagemGrade, QStringLiteral("A pesagem"));
        return true;
    case Comando::PesquisaProduto:
        gancho(ganchos.pesquisaProduto, QStringLiteral("A pesquisa de produtos"));
        return true;
    case Comando::CancelarVendaPDV:
        cancelarVendaPDV();
        return true;
    case Comando::Sair:
        return sair();
    case Comando::NumeroSerie:
        numeroSerie();
        return true;
    case Comando::Comandas:
        gancho(ganchos.comandas, QStringLiteral("As comandas"));
        return false;
    case Comando::Reimprimir:
        reimprimir();
        return true;
    case Comando::FecharComCliente:
        if (s.vContadorItens == 0) {
            ui::messageBox(QStringLiteral("Não exite itens nesta venda ainda!"), AvisoTecla,
                           ui::MbOk | ui::MbIconWarning);
            return true;
        }
        gancho(ganchos.fecharComCliente, QStringLiteral("O fechamento"));
        return false;
    case Comando::ConsumidorFinal:
        consumidorFinal();
        return true;
    case Comando::TipoVenda:
        tipoVenda();
        return true;
    }
    return true;
}

void KeyCommands::esc()
{
    auto &c = data::ctx();
    auto &s = sale::session();
    F.DBGridCliente->hide();
    s.vModoSenha = QStringLiteral("CANCELAR_ZUK");
    if (s.vAguardandoLogin == QLatin1String("S")) {
        F.close();
        return;
    }
    if (F.isTabShown(F.TabSheetPesqProd)) {
        F.setTabShown(F.TabSheetPesqProd, false);
        F.setTabShown(F.TabSheetItens, true);
        F.PageControl->setCurrentWidget(F.TabSheetItens);
        F.StringGridItem->setFocus();
        return;
    }
    auto *concluir = F.findChild<QPushButton *>(QStringLiteral("ButtonConcluir"));
    const auto habilitarConcluir = [&] {
        if (concluir)
            concluir->setEnabled(true);
    };
    const auto limparGrade = [](ui::StringGrid *g) {
        for (int r = 1; r < g->rowCount(); ++r)
            g->clearRow(r);
    };
    if (c.vTela == QLatin1String("ZUK_ABERTA") && c.vModeloZuk == QLatin1String("PDV")) {
        F.setTabShown(F.TSZukAberto, false);
        F.PageControl->setCurrentWidget(F.TSPDV);
        F.EDCodBarra->setFocus();
    }
    if (c.vTela == QLatin1String("CONTREC")) {
        F.PageControl->setCurrentWidget(F.TabSheetFecha);
        F.EditCodVendedor->setText(c.vCodFunc);
        F.EditNomeVendedor->setText(c.vNomeFunc);
        habilitarConcluir();
        limparGrade(F.StringGridContaRec);
        return;
    }
    if (c.vTela == QLatin1String("LUCRATIV")) {
        F.setTabShown(F.TSLucratic, false);
        F.PageControl->setCurrentWidget(F.TabSheetItens);
        F.setTabShown(F.TabSheetFecha, false);
        F.setTabShown(F.TSCheque, false);
        habilitarConcluir();
        F.setTabShown(F.TabSheetItens, true);
        F.StringGridItem->setFocus();
        return;
    }
    QWidget *frente = F.PageControl->currentWidget();
    if (frente != F.TabSheetFecha && frente != F.TSCheque)
        return;
    if (ui::messageBox(QStringLiteral("Deseja voltar a tela dos itens?"), AvisoTecla, ui::MbYesNo) != ui::mrYes)
        return;
    const bool pdv = c.vModeloZuk == QLatin1String("PDV");
    QWidget *itens = pdv ? F.TSPDV : F.TabSheetItens;
    F.setTabShown(itens, true);
    F.PageControl->setCurrentWidget(itens);
    F.setTabShown(F.TabSheetFecha, false);
    F.setTabShown(F.TSCheque, false);
    habilitarConcluir();
    if (!pdv)
        F.LabelGeralVlrPagar_NetBook->setText(Zero);
    limparGrade(F.StringGridContaRec);
    limparGrade(F.StringGridCheque);
    F.StringGridContaRec->setRowCount(2);
    F.StringGridCheque->setRowCount(2);
    if (pdv)
        F.EDCodBarra->setFocus();
    else
        F.StringGridItem->setFocus();
}

void KeyCommands::menu()
{
    data::ctx().vModoMenu = QStringLiteral("MENU");
    if (data::ctx().vCodFunc.isEmpty())
        return;
    if (auto *limite = F.findChild<QWidget *>(QStringLiteral("IMG_Limite")))
        limite->hide();
    abrirMenuCaixa(F, QStringLiteral("MENU"));
}

void KeyCommands::gavetaMemo()
{
    // The drawer's failures are not the operator's business here: the device layer logs them.
    printing::Imprimir_PosPrinter(QStringLiteral("</abre_gaveta>"));
}

void KeyCommands::calculadora()
{
    QString erro;
    if (ganchos.calculadora) {
        erro = ganchos.calculadora();
    } else {
        // The station's own calculator when ZUK.ini names one, else the usual places.
        const bool configurada = data::programaDefinido(data::ProgramaCalculadora);
        const os::StartResult r =
            configurada ? data::iniciarProgramaConfigurado(data::ProgramaCalculadora) : os::openCalculator();
        if (!r.ok())
            erro = r.error;
        if (!configurada && r.status == os::StartResult::NotFound)
            erro += QStringLiteral(": informe o programa em ZUK.ini, seção PROGRAMAS, chave CALCULADORA.");
    }
    if (!erro.isEmpty())
        avisoTecla(erro);
}

void KeyCommands::senhaCusto()
{
    F.setTabShown(F.TabSheetItens, false);
    F.LBMSN_Senha->setText(QStringLiteral("Apuração Custo"));
    F.PanelSenha->show();
    F.PanelSenha->raise();
    F.EditSenhaEntrada->setFocus();
    F.EditSenhaEntrada->selectAll();
}

void KeyCommands::ajusteEstoque()
{
    const QStringList args{data::ctx().vCaminhoBanco};
    QString erro;
    if (ganchos.ajusteEstoque) {
        erro = ganchos.ajusteEstoque(args);
    } else {
        const os::StartResult r = data::iniciarProgramaConfigurado(data::ProgramaAjusteEstoque, args);
        if (!r.ok())
            erro = r.error;
    }
    if (!erro.isEmpty())
        avisoTecla(QStringLiteral("O programa de ajuste de estoque não abriu: ") + erro);
}

std::optional<QString> KeyCommands::senhaExclusao()
{
    const std::optional<QString> digitada = ui::inputBoxPass(QStringLiteral("Senha"), QStringLiteral("Digite a senha"));
    if (!digitada)
        return std::nullopt; // Cancel aborts the command
    QString guardada;
    if (data::DM_NEW) {
        const auto row = data::DM_NEW->database().lookupRow(QStringLiteral("select first 1 ExcluirNota from PWSUPER"));
        guardada = row ? row->text(QStringLiteral("ExcluirNota")) : QString();
    }
    if (*digitada != guardada) { // exactly as stored, blanks included
        ui::messageBox(QStringLiteral("Senha não Confere. Verifique!"), AvisoTecla, ui::MbOk | ui::MbIconWarning);
        return std::nullopt;
    }
    return digitada->trimmed();
}

void KeyCommands::removerLinhaPDV()
{
    const std::optional<QString> senha = senhaExclusao();
    if (!senha || senha->isEmpty())
        return;
    const std::optional<QString> texto = ui::inputBox(QString(), QStringLiteral("Informe n. do item"));
    if (!texto)
        return;
    const auto item = text::parseInteger(texto->trimmed());
    const int linhas = sale::session().vContadorItens;
    if (!item || *item < 1 || *item > linhas) {
        avisoTecla(QStringLiteral("Item \"%1\" não existe nesta venda: informe um número de 1 a %2.")
                       .arg(texto->trimmed())
                       .arg(linhas));
        return;
    }
    if (ganchos.removerLinhaPDV)
        ganchos.removerLinhaPDV(int(*item));
    else
        F.Status(QStringLiteral("A exclusão de itens não está disponível nesta estação."));
}

void KeyCommands::cancelarVendaPDV()
{
    if (ui::messageDlg(QStringLiteral("Confirma da ZUK?"), ui::MsgDlgType::Information,
                       ui::MsgDlgBtn::Yes | ui::MsgDlgBtn::No) != ui::mrYes)
        return;
    if (!senhaExclusao())
        return;
    // The cancelled sale ends here: its state is replaced whole.
    sale::session().novaVenda();
    if (F.clientes)
        F.clientes->limparCliente();
    ScreenReset(F).limparCupom();
    ScreenReset(F).limparLinhasCaixa();
    ScreenReset(F).zerarTotais();
    F.LabelItens->setText(QStringLiteral("0"));
    F.Limpar_Variaveis();
}

bool KeyCommands::sair()
{
    if (ui::messageDlg(QStringLiteral("Sair da ZUK?"), ui::MsgDlgType::Confirmation,
                       ui::MsgDlgBtn::Yes | ui::MsgDlgBtn::No) != ui::mrYes)
        return true;
    auto &s = sale::session();
    if (!F.isTabShown(F.TabSheetItens)) {
        F.close();
        return false;
    }
    F.LBMSN_Senha->clear();
    s.vModoSenha = QStringLiteral("SAIR_ZUK");
    if (s.vAguardandoLogin == QLatin1String("S") || data::mw().vDigitarSenhaFunc == QLatin1String("NAO")) {
        F.close();
        return false;
    }
    F.PageControl->setEnabled(false);
    F.PanelSenha->show();
    F.PanelSenha->raise();
    F.EditSenhaEntrada->setFocus();
    return false;
}

void KeyCommands::numeroSerie()
{
    auto &s = sale::session();
    data::ctx().vModoSupri_Sang = QStringLiteral("NSERIE");
    sale::ItemRows &g = s.gradeItens;
    const int row = g.row();
    s.vCodigo = g.cells(0, row);
    s.vDescricao = g.cells(1, row);
    if (!s.vCodigo.isEmpty()) {
        printing::abrirSupriSang();
        if (!s.vNumSerie.isEmpty()) {
            // One serial per line: a new pick replaces the tag of an earlier one.
            QString descricao = s.vDescricao;
            const int tag = descricao.indexOf(QLatin1String(" NSERIE="));
            if (tag >= 0)
                descricao.truncate(tag);
            s.vDescricao = descricao + QStringLiteral(" NSERIE=") + s.vNumSerie;
            g.setCells(1, row, s.vDescricao);
        }
    }
    F.StringGridItem->setCol(2);
    F.StringGridItem->setFocus();
}

void KeyCommands::reimprimir()
{
    auto &c = data::ctx();
    if (F.LabelNItens->text() != QLatin1String("0")) {
        zukAberta();
        return;
    }
    ini::IniFile conf(os::confIni());
    if (conf.readString(u"ZUK", u"COMP_IMP_GRAFICO").isEmpty())
        conf.writeString(u"ZUK", u"COMP_IMP_GRAFICO", u"NAO");
    c.vImpGrafico = conf.readString(u"ZUK", u"COMP_IMP_GRAFICO");
    const auto nzuk = text::parseInteger(conf.readString(u"ZUK", u"NZUK").trimmed());
    if (!nzuk) {
        avisoTecla(QStringLiteral("Não há documento para reimprimir: nenhum documento foi gravado nesta estação."));
        return;
    }
    c.vNumZuk = int(*nzuk);

    const bool supermercado = sim(QStringLiteral("ZUK_SUPERMEC"));
    const bool impZukRv = sim(QStringLiteral("T_IMP_ZUK_RV"));
    const bool grafico = c.vImpGrafico == QLatin1String("SIM");
    const bool programa = supermercado ? impZukRv : (grafico || impZukRv);
    if (programa) {
        // With the company picker beside the program the external printout is given document 0.
        if ((supermercado || !grafico) && QFile::exists(os::multiEmpDb()))
            c.vNumZuk = 0;
        const os::StartResult r =
            data::iniciarProgramaConfigurado(data::ProgramaRelatorio, {QString::number(c.vNumZuk), c.vCaminhoBanco});
        if (!r.ok())
            avisoTecla(QStringLiteral("O programa de impressão não abriu: ") + r.error);
        const bool fechou = F.limpar_Telas_Posicionar();
        if (fechou) {
            scriptPosVenda();
            if (supermercado)
                scriptPosVenda();
            return;
        }
        if (!supermercado || !impZukRv)
            return; // the graphic printout: no reset
        scriptPosVenda();
    } else {
        printing::AberturaImprimir a;
        a.parent = &F;
        printing::abrirImprimir(a);
        scriptPosVenda();
    }
    // Reset after the reprint.
    ScreenReset(F).zerarTotais();
    F.LabelItens->setText(QStringLiteral("0"));
    sale::session().vTipoVenda.clear();
    F.Limpar_Variaveis();
    F.SETAR_GENERATOR_();
    F.AbrirConfiguracao();
}

void KeyCommands::consumidorFinal()
{
    auto &s = sale::session();
    const auto &c = data::ctx();
    if (c.vModeloZuk == QLatin1String("PDV") && s.vContadorItens == 0) {
        ui::messageBox(QStringLiteral("Sem itens nesta venda!,  VERIFIQUE"), AvisoTecla, ui::MbOk | ui::MbIconWarning);
        return;
    }
    F.EDCodCliente->setText(QStringLiteral("1"));
    F.EditCliNome->setText(QStringLiteral("CONSUMIDOR FINAL"));
    F.EditCliCpf->clear();
    F.EditNomeVendedor->setText(c.vNomeFunc);
    F.EditCodVendedor->setText(c.vCodFunc);
    F.CODIGO_CLIENTE = QStringLiteral("1");
    const bool orcamento = s.vTipoVenda == QStringLiteral("Orçamento");
    F.EditOperacao->setText(orcamento ? QStringLiteral("O") : QStringLiteral("V"));
    const QString operacao = orcamento ? QStringLiteral("Orçamento") : QStringLiteral("VENDA");
    for (const char *nome : {"LabelOperacao", "LBOperacao"})
        if (auto *l = F.findChild<QLabel *>(QLatin1String(nome)))
            l->setText(operacao);
    s.vStatusDocumento = orcamento ? QStringLiteral("ABERTO") : QStringLiteral("FECHADO");
    gancho(ganchos.avancar, QStringLiteral("O fechamento"));
}

void KeyCommands::tipoVenda()
{
    const auto &c = data::ctx();
    const bool pdv = c.vModeloZuk == QLatin1String("PDV");
    if (numero(pdv ? F.LabelItens : F.LabelNItens) > 0) {
        zukAberta();
        return;
    }
    if (F.LabelNItens->text() != QLatin1String("0")) {
        ui::messageBox(QStringLiteral("Esta função só é permitida no inicio da ZUK"), QString(), ui::MbOk);
        return;
    }
    abrirMenuCaixa(F, QStringLiteral("FPGTO"));
    const QString tipo = sale::session().vTipoVenda;
    F.Label98->setText(tipo);
    F.setWindowTitle(QStringLiteral("ZUK - ZUK - ") + c.vVersao + QStringLiteral("    F: ") + c.vCodFunc +
                     QLatin1Char('-') + c.vNomeFunc + QStringLiteral("  [ ") + tipo + QStringLiteral(" ]"));
}

void KeyCommands::TabSheetItensShow()
{
    auto &s = sale::session();
    data::ctx().vTela = QStringLiteral("VENDA_PROD");
    F.COLUNA_DESCONTO = QStringLiteral("SIM");
    s.vTotalAPrazo = {};
    s.vTotalCheque = {};
}

void KeyCommands::TabSheetPesqProdShow()
{
    data::ctx().vTela = QStringLiteral("PESQUISAPROD");
}

} // namespace app
