#include "Scale.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSerialPort>

#include <unistd.h>

namespace devices
{

FalhaPorta falhaPorta(int serialPortError, const QString &path)
{
    switch (QSerialPort::SerialPortError(serialPortError)) {
    case QSerialPort::DeviceNotFoundError:
        return FalhaPorta::NaoExiste;
    case QSerialPort::PermissionError:
        // The same error for a device this user may not open and one another program holds.
        return ::access(path.toLocal8Bit().constData(), R_OK | W_OK) == 0 ? FalhaPorta::EmUso
                                                                          : FalhaPorta::SemPermissao;
    case QSerialPort::OpenError:
        return FalhaPorta::EmUso;
    case QSerialPort::ResourceError:
        return FalhaPorta::Desligada;
    case QSerialPort::UnsupportedOperationError:
        return FalhaPorta::Configuracao;
    default:
        return FalhaPorta::Outra;
    }
}

QString motivoFalhaPorta(FalhaPorta falha)
{
    switch (falha) {
    case FalhaPorta::NaoExiste:
        return QStringLiteral("a porta não existe neste computador (confira a porta configurada e se o cabo ou o "
                              "adaptador USB da balança está ligado)");
    case FalhaPorta::SemPermissao:
        return QStringLiteral("o usuário do sistema não tem permissão para usar a porta (peça ao suporte que inclua "
                              "o usuário no grupo da porta serial, \"dialout\")");
    case FalhaPorta::EmUso:
        return QStringLiteral("a porta está em uso por outro programa (feche o outro programa ou escolha outra "
                              "porta)");
    case FalhaPorta::Desligada:
        return QStringLiteral("a porta parou de responder (confira se o cabo ou o adaptador USB da balança foi "
                              "desligado e ative a balança de novo)");
    case FalhaPorta::Configuracao:
        return QStringLiteral("a porta não aceita essa configuração (confira a velocidade, os bits, a paridade e o "
                              "controle de fluxo)");
    case FalhaPorta::Outra:
        break;
    }
    return QStringLiteral("falha na comunicação com a porta (confira o cabo e a configuração da balança)");
}

namespace
{
// The failure of `port` in the operator's words; the port's own text goes with it for the log.
ScaleError falhaDaPorta(const QString &modelo, const QString &path, const QSerialPort &port)
{
    return ScaleError(modelo.arg(path, motivoFalhaPorta(falhaPorta(int(port.error()), path))), port.errorString());
}
} // namespace

Scale::Scale() = default;

Scale::~Scale()
{
    desativar();
}

void Scale::configurar(const ScaleSettings &settings)
{
    if (ativo())
        desativar();
    settings_ = settings;
}

bool Scale::ativo() const
{
    return port_ && port_->isOpen();
}

QString Scale::devicePath(const QString &porta, const QMap<QString, QString> &deviceMap)
{
    const QString value = porta.trimmed();
    for (auto it = deviceMap.cbegin(); it != deviceMap.cend(); ++it)
        if (it.key().compare(value, Qt::CaseInsensitive) == 0 && !it.value().trimmed().isEmpty())
            return it.value().trimmed();
    static const QRegularExpression device(QStringLiteral("^/dev/(tty[A-Za-z0-9]+|pts/\\d+|serial/.+)$"));
    if (device.match(value).hasMatch())
        return value;
    throw ScaleError(QStringLiteral("Porta da balança sem dispositivo associado: \"%1\".").arg(value));
}

void Scale::ativar()
{
    if (ativo())
        return;
    if (scaleProtocol(settings_.modelo) == ScaleProtocol::None)
        throw ScaleError(QStringLiteral("Nenhum modelo de balança configurado."));
    const QString path = devicePath(settings_.porta, settings_.deviceMap);
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(path);
    if (!port->open(QIODevice::ReadWrite))
        throw falhaDaPorta(QStringLiteral("Não foi possível abrir a porta da balança %1: %2."), path, *port);

    static const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                   QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                   QSerialPort::SpaceParity};
    static const QSerialPort::StopBits stops[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                  QSerialPort::TwoStop};
    const bool ok = port->setBaudRate(settings_.baudRate > 1 ? settings_.baudRate : 9600) &&
                    port->setDataBits(QSerialPort::DataBits(std::clamp(settings_.dataBits, 5, 8))) &&
                    port->setParity(parities[int(settings_.paridade)]) &&
                    port->setStopBits(stops[int(settings_.stopBits)]) &&
                    port->setFlowControl(settings_.handShake == HandShake::XonXoff  ? QSerialPort::SoftwareControl
                                         : settings_.handShake == HandShake::RtsCts ? QSerialPort::HardwareControl
                                                                                    : QSerialPort::NoFlowControl);
    if (!ok)
        throw falhaDaPorta(QStringLiteral("Configuração inválida da porta da balança %1: %2."), path, *port);
    if (settings_.handShake == HandShake::DtrDsr)
        port->setDataTerminalReady(true);
    port_ = std::move(port);
    caminho_ = path;
    log(QStringLiteral("Ativar"), path.toUtf8());
}

void Scale::desativar()
{
    if (port_) {
        port_->close();
        port_.reset();
    }
}

double Scale::lerPeso(int timeOutMs)
{
    if (!ativo())
        throw ScaleError(QStringLiteral("A balança não está ativa."));
    const ScaleProtocol protocol = scaleProtocol(settings_.modelo);
    QDeadlineTimer deadline(std::max(timeOutMs, 0));

    // Whatever arrived before this reading is stale.
    port_->readAll();
    port_->clear(QSerialPort::Input);
    if (protocol == ScaleProtocol::Request) {
        const QByteArray enq(1, char(0x05));
        log(QStringLiteral("TX"), enq);
        if (port_->write(enq) != 1 || !port_->waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 1))))
            throw falhaDaPorta(QStringLiteral("Erro ao enviar à balança em %1: %2."), caminho_, *port_);
    }
    QByteArray buffer;
    double value = kPesoTimeOut;
    for (;;) {
        buffer += port_->readAll();
        if (auto frame = parseScaleFrame(buffer, protocol == ScaleProtocol::Continuous)) {
            value = frame->value;
            break;
        }
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            break;
        if (!port_->waitForReadyRead(int(left))) {
            if (port_->error() != QSerialPort::TimeoutError && port_->error() != QSerialPort::NoError)
                throw falhaDaPorta(QStringLiteral("Erro ao ler a balança em %1: %2."), caminho_, *port_);
            buffer += port_->readAll();
            if (auto frame = parseScaleFrame(buffer, protocol == ScaleProtocol::Continuous))
                value = frame->value;
            break;
        }
    }
    log(QStringLiteral("RX"), buffer);
    ultimaResposta_ = buffer;
    ultimoPeso_ = value;
    return value;
}

void Scale::log(const QString &what, const QByteArray &data) const
{
    if (settings_.arqLog.isEmpty())
        return;
    QFile f(settings_.arqLog);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return; // the log is an aid; a reading never fails for it
    f.write(
        QStringLiteral("%1 %2: %3\n")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss.zzz")), what, Converte(data))
            .toUtf8());
}

} // namespace devices
