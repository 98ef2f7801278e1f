#include "platform/devices/DeviceSettings.h"
#include "platform/ini/IniFile.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace devices;

namespace
{
QString writeConf(const TempDir &dir, const QByteArray &text)
{
    const QString path = dir.path("CONF.INI");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}
} // namespace

TEST(ScaleSettingsFromIni, StoredKeysAndDefaults)
{
    TempDir dir;
    ini::IniFile conf(writeConf(dir, "[Balanca]\r\nDescricao=balToledo\r\nModelo=2\r\nPorta=COM3\r\nBaudRate=\r\n"
                                     "iTimeOut=1500\r\n[Portas]\r\ncom3=/dev/ttyUSB0\r\nLPT1=RAW:matricial\r\n"));
    const auto s = readScaleSettings(conf);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->modelo, ScaleModel::balToledo);
    EXPECT_EQ(s->porta, "COM3");
    EXPECT_EQ(s->baudRate, 9600); // blank
    EXPECT_EQ(s->timeOut, 1500);
    EXPECT_EQ(s->dataBits, 8);
    EXPECT_EQ(s->paridade, Paridade::none);
    EXPECT_EQ(Scale::devicePath(s->porta, s->deviceMap), "/dev/ttyUSB0");
    EXPECT_EQ(portMapFromIni(conf).value("LPT1"), "RAW:matricial");
}

TEST(ScaleSettingsFromIni, MissingModelAndBadNumbers)
{
    TempDir dir;
    EXPECT_FALSE(readScaleSettings(ini::IniFile(writeConf(dir, "[Balanca]\nPorta=COM1\n"))));
    EXPECT_FALSE(readScaleSettings(ini::IniFile(dir.path("missing.ini"))));
    for (const char *bad : {"[Balanca]\nModelo=x\n", "[Balanca]\nModelo=40\n", "[Balanca]\nModelo=1\nBaudRate=9k6\n",
                            "[Balanca]\nModelo=1\niTimeOut=dois\n"})
        EXPECT_THROW(readScaleSettings(ini::IniFile(writeConf(dir, bad))), ScaleError) << bad;
}
