#include "app/ConfigBalanca.h"
#include "data/Dispositivos.h"
#include "platform/devices/DeviceSettings.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include <QDir>

namespace app
{
namespace
{

const QString kBalanca = QStringLiteral("Balanca");
constexpr int kTimeOutPadrao = 2000;

int inteiro(const QString &texto, const QString &campo)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok)
        throw devices::ScaleError(QStringLiteral("%1 inválido: \"%2\".").arg(campo, texto));
    return v;
}

int indice(int valor, int tamanho, const QString &campo)
{
    if (valor < 0 || valor >= tamanho)
        throw devices::ScaleError(QStringLiteral("%1 inválido.").arg(campo));
    return valor;
}

void botoes(PaginaBalanca &p, bool ativa)
{
    p.conectarHabilitado = !ativa;
    p.desconectarHabilitado = ativa;
    p.lerPesoHabilitado = ativa;
}

devices::ScaleSettings ajustes(const PaginaBalanca &p)
{
    devices::ScaleSettings s;
    s.modelo = devices::ScaleModel(indice(p.modelo, devices::kScaleModelCount, QStringLiteral("Modelo de balança")));
    s.handShake = devices::HandShake(indice(p.handShake, 4, QStringLiteral("HandShake")));
    s.paridade = devices::Paridade(indice(p.paridade, 5, QStringLiteral("Paridade")));
    s.stopBits = devices::StopBits(indice(p.stopBits, 3, QStringLiteral("StopBits")));
    s.dataBits = inteiro(p.dataBits, QStringLiteral("DataBits"));
    s.baudRate = inteiro(p.baudRate, QStringLiteral("BaudRate"));
    s.porta = p.porta.trimmed();
    s.arqLog = p.arqLog.trimmed().isEmpty() ? QString() : QDir(data::pastaPrograma()).filePath(p.arqLog.trimmed());
    bool ok = false;
    s.timeOut = p.timeOut.toInt(&ok);
    if (!ok)
        s.timeOut = kTimeOutPadrao;
    s.deviceMap = devices::portMapFromIni(ini::IniFile(data::confIniPath()));
    return s;
}

} // namespace

void TSBalancaShow(PaginaBalanca &pagina)
{
    data::dispositivos().ACBrBAL1().desativar();
    data::dispositivos().erroAtivacaoBalanca.clear();
    // The scale is off now, so the buttons say so (a second visit would otherwise offer no way to activate).
    botoes(pagina, false);
    pagina.modelos = devices::scaleModelNames();
    pagina.modelo = 0;
    Ler_Config_Balanca(pagina);
}

void Ler_Config_Balanca(PaginaBalanca &pagina)
{
    const ini::IniFile conf(data::confIniPath());
    const QString modelo = conf.readString(kBalanca, u"Modelo");
    if (modelo.isEmpty())
        return;
    bool ok = false;
    const int i = modelo.trimmed().toInt(&ok);
    if (ok && i >= 0 && i < pagina.modelos.size())
        pagina.modelo = i;
    pagina.porta = conf.readString(kBalanca, u"Porta");
    pagina.baudRate = conf.readString(kBalanca, u"BaudRate");
    pagina.timeOut = conf.readString(kBalanca, u"iTimeOut");
}

void btnConectarClick(PaginaBalanca &pagina)
{
    auto &d = data::dispositivos();
    try {
        devices::Scale &balanca = d.ACBrBAL1();
        if (balanca.ativo())
            balanca.desativar();
        balanca.configurar(ajustes(pagina));
        balanca.ativar();
        d.erroAtivacaoBalanca.clear();
    } catch (const std::exception &e) {
        d.erroAtivacaoBalanca = data::textoDoErro(e);
        data::registrarFalhaDispositivo(QStringLiteral("Ativar balança"), data::textoDoErroParaLog(e));
        ui::showMessage(QStringLiteral("Alimenta componente: ") + d.erroAtivacaoBalanca);
    }

    ini::IniFile conf(data::confIniPath());
    const bool gravou = conf.writeString(kBalanca, u"Descricao", pagina.modelos.value(pagina.modelo)) &&
                        conf.writeInteger(kBalanca, u"Modelo", pagina.modelo) &&
                        conf.writeString(kBalanca, u"Porta", pagina.porta) &&
                        conf.writeString(kBalanca, u"BaudRate", pagina.baudRate) &&
                        conf.writeString(kBalanca, u"iTimeOut", pagina.timeOut);
    if (!gravou)
        ui::showMessage(QStringLiteral("Grava no INI: ") + conf.lastError());

    botoes(pagina, true);
}

void btnDesconectarClick(PaginaBalanca &pagina)
{
    data::dispositivos().ACBrBAL1().desativar();
    data::dispositivos().erroAtivacaoBalanca.clear();
    botoes(pagina, false);
}

void btnLerPesoClick(PaginaBalanca &pagina)
{
    bool ok = false;
    int timeOut = pagina.timeOut.toInt(&ok);
    if (!ok)
        timeOut = kTimeOutPadrao;
    auto &d = data::dispositivos();
    devices::Scale &balanca = d.ACBrBAL1();
    if (!balanca.ativo()) {
        // The reply field says why, instead of a reading that silently never happens.
        pagina.resposta = QStringLiteral("Balança não ativada: ") +
                          (d.erroAtivacaoBalanca.isEmpty() ? QStringLiteral("clique em \"Ativar / Gravar\".")
                                                           : d.erroAtivacaoBalanca);
        pagina.mensagem = pagina.resposta;
        return;
    }
    try {
        const double peso = balanca.lerPeso(timeOut);
        ACBrBAL1LePeso(pagina, peso, balanca.ultimaResposta());
    } catch (const std::exception &e) {
        pagina.resposta = QStringLiteral("Erro na leitura da balança: ") + data::textoDoErro(e);
        pagina.mensagem = pagina.resposta;
    }
}

void ACBrBAL1LePeso(PaginaBalanca &pagina, double peso, const QByteArray &resposta)
{
    pagina.peso = text::formatFloat(u"##0.000", peso);
    pagina.resposta = devices::Converte(resposta);
    if (const auto texto = devices::textoLeitura(peso))
        pagina.mensagem = *texto;
}

} // namespace app
