#include "platform/ini/IniFile.h"
#include "platform/text/QtPrinters.h"
#include "support/TempDir.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using ini::IniFile;

namespace
{

class IniFileTest : public ::testing::Test
{
protected:
    QString file(const QString &name = QStringLiteral("CONF.INI")) const { return tmp.path(name); }
    void put(const QByteArray &bytes, const QString &name = QStringLiteral("CONF.INI")) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytes(const QString &name = QStringLiteral("CONF.INI")) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    TempDir tmp;
};

const QByteArray sample = "; settings of this workstation\n"
                          "orphan=before any section\n"
                          "\n"
                          "[DADOS]\n"
                          "Caminho_Dados = 10.0.0.5:/dados/trob.fdb  \n"
                          "  ; the server moved in May\n"
                          "\n"
                          "[ZUK]\n"
                          "COMP_IMP_GRAFICO=NAO\n"
                          "NZUK=1520\n"
                          "\n"
                          "\n"
                          "[PosPrinter]\n"
                          "modelo=3\n";

} // namespace

TEST_F(IniFileTest, WriteChangesOnlyItsOwnLine)
{
    put(sample);
    IniFile ini(file());
    ASSERT_TRUE(ini.writeString(u"zuk", u"nzuk", u"1521")) << ini.lastError().toStdString();
    QByteArray expected = sample;
    expected.replace("NZUK=1520\n", "NZUK=1521\n");
    EXPECT_EQ(bytes(), expected);

    // The text up to "=" stays as it was, blanks included.
    ASSERT_TRUE(ini.writeString(u"DADOS", u"CAMINHO_DADOS", u"/srv/trob.fdb"));
    expected.replace("Caminho_Dados = 10.0.0.5:/dados/trob.fdb  \n", "Caminho_Dados =/srv/trob.fdb\n");
    EXPECT_EQ(bytes(), expected);
    EXPECT_EQ(ini.readString(u"DADOS", u"Caminho_Dados"), u"/srv/trob.fdb");
}

TEST_F(IniFileTest, NewKeysGoAfterTheLastLineOfTheirSectionAndNewSectionsAtTheEnd)
{
    put(sample);
    IniFile ini(file());
    ASSERT_TRUE(ini.writeString(u"ZUK", u"POSICAO_QRCODE_PIX", u"1"));
    ASSERT_TRUE(ini.writeString(u"DADOS", u"Extra", u"x"));
    ASSERT_TRUE(ini.writeString(u"Balanca", u"Modelo", u"2"));
    QByteArray expected = sample;
    expected.replace("NZUK=1520\n", "NZUK=1520\nPOSICAO_QRCODE_PIX=1\n");
    expected.replace("  ; the server moved in May\n", "  ; the server moved in May\nExtra=x\n");
    expected += "[Balanca]\nModelo=2\n";
    EXPECT_EQ(bytes(), expected);
}

TEST_F(IniFileTest, NamesIgnoreCaseAndValuesAreTrimmedAndUnquoted)
{
    put("[Dados]\n"
        "caminho_dados=  /a/b.fdb \n"
        "Quoted=\" padded \"\n"
        "Single='x'\n"
        "Half=\"x\n"
        "Eq=a=b=c\n"
        "Empty=\n"
        "dup=first\n"
        "DUP=second\n"
        "[dados]\n"
        "Late=ignored, the first section of a name counts\n"
        "[Ação]\n"
        "Chave=ç\n");
    const IniFile ini(file());
    EXPECT_EQ(ini.readString(u"DADOS", u"CAMINHO_DADOS"), u"/a/b.fdb");
    EXPECT_EQ(ini.readString(u"dados", u"quoted"), u" padded ");
    EXPECT_EQ(ini.readString(u"dados", u"single"), u"x");
    EXPECT_EQ(ini.readString(u"dados", u"half"), u"\"x");
    EXPECT_EQ(ini.readString(u"dados", u"eq"), u"a=b=c");
    EXPECT_EQ(ini.readString(u"dados", u"empty", u"default"_qs), u"");
    EXPECT_TRUE(ini.valueExists(u"dados", u"EMPTY"));
    EXPECT_EQ(ini.readString(u"dados", u"dup"), u"first");
    EXPECT_EQ(ini.readString(u"dados", u"late", u"none"_qs), u"none");
    EXPECT_EQ(ini.readString(u"AÇÃO", u"chave"), u"ç");
    EXPECT_EQ(ini.readString(u"nada", u"x", u"dflt"_qs), u"dflt");
    EXPECT_FALSE(ini.valueExists(u"dados", u"missing"));
    EXPECT_TRUE(ini.sectionExists(u"DADOS"));
    EXPECT_EQ(ini.sections(), QStringList({u"Dados"_qs, u"Ação"_qs}));
    EXPECT_EQ(ini.keys(u"DADOS"), QStringList({u"caminho_dados"_qs, u"Quoted"_qs, u"Single"_qs, u"Half"_qs, u"Eq"_qs,
                                               u"Empty"_qs, u"dup"_qs}));
}

