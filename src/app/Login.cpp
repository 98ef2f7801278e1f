#include "app/Login.h"
#include "app/ShellHooks.h"
#include "app/TFormPrincipal.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/LoginControle.h"
#include "data/MainWindowVars.h"
#include "data/SupervisorPassword.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "printing/USupri_Sang.h"
#include "sale/SaleSession.h"
#include <QLabel>

namespace app
{

namespace
{

const QString Aviso = QStringLiteral("::: Aviso :::");

QString switchValue(const char *sigla)
{
    return conftela(QString::fromLatin1(sigla));
}

// The first login row whose password is exactly the typed text. Several rows may share one: the lowest
// operator code wins, so the choice does not depend on the order the server happens to return. The
// database compares texts ignoring trailing blanks ("1234 " would match "1234"), so the match is made
// exact here.
std::optional<db::Row> loginRow(const QString &senha, bool comFilial)
{
    const QString sql = comFilial
                            ? QStringLiteral("select c.SENHA, c.USUARIO, c.CODFUNC, c.NOMEFUNC, c.HB_PC_ZUK, f.CARGO, "
                                             "f.ID_MULTEMP from CONSPW c left join FUNCION f on f.CODIGO = c.CODFUNC "
                                             "where c.SENHA = :SENHA order by c.CODFUNC")
                            : QStringLiteral("select c.SENHA, c.USUARIO, c.CODFUNC, c.NOMEFUNC, c.HB_PC_ZUK, f.CARGO "
                                             "from CONSPW c left join FUNCION f on f.CODIGO = c.CODFUNC "
                                             "where c.SENHA = :SENHA order by c.CODFUNC");
    if (senha.isEmpty())
        return std::nullopt;
    db::Cursor cur = data::DM_NEW->database().lookup(sql, {{"SENHA", senha}});
    while (cur.next())
        if (cur.text(QStringLiteral("SENHA")) == senha)
            return cur.row();
    return std::nullopt;
}

} // namespace

bool Login::checaCaixa() const
{
    return switchValue("ZUK_SUPERMEC") == QLatin1String("SIM") || data::ctx().vModeloZuk == QLatin1String("PDV");
}

Login::Saida Login::EditSenhaEntradaEnter(const QString &digitada, const QString &legenda)
{
    auto &c = data::ctx();
    auto &v = data::mw();
    Saida s;

    // A. The profitability view.
    if (legenda.trimmed() == QStringLiteral("Apuração Custo")) {
        const QString t = digitada.trimmed();
        if (t.isEmpty()) {
            s.resultado = Resultado::LucratividadeVazia;
            return s;
        }
        const auto row =
            data::DM_NEW->database().lookupRow(QStringLiteral("select first 1 SENHA_LUCRATIV_ZUK from PWSUPER"));
        if (row && !row->text(QStringLiteral("SENHA_LUCRATIV_ZUK")).isEmpty() &&
            row->text(QStringLiteral("SENHA_LUCRATIV_ZUK")) == digitada) {
            s.resultado = Resultado::LucratividadeOk;
        } else {
            ui::messageDlg(QStringLiteral("Senha de acesso a lucratividade não Confere, verifique com o gerente!"),
                           ui::MsgDlgType::Warning, ui::MsgDlgBtn::OK);
            s.resultado = Resultado::LucratividadeErrada;
        }
        return s;
    }

    s.headerText = v.vNomeFantasia;

    // B1. The till day of the supermarket set-up. The operator is taken from the password only at the first
    // login: a re-entry (right or wrong) never changes who is logged in.
    if (checaCaixa()) {
        QString usuario = c.vNomeFunc;
        if (c.vSenhaAbertura.isEmpty()) {
            const auto row = loginRow(digitada, false);
            const QString cod = row ? row->text(QStringLiteral("CODFUNC")) : QString();
            usuario = row ? row->text(QStringLiteral("USUARIO")) : QString();
            c.vCodFunc = cod;
            v.vCodFuncLogin = cod;
            c.vCodVendedor = cod;
            c.vNomeFunc = usuario;
            c.vNomeVendedor = usuario;
        }
        sale::session().vDataFechamento = data::dataFechamento(v.vCNPJ, c.vCodFunc);
        s.caixaChecado = true;
        s.nCaixa = ini::IniFile(os::controleIni()).readString(data::secaoCaixa(v.vCNPJ), u"NCAIXA");
        if (sale::session().vDataFechamento == data::textoData(os::Clock::today())) {
            const QString texto = QStringLiteral("CAIXA FECHADO FUNC: ") + c.vCodFunc + QLatin1Char('-') + usuario;
            ui::messageDlg(texto, ui::MsgDlgType::Information, ui::MsgDlgBtn::OK);
            s.resultado = Resultado::CaixaFechado;
            s.headerText = texto;
            return s;
        }
    }

    // B2. The supervisor password opens the device configuration.
    if (data::isSenhaSupervisor(digitada)) {
        c.vSenhaAbertura = digitada;
        sale::session().vAguardandoLogin = QStringLiteral("N");
        s.resultado = Resultado::Supervisor;
        return s;
    }

    // B3. Re-entry: the password of the login confirms a pending cancel or exit.
    if (!c.vSenhaAbertura.isEmpty()) {
        if (digitada != c.vSenhaAbertura) {
            ui::messageBox(QStringLiteral("Senha não confere com a senha inicial. Tente novamente!"), Aviso,
                           ui::MbOk | ui::MbIconWarning);
            s.resultado = Resultado::ReentradaErrada;
            return s;
        }
        if (sale::session().vModoSenha == QLatin1String("CANCELAR_ZUK")) {
            const int r = ui::messageDlg(QStringLiteral("Cancelar a ZUK ?"), ui::MsgDlgType::Warning,
                                         ui::MsgDlgBtn::Yes | ui::MsgDlgBtn::No);
            if (r == ui::mrYes) {
                c.vNumZuk = 0;
                sale::session().vStatusZuk.clear();
                sale::session().vTipoVenda.clear();
                s.resultado = Resultado::CancelarZuk;
            } else {
                s.resultado = Resultado::CancelarZukNao;
            }
        } else if (sale::session().vModoSenha == QLatin1String("SAIR_ZUK")) {
            s.resultado = Resultado::SairZuk;
        } else {
            s.resultado = Resultado::ReentradaOk;
        }
        return s;
    }

    // B4. First login; the till check's findings go with it.
    Saida login = primeiroLogin(digitada);
    login.caixaChecado = s.caixaChecado;
    login.nCaixa = s.nCaixa;
    return login;
}

Login::Saida Login::primeiroLogin(const QString &digitada)
{
    auto &c = data::ctx();
    auto &v = data::mw();
    Saida s;
    s.headerText = v.vNomeFantasia;
    if (digitada.isEmpty()) {
        ui::messageBox(QStringLiteral("Preencha o campo com sua senha!"), Aviso, ui::MbOk | ui::MbIconWarning);
        s.resultado = Resultado::SenhaVazia;
        return s;
    }
    v.vCargoLogin.clear();
    const bool multEmp = switchValue("MULTEMP_DB") == QLatin1String("SIM");
    const auto row = loginRow(digitada, multEmp);
    if (!row) {
        ui::messageBox(QStringLiteral("Nenhum vendedor encontrado com esta senha!"), Aviso,
                       ui::MbOk | ui::MbIconWarning);
        s.resultado = Resultado::NaoEncontrado;
        return s;
    }
    v.vCargoLogin = row->text(QStringLiteral("CARGO")).trimmed();
    if (multEmp)
        c.vIdMultEmp = row->isNull(QStringLiteral("ID_MULTEMP")) ? QString() : row->text(QStringLiteral("ID_MULTEMP"));
    c.vCodFunc = row->text(QStringLiteral("CODFUNC"));
    c.vCodVendedor = c.vCodFunc;
    c.vNomeFunc = row->text(QStringLiteral("USUARIO")).trimmed();
    c.vNomeVendedor = c.vNomeFunc;
    c.vSenhaAbertura = digitada;
    sale::session().vAguardandoLogin = QStringLiteral("N");
    s.mostrarCusto = row->text(QStringLiteral("HB_PC_ZUK")).trimmed() == QLatin1String("True");
    s.mostrarTamanho = switchValue("TAMANHO_CADPRO") == QLatin1String("SIM");
    if (multEmp && !c.vIdMultEmp.isEmpty()) {
        const auto filial = data::DM_NEW->database().lookupRow(
            QStringLiteral("select first 1 NOMEFANTASIA from MULTIEMP where CODIGO = :CODIGO"),
            {{"CODIGO", c.vIdMultEmp.toInt()}});
        if (filial) {
            v.vNomeFantasia = filial->text(QStringLiteral("NOMEFANTASIA")).trimmed();
            s.headerText = v.vNomeFantasia;
        }
    }
    s.resultado = Resultado::Logado;
    return s;
}

bool Login::EditSenhaEntradaExit(const QString &digitada)
{
    auto &c = data::ctx();
    auto &v = data::mw();
    // Without an operator there is no till to open (a password typed and left without Enter).
    if (digitada.isEmpty() || c.vCodFunc.isEmpty() || !checaCaixa() || data::isSenhaSupervisor(digitada))
        return false;
    printing::caixa().vDataAbertura = data::dataAbertura(v.vCNPJ, c.vCodFunc);
    if (switchValue("CAIXA_POR_FUNC") == QLatin1String("SIM"))
        return false;
    const QString hoje = data::textoData(os::Clock::today());
    if (printing::caixa().vDataAbertura == hoje)
        return false;
    if (aberturaGravadaHoje(c.vCodFunc)) {
        // The opening is on record but its date never reached CONTROLE.INI (read-only folder, full disk, a
        // crash in between): the till is open; the date is written now, and a failure is said.
        ini::IniFile controle(os::controleIni());
        if (!controle.writeString(data::secaoCaixaFunc(v.vCNPJ, c.vCodFunc), u"DATA_ABERTURA", hoje)) {
            data::appendLog(data::logLine(QStringLiteral("DATA_ABERTURA"), controle.lastError(), os::Clock::now()));
            ui::messageBox(QStringLiteral("O caixa já foi aberto hoje, mas não foi possível gravar a abertura no "
                                          "CONTROLE.INI, VERIFIQUE!\n\n") +
                               controle.lastError(),
                           Aviso, ui::MbOk | ui::MbIconWarning);
        }
        printing::caixa().vDataAbertura = hoje;
        return false;
    }
    c.vModoSupri_Sang = QStringLiteral("AB");
    if (abrirCaixa)
        abrirCaixa();
    else
        printing::abrirSupriSang();
    return true;
}

bool Login::aberturaGravadaHoje(const QString &codFunc)
{
    if (!data::DM_NEW || !data::DM_NEW->isConnected())
        return false;
    const auto cod = text::parseInteger(codFunc);
    if (!cod)
        return false;
    const auto row = data::DM_NEW->database().lookupRow(
        QStringLiteral("select first 1 ID from SUPRI_SANG where DATA = :DATA and CODFUNC = :CODFUNC and "
                       "HISTORICO = 'ABERTURA DE CAIXA'"),
        {{"DATA", db::Value(os::Clock::today())}, {"CODFUNC", db::Value(int32_t(*cod))}});
    return row.has_value();
}

bool Login::VerificarFechado(TFormPrincipal *janela)
{
    auto &v = data::mw();
    sale::session().vDataFechamento = data::dataFechamento(v.vCNPJ, data::ctx().vCodFunc);
    if (sale::session().vDataFechamento != data::textoData(os::Clock::today()))
        return false;
    ui::messageBox(QStringLiteral("CAIXA FECHADO!"), Aviso, ui::MbOk | ui::MbIconWarning);
    if (janela) {
        janela->StringGridItem->setEnabled(false);
        janela->LabelNomeEmpresa->setText(QStringLiteral("CAIXA FECHADO"));
    }
    return true;
}

QString InputBoxPass(const QString &caption, const QString &prompt, const QString &defaultText)
{
    return ui::inputBoxPass(caption, prompt, defaultText).value_or(defaultText);
}

} // namespace app
