#include "salesforce/Log.h"
#include "salesforce/TramSettings.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace salesforce;

namespace
{

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QDateTime kAgora(QDate(2026, 12, 14), QTime(15, 30, 57));

} // namespace

TEST(TramLog, LineFormatAndAppend)
{
    TempDir tmp;
    QDir(tmp.path()).mkdir(QStringLiteral("Logs"));
    Log log(tmp.path(QStringLiteral("Logs/fvenda.log")), [] { return kAgora; });
    log.doSaveLog(QString::fromUtf8("Item codigo:  7 ação"));
    log.doSaveLog(QStringLiteral(" ** Sem Pedido **"));
    EXPECT_EQ(readAll(log.filePath()), QByteArray("14/12/2026 15:30:57 : Item codigo:  7 ação\r\n"
                                                  "14/12/2026 15:30:57 :  ** Sem Pedido **\r\n"));
    EXPECT_EQ(log.dataHora(), QStringLiteral("14/12/2026 15:30:57"));
}

TEST(TramLog, MissingFolderWritesNothingAndRaisesNothing)
{
    TempDir tmp;
    Log log(tmp.path(QStringLiteral("Logs/fvenda.log")));
    EXPECT_NO_THROW(log.doSaveLog(QStringLiteral("x")));
    EXPECT_NO_THROW(log.except(QStringLiteral("y")));
    EXPECT_FALSE(QFileInfo::exists(tmp.path(QStringLiteral("Logs"))));
    // A log file that cannot be opened (a folder in its place) is no failure either.
    QDir(tmp.path()).mkpath(QStringLiteral("Logs/fvenda.log"));
    EXPECT_NO_THROW(log.doSaveLog(QStringLiteral("z")));
}

TEST(TramLog, ProgressLinesNeedHabilitarLogErrorsDoNot)
{
    TempDir tmp;
    QDir(tmp.path()).mkdir(QStringLiteral("Logs"));
    QStringList tela;
    Log log(tmp.path(QStringLiteral("Logs/fvenda.log")), [] { return kAgora; });
    log.setTela([&](const QString &l) { tela << l; });
    log.progresso(QStringLiteral(" ** Posição codigo 2767 **"));
    EXPECT_TRUE(readAll(log.filePath()).isEmpty());
    log.setHabilitarLog(true);
    log.progresso(QStringLiteral(" ** Posição codigo 2767 **"));
    log.setHabilitarLog(false);
    log.except(QStringLiteral("falhou"));
    EXPECT_EQ(QString::fromUtf8(readAll(log.filePath())),
              QString::fromUtf8("14/12/2026 15:30:57 :  ** Posição codigo 2767 **\r\n"
                                "14/12/2026 15:30:57 :  Except: falhou\r\n"));
    EXPECT_EQ(tela, QStringList{QStringLiteral(" Except: falhou")});
}

TEST(TramLog, GuardKeepsExceptionsInsideTheHandler)
{
    TempDir tmp;
    QDir(tmp.path()).mkdir(QStringLiteral("Logs"));
    QStringList tela;
    Log log(tmp.path(QStringLiteral("Logs/fvenda.log")));
    log.setTela([&](const QString &l) { tela << l; });
    EXPECT_TRUE(log.guard([] {}));
    EXPECT_FALSE(log.guard([] { throw std::runtime_error("contagem invalida"); }));
    EXPECT_FALSE(log.guard([] { throw 42; }));
    ASSERT_EQ(tela.size(), 2);
    EXPECT_EQ(tela[0], QStringLiteral(" Except: contagem invalida"));
    EXPECT_TRUE(
        QString::fromUtf8(readAll(log.filePath())).contains(QStringLiteral(" :  Except: contagem invalida\r\n")));
    // A screen log that fails itself does not escape either.
    log.setTela([](const QString &) { throw std::runtime_error("janela"); });
    EXPECT_FALSE(log.guard([] { throw std::runtime_error("x"); }));
}