TEST_F(IniFileTest, NumbersAndSwitches)
{
    put("[Balanca]\nPorta=3\nBaudRate=\nHex=0x1F\nNeg=-4\nBad=12a\nLigado=1\nDesligado=0\n");
    const IniFile ini(file());
    EXPECT_EQ(ini.readInteger(u"Balanca", u"Porta", 1), 3);
    EXPECT_EQ(ini.readInteger(u"Balanca", u"BaudRate", 9600), 9600);
    EXPECT_EQ(ini.readInteger(u"Balanca", u"Hex", 0), 31);
    EXPECT_EQ(ini.readInteger(u"Balanca", u"Neg", 0), -4);
    EXPECT_EQ(ini.readInteger(u"Balanca", u"Bad", 7), 7);
    EXPECT_EQ(ini.readInteger(u"Balanca", u"Missing", 5), 5);
    EXPECT_TRUE(ini.readBool(u"Balanca", u"Ligado", false));
    EXPECT_FALSE(ini.readBool(u"Balanca", u"Desligado", true));
    EXPECT_TRUE(ini.readBool(u"Balanca", u"Missing", true));
}

TEST_F(IniFileTest, CrlfFileStaysCrlf)
{
    const QByteArray crlf = "[DADOS]\r\nCaminho_Dados=a.fdb\r\n\r\n[ZUK]\r\nNZUK=1\r\n";
    put(crlf);
    IniFile ini(file());
    EXPECT_EQ(ini.readString(u"DADOS", u"Caminho_Dados"), u"a.fdb");
    ASSERT_TRUE(ini.writeString(u"ZUK", u"NZUK", u"2"));
    ASSERT_TRUE(ini.writeString(u"DADOS", u"Novo", u"n"));
    ASSERT_TRUE(ini.writeString(u"Balanca", u"Porta", u"1"));
    EXPECT_EQ(bytes(), "[DADOS]\r\nCaminho_Dados=a.fdb\r\nNovo=n\r\n\r\n[ZUK]\r\nNZUK=2\r\n[Balanca]\r\nPorta=1\r\n");
}

TEST_F(IniFileTest, LastLineWithoutBreakAndByteOrderMarkAreKept)
{
    put("\xEF\xBB\xBF[ZUK]\nNZUK=1");
    IniFile ini(file());
    EXPECT_EQ(ini.readString(u"ZUK", u"NZUK"), u"1");
    ASSERT_TRUE(ini.writeString(u"ZUK", u"NZUK", u"2"));
    EXPECT_EQ(bytes(), "\xEF\xBB\xBF[ZUK]\nNZUK=2");
    ASSERT_TRUE(ini.writeString(u"ZUK", u"Outra", u"x"));
    EXPECT_EQ(bytes(), "\xEF\xBB\xBF[ZUK]\nNZUK=2\nOutra=x");
    ASSERT_TRUE(ini.writeString(u"PosPrinter", u"Porta", u"/dev/usb/lp0"));
    EXPECT_EQ(bytes(), "\xEF\xBB\xBF[ZUK]\nNZUK=2\nOutra=x\n[PosPrinter]\nPorta=/dev/usb/lp0\n");
}

