#pragma once
#include "ScaleProtocol.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <memory>
#include <stdexcept>

class QSerialPort;

namespace devices
{

class ScaleError : public std::runtime_error
{
public:
    explicit ScaleError(const QString &message, QString detail = {})
        : std::runtime_error(message.toStdString()), message_(message), detail_(std::move(detail))
    {
    }
    // For the operator, in Portuguese.
    QString message() const { return message_; }
    // The system's own words (for the log); empty when the message says it all.
    const QString &detail() const { return detail_; }

private:
    QString message_;
    QString detail_;
};

// What went wrong with the scale's serial port, as the operator is told it.
enum class FalhaPorta {
    NaoExiste,    // no such device (a USB adapter unplugged, a wrong port)
    SemPermissao, // the device exists but this user may not open it
    EmUso,        // another program (or another open of ours) holds it
    Desligada,    // it stopped answering while open (cable or adapter pulled)
    Configuracao, // the port refused the speed, bits, parity or flow control
    Outra,
};
// The failure a serial port error of `path` stands for: a refused open is told apart as no permission or
// in use by asking the system whether this user may read and write the device.
FalhaPorta falhaPorta(int serialPortError, const QString &path);
// The operator's reason for `falha`, with what to do.
QString motivoFalhaPorta(FalhaPorta falha);

// Serial settings of the scale, as the configuration tab lists them (indexes of its combos).
enum class Paridade { none, odd, even, mark, space };
enum class StopBits { s1, s1_5, s2 };
enum class HandShake { Nenhum, XonXoff, RtsCts, DtrDsr };

struct ScaleSettings {
    ScaleModel modelo = ScaleModel::balNenhum;
    QString porta = QStringLiteral("COM1"); // "COMn" through deviceMap, or a device path (/dev/ttyUSB0)
    int baudRate = 9600;
    int dataBits = 8;
    Paridade paridade = Paridade::none;
    StopBits stopBits = StopBits::s1;
    HandShake handShake = HandShake::Nenhum;
    int timeOut = 2000; // ms, for lerPeso() without an argument
    QString arqLog;     // when set, every exchange is appended to this file
    // Windows port names to devices (case ignored), e.g. COM1 -> /dev/ttyS0, from a station setting.
    QMap<QString, QString> deviceMap;
};

// The serial scale. Readings block the calling thread for at most their time-out.
class Scale
{
public:
    Scale();
    ~Scale();

    void configurar(const ScaleSettings &settings);
    const ScaleSettings &settings() const { return settings_; }

    // Opens the serial port. Throws ScaleError (no model, unknown port, port that does not open).
    void ativar();
    void desativar();
    bool ativo() const;

    // Reads one weight: the weight in kg (> 0), or kPesoTimeOut (0), kPesoInstavel (-1),
    // kPesoNegativo (-2), kPesoSobrepeso (-10). Throws ScaleError when inactive or the port fails.
    double lerPeso(int timeOutMs);
    double lerPeso() { return lerPeso(settings_.timeOut); }
    double ultimoPesoLido() const { return ultimoPeso_; }
    // Raw bytes of the last reading.
    QByteArray ultimaResposta() const { return ultimaResposta_; }

    // The device a port value names, through the mapping; throws ScaleError when there is none.
    static QString devicePath(const QString &porta, const QMap<QString, QString> &deviceMap);

private:
    void log(const QString &what, const QByteArray &data) const;

    ScaleSettings settings_;
    std::unique_ptr<QSerialPort> port_;
    QString caminho_; // the device of the open port
    double ultimoPeso_ = 0;
    QByteArray ultimaResposta_;
};

} // namespace devices
