#include "Port.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpSocket>

#include <cerrno>
#include <cstring>
#include <cups/cups.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace print
{
namespace
{

QString sysError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

bool isDevicePathAllowed(const QString &path)
{
    static const QRegularExpression allowed(QStringLiteral("^/dev/(usb/lp\\d+|lp\\d+|tty[A-Za-z0-9]+|pts/\\d+)$"));
    return allowed.match(path).hasMatch();
}

QString refusal(const QString &value)
{
    return QStringLiteral("Porta da impressora inválida: \"%1\". Use um dispositivo (/dev/usb/lp0, /dev/ttyS0), "
                          "RAW:<fila de impressão> ou TCP:<endereço>:<porta>.")
        .arg(value);
}

class DevicePort : public Port
{
public:
    DevicePort(const QString &path, int timeoutMs) : path_(path), timeoutMs_(timeoutMs)
    {
        struct stat st {
        };
        if (::stat(path.toLocal8Bit().constData(), &st) != 0)
            throw PortError(QStringLiteral("Dispositivo da impressora não encontrado: %1").arg(path));
        if (!S_ISCHR(st.st_mode))
            throw PortError(QStringLiteral("\"%1\" não é um dispositivo de impressora.").arg(path));
        // Never O_CREAT or O_TRUNC: only an existing device is written.
        fd_ = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0)
            throw PortError(QStringLiteral("Não foi possível abrir %1: %2").arg(path, sysError(errno)));
        // A serial line must pass our bytes untouched (no LF -> CR LF translation).
        termios tio{};
        if (::tcgetattr(fd_, &tio) == 0) {
            const speed_t in = cfgetispeed(&tio), out = cfgetospeed(&tio);
            cfmakeraw(&tio);
            cfsetispeed(&tio, in);
            cfsetospeed(&tio, out);
            ::tcsetattr(fd_, TCSANOW, &tio);
        }
    }
    ~DevicePort() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    void write(const QByteArray &data) override
    {
        if (fd_ < 0)
            throw PortError(QStringLiteral("Porta da impressora fechada: %1").arg(path_));
        const char *p = data.constData();
        qsizetype left = data.size();
        QElapsedTimer timer;
        timer.start();
        while (left > 0) {
            const ssize_t n = ::write(fd_, p, size_t(left));
            if (n > 0) {
                p += n;
                left -= n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                throw PortError(QStringLiteral("Erro ao enviar para %1: %2").arg(path_, sysError(errno)));
            const qint64 remaining = timeoutMs_ - timer.elapsed();
            pollfd pfd{fd_, POLLOUT, 0};
            if (remaining <= 0 || ::poll(&pfd, 1, int(remaining)) == 0)
                throw PortError(QStringLiteral("A impressora em %1 não respondeu (tempo esgotado).").arg(path_));
        }
    }
    void close() override
    {
        if (fd_ < 0)
            return;
        const int fd = fd_;
        fd_ = -1;
        if (::isatty(fd))
            ::tcdrain(fd);
        if (::close(fd) != 0 && errno != EINTR)
            throw PortError(QStringLiteral("Erro ao fechar %1: %2").arg(path_, sysError(errno)));
    }

private:
    QString path_;
    int timeoutMs_;
    int fd_ = -1;
};

class TcpPort : public Port
{
public:
    TcpPort(const QString &host, quint16 port, int timeoutMs) : host_(host), port_(port), timeoutMs_(timeoutMs)
    {
        name_ = QStringLiteral("%1:%2").arg(host).arg(port);
        conectar();
    }
    void write(const QByteArray &data) override
    {
        // A printer kept active between printouts may have closed the idle connection (network printers
        // do after a while): nothing of this text was sent yet, so one new connection carries it.
        if (socket_.state() == QAbstractSocket::ConnectedState)
            socket_.waitForReadyRead(0); // takes notice of a close the printer sent meanwhile
        if (socket_.state() != QAbstractSocket::ConnectedState) {
            socket_.abort();
            conectar();
        }
        if (socket_.write(data) != data.size())
            throw falha(QStringLiteral("Erro ao enviar para a impressora %1: %2"));
        while (socket_.bytesToWrite() > 0)
            if (!socket_.waitForBytesWritten(timeoutMs_))
                throw falha(QStringLiteral("Erro ao enviar para a impressora %1: %2"));
    }
    void close() override
    {
        if (socket_.state() == QAbstractSocket::UnconnectedState)
            return;
        socket_.disconnectFromHost();
        if (socket_.state() != QAbstractSocket::UnconnectedState)
            socket_.waitForDisconnected(timeoutMs_);
    }

private:
    void conectar()
    {
        socket_.connectToHost(host_, port_);
        if (!socket_.waitForConnected(timeoutMs_))
            throw falha(QStringLiteral("Não foi possível conectar à impressora %1: %2"));
    }
    // The reason in the operator's words; the socket's own text goes with it for the log.
    PortError falha(const QString &modelo) const
    {
        QString motivo;
        switch (socket_.error()) {
        case QAbstractSocket::ConnectionRefusedError:
            motivo = QStringLiteral("a impressora recusou a conexão (confira se ela está ligada e se a porta está "
                                    "certa)");
            break;
        case QAbstractSocket::HostNotFoundError:
            motivo = QStringLiteral("o endereço da impressora não foi encontrado na rede (confira o nome ou o IP)");
            break;
        case QAbstractSocket::SocketTimeoutError:
            motivo = QStringLiteral("a impressora não respondeu a tempo (confira se ela está ligada e na rede)");
            break;
        case QAbstractSocket::RemoteHostClosedError:
            motivo = QStringLiteral("a impressora fechou a conexão");
            break;
        default:
            motivo = QStringLiteral("a impressora não está acessível pela rede (confira o cabo e se ela está "
                                    "ligada)");
            break;
        }
        return PortError(modelo.arg(name_, motivo), socket_.errorString());
    }

    QTcpSocket socket_;
    QString host_;
    quint16 port_;
    QString name_;
    int timeoutMs_;
};

// Why a queue of the print service took no job, in the operator's words. `status` is what the service
// answered; whether it answers at all and whether it has the queue are asked again here, since a missing
// queue and a service that is not running come back as the same answer.
QString motivoFila(const QString &queue, ipp_status_t status)
{
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http)
        return QStringLiteral("o serviço de impressão deste computador não está respondendo (confira se ele está "
                              "ligado ou chame o suporte)");
    cups_dest_t *dest = cupsGetNamedDest(http, queue.toUtf8().constData(), nullptr);
    httpClose(http);
    if (!dest)
        return QStringLiteral("essa fila de impressão não existe neste computador (confira o nome da impressora na "
                              "configuração ou instale a impressora)");
    cupsFreeDests(1, dest);
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
        return QStringLiteral("a impressora não está aceitando trabalhos (libere a fila no serviço de impressão)");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        return QStringLiteral("o serviço de impressão não permitiu imprimir nessa fila (peça a permissão ao "
                              "suporte)");
    default:
        return QStringLiteral("o serviço de impressão recusou o trabalho (confira a impressora no serviço de "
                              "impressão)");
    }
}

