#include "printing/ImprimirForm.h"
#include "data/CompanyRecord.h"
#include "data/DataModule.h"
#include "data/Dispositivos.h"
#include "data/ExceptionHandler.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/print/Port.h"
#include "platform/print/PosPrinter.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "printing/PrintUnit.h"

namespace printing
{

namespace
{

const QString AvisoImprimir = QStringLiteral("::: Aviso :::");

QString motivo(const std::exception &e)
{
    if (const auto *p = dynamic_cast<const print::PortError *>(&e))
        return p->message();
    return QString::fromUtf8(e.what());
}

void registrar(const QString &texto)
{
    data::appendLog(data::logLine(data::ctx().vPosicao, texto, os::Clock::now()));
    if (data::DM_NEW && data::DM_NEW->isConnected())
        data::DM_NEW->GravarErros(texto);
}

// The print unit and the button after a printout that stopped: nothing left counted, "Imprimir" usable.
class GuardaDespacho
{
public:
    explicit GuardaDespacho(bool &habilitado) : habilitado_(habilitado) {}
    ~GuardaDespacho()
    {
        if (ativo_) {
            unidade().fimDespacho();
            habilitado_ = true;
        }
    }
    void concluir() { ativo_ = false; }

private:
    bool &habilitado_;
    bool ativo_ = true;
};

void pulsoGaveta(int modelo, const QString &porta)
{
    print::PosPrinter p;
    p.setModelo(modelo);
    p.setPorta(porta);
    p.ativar();
    try {
        p.imprimir(QStringLiteral("</abre_gaveta>"));
    } catch (...) {
        try {
            p.desativar();
        } catch (...) {
        }
        throw;
    }
    p.desativar();
}

} // namespace

QString maiorNumeroZuk()
{
    const auto r = data::DM_NEW->database().lookupRow(QStringLiteral("select max(NUMERO) as N from MOV"));
    return r && !r->isNull(QStringLiteral("N")) ? QString::number(r->integer(QStringLiteral("N"))) : QString();
}

ImprimirForm::ImprimirForm(AberturaImprimir abertura) : abertura_(std::move(abertura))
{
    impressoes_ = abertura_.impressoes;
    if (!impressoes_) {
        proprias_ = criarPrintouts();
        impressoes_ = proprias_.get();
    }
    EditNCopias = abertura_.copias;
}

ImprimirForm::~ImprimirForm() = default;

void ImprimirForm::FormShow()
{
    auto &c = data::ctx();
    if (data::DM_NEW->Verificar_ConfTela(QStringLiteral("HABIL_COMANDA")) == QLatin1String("SIM"))
        unidade().vComandaAtiva = QStringLiteral("SIM");
    BTImprimirHabilitado = true;
    if (!abertura_.numero.isEmpty())
        c.vNumZukTexto = abertura_.numero;
    if (c.vNumZukTexto.isEmpty())
        c.vNumZukTexto = maiorNumeroZuk();
    EditNumeroZuk = c.vNumZukTexto;
    foco = Foco::Imprimir;
}

bool ImprimirForm::BTImprimirClick()
{
    auto &c = data::ctx();
    BTImprimirHabilitado = false;
    c.vPosicao = QStringLiteral("IMP94");
    if (EditNumeroZuk.trimmed().isEmpty()) {
        ui::messageBox(QStringLiteral("Nº da ZUK não foi informado, VERIFIQUE"), AvisoImprimir,
                       ui::MbOk | ui::MbIconWarning);
        foco = Foco::Numero;
        BTImprimirHabilitado = true;
        return false;
    }
    const auto copias = text::parseInteger(EditNCopias);
    if (!copias || *copias < 0 || *copias > 999) {
        ui::messageBox(QStringLiteral("Número de cópias inválido: \"%1\".\nInforme um número inteiro de 0 a 999, "
                                      "VERIFIQUE")
                           .arg(EditNCopias),
                       AvisoImprimir, ui::MbOk | ui::MbIconWarning);
        foco = Foco::Copias;
        BTImprimirHabilitado = true;
        return false;
    }
    const auto numero = text::parseInteger(EditNumeroZuk);
    const bool existe = numero && *numero > 0 && *numero <= 2147483647 &&
                        data::DM_NEW->database().lookupRow(QStringLiteral("select NUMERO from MOV where NUMERO = :N"),
                                                           {{"N", int(*numero)}});
    if (!existe) {
        ui::messageBox(QStringLiteral("ZUK não encontrado,VERIFIQUE"), AvisoImprimir, ui::MbOk | ui::MbIconWarning);
        foco = Foco::Numero;
        BTImprimirHabilitado = true;
        return false;
    }

    DocumentoImpressao doc;
    doc.numero = int(*numero);
    doc.numeroTexto = EditNumeroZuk.trimmed();
    doc.copias = int(*copias);
    doc.imprimirCabecalho = CheckBox1;
    doc.visualizar = abertura_.visualizar;
    doc.fecharRelatorio = abertura_.fecharRelatorio;
    for (;;) {
        GuardaDespacho guarda(BTImprimirHabilitado);
        try {
            const EntradaDespacho e = lerEntradaDespacho(doc.numero);
            doc.condPgtp = e.condPgtp;
            ultimoDespacho = Imprimir(*impressoes_, doc, e);
            guarda.concluir();
            break;
        } catch (const std::exception &erro) {
            const QString m = motivo(erro);
            // The log keeps the system's own words with the reason.
            registrar(QStringLiteral("Impressão da ZUK ") + doc.numeroTexto + QStringLiteral(": ") +
                      data::textoDoErroParaLog(erro));
            const int r = ui::messageBox(QStringLiteral("Não foi possível imprimir a ZUK %1:\n%2\n\nVerifique a "
                                                        "impressora e o documento. Tentar imprimir novamente?")
                                             .arg(doc.numeroTexto, m),
                                         AvisoImprimir, ui::MbRetryCancel | ui::MbIconWarning);
            if (r != ui::mrRetry)
                return false;
        }
    }
    // A dispatch that printed nothing (no printout for this type and condition) leaves the button usable.
    if (!ultimoDespacho.impresso)
        BTImprimirHabilitado = true;
    fechar = ultimoDespacho.fecharDialogo;
    return fechar;
}

void ImprimirForm::Button2Click()
{
    try {
        if (data::DM_NEW->Verificar_ConfTela(QStringLiteral("ABRIR_GAVERA_GUI")) == QLatin1String("SIM")) {
            ImpMemo = QStringLiteral("</abre_gaveta>");
            int modelo = 0;
            QString porta;
            if (!data::TBEmpresa())
                data::reopenTBEmpresa();
            if (data::empresaText(QStringLiteral("IMP_CONFIG")) == QLatin1String("EMPRESA")) {
                modelo = data::empresaText(QStringLiteral("IMP_MODELO")).toInt();
                porta = data::empresaText(QStringLiteral("IMP_PORTA"));
            } else {
                ini::IniFile conf(os::confIni());
                modelo = int(text::toInteger(conf.readString(QStringLiteral("PosPrinter"), QStringLiteral("modelo"))));
                porta = conf.readString(QStringLiteral("PosPrinter"), QStringLiteral("Porta"));
            }
            if (abertura_.abrirGaveta)
                abertura_.abrirGaveta(modelo, porta);
            else
                pulsoGaveta(modelo, porta);
        }
    } catch (const std::exception &e) {
        // The operator is leaving: the drawer failure only goes to the log.
        data::appendLog(data::logLine(data::ctx().vPosicao, QStringLiteral("gaveta: ") + data::textoDoErroParaLog(e),
                                      os::Clock::now()));
    }
    fechar = true;
}

} // namespace printing
