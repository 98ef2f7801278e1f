#pragma once
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <optional>

// A printer on loopback (port chosen by the system) that keeps what one connection sent.
class TcpSink
{
public:
    TcpSink() { server_.listen(QHostAddress::LocalHost, 0); }
    QString port() const { return QStringLiteral("TCP:127.0.0.1:%1").arg(server_.serverPort()); }
    quint16 number() const { return server_.serverPort(); }

    // Everything received on the next connection, up to its close.
    QByteArray received(int timeoutMs = 5000) { return connection(timeoutMs).value_or(QByteArray()); }

    // The same, telling a connection that sent nothing (an empty text) from no connection at all (nothing).
    std::optional<QByteArray> connection(int timeoutMs = 5000)
    {
        if (!server_.hasPendingConnections() && !server_.waitForNewConnection(timeoutMs))
            return std::nullopt;
        std::unique_ptr<QTcpSocket> s(server_.nextPendingConnection());
        QByteArray data = s->readAll();
        while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(timeoutMs))
            data += s->readAll();
        data += s->readAll();
        return data;
    }

private:
    QTcpServer server_;
};
