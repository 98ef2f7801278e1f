#include "app/ConfigImpressora.h"
#include "data/CompanyRecord.h"
#include "data/Dispositivos.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "platform/ini/IniFile.h"
#include "platform/print/Printers.h"
#include "platform/ui/Dialogs.h"

namespace app
{
namespace
{

constexpr int kMaxPortasSeriais = 64;

// An index of the list, or -1.
int indiceValido(const QString &texto, int tamanho)
{
    bool ok = false;
    const int i = texto.trimmed().toInt(&ok);
    return ok && i >= 0 && i < tamanho ? i : -1;
}

} // namespace

void Configurar_IMPNF_CREATE(PaginaImpressora &pagina)
{
    try {
        pagina.modelos = print::posModelNames();
        pagina.portas = data::portasSeriais().mid(0, kMaxPortasSeriais);
        for (const QString &nome : data::impressorasInstaladas())
            pagina.portas << QStringLiteral("RAW:") + nome;
        pagina.porta = ImpressoraPadrao();
        LerINI(pagina);
    } catch (...) {
    }
}

void LerINI(PaginaImpressora &pagina)
{
    auto &m = data::mw();
    const ini::IniFile conf(data::confIniPath());
    if (data::empresaText(QStringLiteral("IMP_CONFIG")) == QLatin1String("EMPRESA")) {
        m.vModeloImpressora = data::empresaText(QStringLiteral("IMP_MODELO"));
        m.vPortaImpressora = data::empresaText(QStringLiteral("IMP_PORTA"));
    } else {
        m.vModeloImpressora = conf.readString(u"PosPrinter", u"Modelo");
        m.vPortaImpressora = conf.readString(u"PosPrinter", u"Porta");
    }

    const QString modelo = conf.readString(u"PosPrinter", u"Modelo");
    pagina.modelo = modelo.isEmpty() ? int(data::dispositivos().PosPrinter().modelo())
                                     : indiceValido(modelo, int(pagina.modelos.size()));

    auto &c = data::ctx();
    c.vPosicaoQRCodePix = conf.readString(u"ZUK", u"POSICAO_QRCODE_PIX");
    if (!c.vPosicaoQRCodePix.isEmpty())
        pagina.pix = indiceValido(c.vPosicaoQRCodePix, 2);

    pagina.impMemo = conf.readString(u"PosPrinter", u"ImpMemo") == QLatin1String("S");

    pagina.porta = m.vPortaImpressora;
    if (m.vPortaImpressora.isEmpty())
        Configurar_Impressora_Padrao(pagina);
}

bool GravarINI(const PaginaImpressora &pagina)
{
    // Without a model the file would get "-1", an index no printout can use.
    if (pagina.modelo < 0 || pagina.modelo >= print::kPosModelCount) {
        ui::messageDlg(QStringLiteral("Selecione o modelo da impressora, VERIFIQUE!"), ui::MsgDlgType::Warning,
                       ui::MsgDlgBtn::OK);
        return false;
    }
    ini::IniFile conf(data::confIniPath());
    const bool ok = conf.writeInteger(u"PosPrinter", u"Modelo", pagina.modelo) &&
                    conf.writeString(u"PosPrinter", u"Porta", pagina.porta) &&
                    conf.writeString(u"PosPrinter", u"ImpMemo", pagina.impMemo ? u"S" : u"N");
    if (ok)
        ui::messageDlg(QStringLiteral("Configurações gravadas com sucesso!"), ui::MsgDlgType::Information,
                       ui::MsgDlgBtn::OK);
    else
        ui::messageDlg(QStringLiteral("Erro: ") + conf.lastError(), ui::MsgDlgType::Error, ui::MsgDlgBtn::OK);
    return ok;
}

QString ImpressoraPadrao()
{
    if (data::deviceHooks().impressoraPadrao)
        return data::deviceHooks().impressoraPadrao();
    return print::Printers::defaultPrinter();
}

void Configurar_Impressora_Padrao(PaginaImpressora &pagina)
{
    const QString nome = ImpressoraPadrao();
    const int modelo = print::posModelForPrinterName(nome);
    // A printer that is no receipt printer leaves the settings alone: writing empty values would wipe a
    // model and port the station already had.
    if (modelo < 0)
        return;
    ini::IniFile conf(data::confIniPath());
    conf.writeInteger(u"PosPrinter", u"Modelo", modelo);
    conf.writeString(u"PosPrinter", u"Porta", nome);
    pagina.modelo = modelo;
    pagina.porta = nome;
}

void TSConfigShow(PaginaImpressora &pagina)
{
    const auto &m = data::mw();
    if (m.vModeloImpressora.isEmpty())
        return;
    pagina.modelo = indiceValido(m.vModeloImpressora, int(pagina.modelos.size()));
    pagina.porta = m.vPortaImpressora;
}

bool GravarPix(int indice)
{
    if (indice < 0 || indice > 1) {
        ui::messageDlg(QStringLiteral("Selecione a posição do QR Code, VERIFIQUE!"), ui::MsgDlgType::Warning,
                       ui::MsgDlgBtn::OK);
        return false;
    }
    ini::IniFile conf(data::confIniPath());
    if (conf.writeInteger(u"ZUK", u"POSICAO_QRCODE_PIX", indice))
        return true;
    ui::messageDlg(QStringLiteral("Erro: ") + conf.lastError(), ui::MsgDlgType::Error, ui::MsgDlgBtn::OK);
    return false;
}

} // namespace app
