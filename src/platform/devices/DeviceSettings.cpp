#include "DeviceSettings.h"

#include "platform/ini/IniFile.h"

namespace devices
{
namespace
{

const QString kBalanca = QStringLiteral("Balanca");

int number(const ini::IniFile &conf, const QString &key, int blankValue, int min, int max)
{
    const QString text = conf.readString(kBalanca, key).trimmed();
    if (text.isEmpty())
        return blankValue;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max)
        throw ScaleError(QStringLiteral("Configuração da balança inválida: %1=\"%2\".").arg(key, text));
    return value;
}

} // namespace

QMap<QString, QString> portMapFromIni(const ini::IniFile &conf)
{
    QMap<QString, QString> map;
    const QString section = QStringLiteral("Portas");
    for (const QString &key : conf.keys(section))
        map.insert(key.toUpper(), conf.readString(section, key).trimmed());
    return map;
}

std::optional<ScaleSettings> readScaleSettings(const ini::IniFile &conf)
{
    if (conf.readString(kBalanca, QStringLiteral("Modelo")).trimmed().isEmpty())
        return std::nullopt;
    ScaleSettings s;
    s.modelo = ScaleModel(number(conf, QStringLiteral("Modelo"), 0, 0, kScaleModelCount - 1));
    s.porta = conf.readString(kBalanca, QStringLiteral("Porta")).trimmed();
    s.baudRate = number(conf, QStringLiteral("BaudRate"), 9600, 1, 4000000);
    s.timeOut = number(conf, QStringLiteral("iTimeOut"), 2000, 0, 600000);
    s.dataBits = number(conf, QStringLiteral("DataBits"), 8, 5, 8);
    s.paridade = Paridade(number(conf, QStringLiteral("Paridade"), 0, 0, 4));
    s.stopBits = StopBits(number(conf, QStringLiteral("StopBits"), 0, 0, 2));
    s.handShake = HandShake(number(conf, QStringLiteral("HandShake"), 0, 0, 3));
    s.deviceMap = portMapFromIni(conf);
    return s;
}

} // namespace devices