class QueuePort : public Port
{
public:
    QueuePort(const QString &queue, const QString &title) : queue_(queue), title_(title) {}
    void write(const QByteArray &data) override { buffer_ += data; }
    void close() override
    {
        if (closed_)
            return;
        closed_ = true;
        const QByteArray queue = queue_.toUtf8();
        const QByteArray title = title_.isEmpty() ? QByteArrayLiteral("trob") : title_.toUtf8();
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), 0, nullptr);
        if (job == 0)
            throw falha();
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.constData(), CUPS_FORMAT_RAW, 1) !=
                HTTP_STATUS_CONTINUE ||
            cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer_.constData(), size_t(buffer_.size())) !=
                HTTP_STATUS_CONTINUE) {
            const PortError erro = falha();
            cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
            throw erro;
        }
        if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) != IPP_STATUS_OK)
            throw falha();
    }

private:
    // The last failure of the print service: the reason in the operator's words, the service's own text
    // with it for the log.
    PortError falha() const
    {
        const ipp_status_t status = cupsLastError();
        const QString texto = QString::fromUtf8(cupsLastErrorString());
        return PortError(
            QStringLiteral("Não foi possível imprimir em \"%1\": %2.").arg(queue_, motivoFila(queue_, status)), texto);
    }
    QString queue_;
    QString title_;
    QByteArray buffer_;
    bool closed_ = false;
};