TEST(TramSettings, ReadFromTheIniFile)
{
    TempDir tmp;
    const QString path = tmp.path(QStringLiteral("tramelo.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[fvendas]\r\n"
            "UrlApiRest = https://api.exemplo.invalid/\r\n"
            "URLAPIPHP=https://php.exemplo.invalid:8443\r\n"
            "Token=123456789\r\n"
            "TimeoutApi=abc\r\n"
            "DominioEmailEmpresa=@loja.invalid\r\n"
            "[BANCO]\r\n"
            "Usuario=TRAMELO\r\n"
            "Senha= com espaco \r\n");
    f.close();
    const TramSettings s = TramSettings::load(path);
    EXPECT_EQ(s.urlApiRest, QStringLiteral("https://api.exemplo.invalid"));
    EXPECT_EQ(s.urlApiPhp, QStringLiteral("https://php.exemplo.invalid:8443"));
    EXPECT_EQ(s.token, QStringLiteral("123456789"));
    EXPECT_EQ(s.timeoutApiMs, 30000);
    EXPECT_EQ(s.dominioEmailEmpresa, QStringLiteral("@loja.invalid"));
    EXPECT_EQ(s.dominioEmailPadrao, QStringLiteral("@sememail.invalid"));
    EXPECT_EQ(s.dbUsuario, QStringLiteral("TRAMELO"));
    EXPECT_TRUE(s.urlTesteConexao.isEmpty());
    EXPECT_TRUE(s.senhaSuporteHash.isEmpty());

    // Nothing is built in: without a file every address and secret is empty.
    const TramSettings none = TramSettings::load(tmp.path(QStringLiteral("nao_existe.ini")));
    EXPECT_TRUE(none.urlApiRest.isEmpty());
    EXPECT_TRUE(none.urlApiPhp.isEmpty());
    EXPECT_TRUE(none.token.isEmpty());
    EXPECT_TRUE(none.dbSenha.isEmpty());
}

TEST(TramSettings, SupportPasswordHash)
{
    const QString stored = hashSenhaSuporte(QStringLiteral("Suporte123"));
    EXPECT_FALSE(stored.contains(QStringLiteral("uporte")));
    EXPECT_NE(stored, hashSenhaSuporte(QStringLiteral("Suporte123"))); // salted
    struct Case {
        const char *typed;
        bool accepted;
    };
    const Case cases[] = {
        {"suporte123", true}, {"SUPORTE123", true}, {"Suporte123", false},
        {"suporte12", false}, {"", false},          {" suporte123", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(verificarSenhaSuporte(stored, QString::fromLatin1(c.typed)), c.accepted) << c.typed;
    // A hash made with the shell recipe of the README.
    const QString shell = QStringLiteral("abcd$67e02be019238a1fbb9efed132113b9e903d179cfaef67f975938880dcceaadf");
    EXPECT_TRUE(verificarSenhaSuporte(shell, QStringLiteral("segredo")));
    EXPECT_TRUE(verificarSenhaSuporte(shell, QStringLiteral("SEGREDO")));
    for (const char *bad : {"", "semcifrao", "$abc", "sal$curto"})
        EXPECT_FALSE(verificarSenhaSuporte(QString::fromLatin1(bad), QStringLiteral("suporte123"))) << bad;
}

// A settings file holding the token or the database password that the group or others can read is
// reported (the file is still read); a file without secrets, or readable by its owner only, is not.
TEST(TramSettings, ASettingsFileWithSecretsReadableByOthersIsReported)
{
    TempDir tmp;
    const QString path = tmp.path(QStringLiteral("tramelo.ini"));
    const auto dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    struct Caso {
        const char *conteudo;
        QFileDevice::Permissions permissoes;
        bool aviso;
    } casos[] = {
        {"[FVENDAS]\nToken=abc\n", dono | QFileDevice::ReadGroup | QFileDevice::ReadOther, true},
        {"[FVENDAS]\nToken=abc\n", dono | QFileDevice::ReadGroup, true},
        {"[BANCO]\nSenha=s3\n", dono | QFileDevice::ReadOther, true},
        {"[FVENDAS]\nToken=abc\n", dono, false},
        {"[FVENDAS]\nUrlApiRest=https://x.invalid\n", dono | QFileDevice::ReadGroup | QFileDevice::ReadOther, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.conteudo);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        ASSERT_TRUE(QFile::setPermissions(path, c.permissoes));
        const TramSettings s = TramSettings::load(path);
        EXPECT_EQ(!s.avisoPermissao.isEmpty(), c.aviso) << s.avisoPermissao.toStdString();
        if (c.aviso) {
            EXPECT_TRUE(s.avisoPermissao.contains(QStringLiteral("chmod 600"))) << s.avisoPermissao.toStdString();
            EXPECT_FALSE(s.avisoPermissao.contains(QStringLiteral("abc")));
            EXPECT_FALSE(s.avisoPermissao.contains(QStringLiteral("s3")));
        }
    }
}
