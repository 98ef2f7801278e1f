#pragma once
#include "Scale.h"

#include <QMap>
#include <QString>
#include <optional>

namespace ini
{
class IniFile;
}

namespace devices
{

// Windows port names of this station mapped to ours, from CONF.INI section "Portas":
//   [Portas]
//   COM1=/dev/ttyS0
//   COM3=/dev/ttyUSB0
//   LPT1=RAW:matricial
// Serves both the scale (COMn) and the printer ports (print::PortOptions::deviceMap).
QMap<QString, QString> portMapFromIni(const ini::IniFile &conf);

// The scale settings kept in CONF.INI section "Balanca": Modelo (index), Porta, BaudRate (blank:
// 9600), iTimeOut (ms; blank: 2000), and, when present, DataBits, Paridade, StopBits and HandShake
// (indexes of the configuration tab's lists). Empty when Modelo is empty or missing, so the caller
// keeps what it had. A value that is not a number throws ScaleError. The port map is filled from
// section "Portas".
std::optional<ScaleSettings> readScaleSettings(const ini::IniFile &conf);

} // namespace devices
