#include "data/Dispositivos.h"
#include "data/CompanyRecord.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "platform/devices/DeviceSettings.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/print/Printers.h"
#include <QCoreApplication>
#include <QSerialPortInfo>

namespace data
{

Dispositivos::Dispositivos()
    : posPrinter(std::make_unique<print::PosPrinter>()), balanca(std::make_unique<devices::Scale>())
{
}

Dispositivos::~Dispositivos() = default;

void Dispositivos::reset()
{
    try {
        posPrinter->desativar();
    } catch (...) {
    }
    posPrinter = std::make_unique<print::PosPrinter>();
    balanca = std::make_unique<devices::Scale>();
    erroAtivacaoBalanca.clear();
}

namespace
{
void fecharAoSair()
{
    dispositivos().reset();
}
} // namespace

Dispositivos &dispositivos()
{
    static Dispositivos d;
    // Ports are closed while the application still exists, not by the exit of the process.
    static const bool fechamento = [] {
        qAddPostRoutine(fecharAoSair);
        return true;
    }();
    (void)fechamento;
    return d;
}

DeviceHooks &deviceHooks()
{
    static DeviceHooks hooks;
    return hooks;
}

QStringList portasSeriais()
{
    if (deviceHooks().portasSeriais)
        return deviceHooks().portasSeriais();
    QStringList out;
    for (const QSerialPortInfo &p : QSerialPortInfo::availablePorts())
        out << p.systemLocation();
    return out;
}

QStringList impressorasInstaladas()
{
    if (deviceHooks().impressoras)
        return deviceHooks().impressoras();
    return print::Printers::names();
}

QString confIniPath()
{
    return data::DM_NEW ? data::DM_NEW->confIniPath() : os::confIni();
}

QString pastaPrograma()
{
    return data::DM_NEW ? data::DM_NEW->programDir() : os::programDir();
}

ImpressoraConfigurada impressoraConfigurada()
{
    ImpressoraConfigurada r;
    QString modelo;
    if (data::empresaText(QStringLiteral("IMP_CONFIG")) == QLatin1String("EMPRESA")) {
        modelo = data::empresaText(QStringLiteral("IMP_MODELO"));
        r.porta = data::empresaText(QStringLiteral("IMP_PORTA"));
    } else {
        const ini::IniFile conf(confIniPath());
        modelo = conf.readString(u"PosPrinter", u"Modelo");
        r.porta = conf.readString(u"PosPrinter", u"Porta");
    }
    bool ok = false;
    const int indice = modelo.trimmed().toInt(&ok);
    if (ok)
        r.modelo = indice;
    return r;
}

print::PortOptions opcoesPorta(const QString &porta, const ini::IniFile &conf)
{
    print::PortOptions o;
    o.deviceMap = devices::portMapFromIni(conf);
    o.jobTitle = QStringLiteral("ZUK");
    const QString p = porta.trimmed();
    const bool direta = p.startsWith(QLatin1String("RAW:"), Qt::CaseInsensitive) ||
                        p.startsWith(QLatin1String("TCP:"), Qt::CaseInsensitive) || p.startsWith(QLatin1Char('/'));
    bool mapeada = false;
    for (auto it = o.deviceMap.cbegin(); it != o.deviceMap.cend(); ++it)
        mapeada = mapeada || it.key().compare(p, Qt::CaseInsensitive) == 0;
    if (!direta && !mapeada && !p.isEmpty())
        o.printerQueues = impressorasInstaladas();
    return o;
}

void ativarImpressoraConfigurada()
{
    const ImpressoraConfigurada cfg = impressoraConfigurada();
    print::PosPrinter &P = dispositivos().PosPrinter();
    if (cfg.modelo)
        P.setModelo(*cfg.modelo); // an index outside the list throws
    P.setPortOptions(opcoesPorta(cfg.porta, ini::IniFile(confIniPath())));
    P.setPorta(cfg.porta);
    P.ativar();
}

namespace
{

void desativarEmSilencio()
{
    try {
        dispositivos().PosPrinter().desativar();
    } catch (...) {
    }
}

} // namespace

QString textoDoErro(const std::exception &e)
{
    if (auto *p = dynamic_cast<const print::PortError *>(&e))
        return p->message();
    if (auto *s = dynamic_cast<const devices::ScaleError *>(&e))
        return s->message();
    return QString::fromUtf8(e.what());
}

QString textoDoErroParaLog(const std::exception &e)
{
    const auto *p = dynamic_cast<const print::PortError *>(&e);
    if (p && !p->detail().isEmpty())
        return p->message() + QStringLiteral(" [") + p->detail() + QLatin1Char(']');
    const auto *s = dynamic_cast<const devices::ScaleError *>(&e);
    if (s && !s->detail().isEmpty())
        return s->message() + QStringLiteral(" [") + s->detail() + QLatin1Char(']');
    return textoDoErro(e);
}

void registrarFalhaDispositivo(const QString &oque, const QString &erro, bool gravarNoBanco)
{
    const QString linha = data::logLine(data::ctx().vPosicao, oque + QStringLiteral(": ") + erro, os::Clock::now());
    data::appendLog(linha);
    if (gravarNoBanco && data::DM_NEW)
        data::DM_NEW->Gravar_Erro_BD(linha);
}

void Abrir_Gaveta()
{
    desativarEmSilencio();
    try {
        ativarImpressoraConfigurada();
        dispositivos().PosPrinter().imprimir(QStringLiteral("</abre_gaveta>"));
        dispositivos().PosPrinter().desativar();
    } catch (const std::exception &e) {
        desativarEmSilencio();
        registrarFalhaDispositivo(QStringLiteral("Abrir gaveta"), textoDoErroParaLog(e));
    }
}

void Cortar_Papel()
{
    try {
        ativarImpressoraConfigurada();
        print::PosPrinter &P = dispositivos().PosPrinter();
        P.cortarPapel(true);
        P.abrirGaveta();
        P.desativar();
    } catch (const std::exception &e) {
        desativarEmSilencio();
        registrarFalhaDispositivo(QStringLiteral("Cortar papel"), textoDoErroParaLog(e));
    }
}

} // namespace data