TEST_F(IniFileTest, Windows1252FileIsReadAndWrittenInItsCodePage)
{
    // "João Café" and a remark with "€" in Windows-1252: not valid UTF-8.
    const QByteArray original = "[EMPRESA]\r\nNome=Jo\xE3o Caf\xE9\r\n; pre\xE7o em \x80\r\n";
    put(original);
    IniFile ini(file());
    EXPECT_EQ(ini.encoding(), IniFile::Encoding::Windows1252);
    EXPECT_EQ(ini.readString(u"empresa", u"nome"), u"João Café");

    ASSERT_TRUE(ini.writeString(u"EMPRESA", u"Cidade", u"São Paulo €"));
    ASSERT_TRUE(ini.writeString(u"Caixa", u"Operação", u"Ótimo"));
    EXPECT_EQ(bytes(), original + "Cidade=S\xE3o Paulo \x80\r\n[Caixa]\r\nOpera\xE7\xE3o=\xD3timo\r\n");
    EXPECT_EQ(IniFile(file()).readString(u"CAIXA", u"OPERAÇÃO"), u"Ótimo");

    // A text the code page cannot hold is kept: the file becomes UTF-8, its text unchanged.
    ASSERT_TRUE(ini.writeString(u"EMPRESA", u"Obs", u"北京"));
    const IniFile again(file());
    EXPECT_EQ(again.encoding(), IniFile::Encoding::Utf8);
    EXPECT_EQ(again.readString(u"EMPRESA", u"Nome"), u"João Café");
    EXPECT_EQ(again.readString(u"EMPRESA", u"Obs"), u"北京");
    EXPECT_EQ(again.readString(u"Caixa", u"Operação"), u"Ótimo");
    EXPECT_TRUE(bytes().contains("; pre\xC3\xA7o em \xE2\x82\xAC\r\n"));
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndWriteCreatesItButNotItsFolder)
{
    IniFile ini(file());
    EXPECT_EQ(ini.readString(u"DADOS", u"Caminho_Dados", u"none"_qs), u"none");
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_FALSE(ini.sectionExists(u"DADOS"));
    EXPECT_TRUE(ini.eraseSection(u"DADOS"));
    ASSERT_TRUE(ini.writeString(u"ZUK", u"COMP_IMP_GRAFICO", u"NAO"));
    EXPECT_EQ(bytes(), "[ZUK]\nCOMP_IMP_GRAFICO=NAO\n");

    const QString nested = tmp.path(QStringLiteral("trob/etc/CONF.INI"));
    IniFile inFolder(nested);
    EXPECT_FALSE(inFolder.writeString(u"ZUK", u"NZUK", u"1"));
    EXPECT_TRUE(inFolder.lastError().contains(u"não existe")) << inFolder.lastError().toStdString();
    EXPECT_FALSE(QDir(tmp.path(QStringLiteral("trob"))).exists());
    inFolder.setCreateFolder(true);
    ASSERT_TRUE(inFolder.writeString(u"ZUK", u"NZUK", u"1"));
    EXPECT_TRUE(inFolder.lastError().isEmpty());
    EXPECT_EQ(IniFile(nested).readInteger(u"ZUK", u"NZUK", 0), 1);
}

TEST_F(IniFileTest, WriteIsAtomicAndKeepsPermissions)
{
    put(sample);
    QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    IniFile ini(file());
    ASSERT_TRUE(ini.writeString(u"ZUK", u"NZUK", u"9"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{u"CONF.INI"_qs}); // no temporary left
    EXPECT_EQ(QFile::permissions(file()) & 0x7077 /* owner, group, other */,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    put(sample);
    IniFile ini(file());
    ASSERT_TRUE(ini.eraseSection(u"dados"));
    QByteArray expected = sample;
    expected.replace("[DADOS]\nCaminho_Dados = 10.0.0.5:/dados/trob.fdb  \n  ; the server moved in May\n\n", "");
    EXPECT_EQ(bytes(), expected);
    EXPECT_FALSE(ini.sectionExists(u"DADOS"));

    ASSERT_TRUE(ini.deleteKey(u"ZUK", u"comp_imp_grafico"));
    expected.replace("COMP_IMP_GRAFICO=NAO\n", "");
    EXPECT_EQ(bytes(), expected);
    EXPECT_FALSE(ini.valueExists(u"ZUK", u"COMP_IMP_GRAFICO"));
    EXPECT_TRUE(ini.deleteKey(u"ZUK", u"never-there"));
    EXPECT_EQ(bytes(), expected);
}

TEST_F(IniFileTest, TextThatWouldBreakTheFileIsRefused)
{
    put(sample);
    IniFile ini(file());
    EXPECT_FALSE(ini.writeString(u"ZUK", u"NZUK", u"1\n[DADOS]\nCaminho_Dados=/x"));
    EXPECT_FALSE(ini.writeString(u"ZUK", u"A=B", u"1"));
    EXPECT_FALSE(ini.writeString(u"ZUK", u"", u"1"));
    EXPECT_FALSE(ini.writeString(u"ZUK]x", u"A", u"1"));
    EXPECT_FALSE(ini.writeString(u"ZUK", u"[A", u"1"));
    EXPECT_FALSE(ini.lastError().isEmpty());
    EXPECT_EQ(bytes(), sample);
}

TEST_F(IniFileTest, ReadsSeeWritesOfOtherInstances)
{
    put(sample);
    const IniFile reader(file());
    EXPECT_EQ(reader.readString(u"ZUK", u"NZUK"), u"1520");
    IniFile writer(file());
    ASSERT_TRUE(writer.writeString(u"ZUK", u"NZUK", u"1521"));
    EXPECT_EQ(reader.readString(u"ZUK", u"NZUK"), u"1521");
    // And a write re-reads the file first, so it does not undo another's write.
    IniFile stale(file());
    EXPECT_EQ(stale.readString(u"ZUK", u"NZUK"), u"1521");
    ASSERT_TRUE(writer.writeString(u"ZUK", u"NZUK", u"1522"));
    ASSERT_TRUE(stale.writeString(u"ZUK", u"COMP_IMP_GRAFICO", u"SIM"));
    EXPECT_EQ(reader.readString(u"ZUK", u"NZUK"), u"1522");
    EXPECT_EQ(reader.readString(u"ZUK", u"COMP_IMP_GRAFICO"), u"SIM");
}