PortAddress parseDirect(const QString &value, const QString &original, const PortOptions &options)
{
    PortAddress a;
    if (value.startsWith(QLatin1String("RAW:"), Qt::CaseInsensitive)) {
        a.kind = PortAddress::Queue;
        a.target = value.mid(4).trimmed();
        if (a.target.isEmpty())
            throw PortError(QStringLiteral("Porta da impressora sem o nome da fila: \"%1\".").arg(original));
        return a;
    }
    if (value.startsWith(QLatin1String("TCP:"), Qt::CaseInsensitive)) {
        const QString rest = value.mid(4).trimmed();
        QString host = rest;
        int port = 9100;
        const int colon = rest.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0 && !rest.endsWith(QLatin1Char(']'))) {
            bool ok = false;
            port = rest.mid(colon + 1).toInt(&ok);
            host = rest.left(colon);
            if (!ok || port < 1 || port > 65535)
                throw PortError(refusal(original));
        }
        if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
            host = host.mid(1, host.size() - 2);
        if (host.isEmpty())
            throw PortError(refusal(original));
        a.kind = PortAddress::Tcp;
        a.target = host;
        a.tcpPort = quint16(port);
        return a;
    }
    if (value.startsWith(QLatin1Char('/'))) {
        const QString clean = QDir::cleanPath(value);
        if (clean != value || !isDevicePathAllowed(clean))
            throw PortError(refusal(original));
        a.kind = PortAddress::Device;
        a.target = clean;
        return a;
    }
    if (options.printerQueues.contains(value)) {
        a.kind = PortAddress::Queue;
        a.target = value;
        return a;
    }
    throw PortError(refusal(original));
}

} // namespace

PortAddress PortAddress::parse(const QString &setting, const PortOptions &options)
{
    const QString value = setting.trimmed();
    if (value.isEmpty())
        throw PortError(QStringLiteral("Porta da impressora não configurada."));
    for (auto it = options.deviceMap.cbegin(); it != options.deviceMap.cend(); ++it)
        if (it.key().compare(value, Qt::CaseInsensitive) == 0) {
            const QString mapped = it.value().trimmed();
            if (mapped.isEmpty())
                throw PortError(QStringLiteral("Porta da impressora \"%1\" sem dispositivo associado.").arg(value));
            return parseDirect(mapped, value, options);
        }
    return parseDirect(value, value, options);
}

std::unique_ptr<Port> Port::open(const PortAddress &address, const PortOptions &options)
{
    switch (address.kind) {
    case PortAddress::Device:
        return std::make_unique<DevicePort>(address.target, options.timeoutMs);
    case PortAddress::Tcp:
        return std::make_unique<TcpPort>(address.target, address.tcpPort, options.timeoutMs);
    case PortAddress::Queue:
        return std::make_unique<QueuePort>(address.target, options.jobTitle);
    }
    throw PortError(QStringLiteral("Tipo de porta desconhecido."));
}

std::unique_ptr<Port> Port::open(const QString &value, const PortOptions &options)
{
    return open(PortAddress::parse(value, options), options);
}

void sendToPort(const QString &value, const QByteArray &data, const PortOptions &options)
{
    auto port = Port::open(value, options);
    port->write(data);
    port->close();
}

} // namespace print
