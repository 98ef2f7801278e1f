#pragma once
// A data module on a private copy of the demo database with the documents of cupom_fixture.sql, a fixed
// clock, and golden files under tests/printing/golden (TROB_UPDATE_GOLDEN=1 rewrites them).
#include "data/CompanyRecord.h"
#include "data/DataFixture.h"
#include "data/Dispositivos.h"
#include "platform/print/MatrixReport.h"
#include "printing/DocumentoCupom.h"
#include "support/Golden.h"
#include <QDir>

class CupomFixture : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        os::Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(10, 0, 0)));
        QFile f(qEnvironmentVariable("TROB_SOURCE_DIR") + QStringLiteral("/tests/printing/cupom_fixture.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        db().runScriptText(QString::fromUtf8(f.readAll()));
        data::dispositivos().reset();
        data::TBEmpresa().reset();
        connect();
        ASSERT_TRUE(dm->isConnected());
        data::reopenTBEmpresa();
    }
    void TearDown() override
    {
        data::dispositivos().reset();
        data::TBEmpresa().reset();
        DataFixture::TearDown();
    }

public:
    void exec(const QString &sql, const db::Params &p = {}) { db().execCommitted(sql, p); }
    void chave(const char *sigla, const char *status)
    {
        exec(QStringLiteral("update CONFTELA set STATUS = :S where SIGLA = :G"), {{"S", status}, {"G", sigla}});
    }
    void empresa(const char *coluna, const char *valor)
    {
        // Column names come from the tests' own literals.
        exec(QStringLiteral("update EMPRESA set %1 = :V").arg(QString::fromLatin1(coluna)), {{"V", valor}});
    }
    // The fixture's company settings and switches, as each table case starts from.
    void padrao()
    {
        empresa("TIPOCUPOM", "3- Dos Estreito Larg. 7,5 cm");
        empresa("IMPRIMIRCUPOMPARCELAS", "SIM");
        empresa("USARINDICEFINANCEIRO", "NAO");
        for (const char *s : {"ZUK_IMPCOD", "ZUK_OFERTA", "IMP_COMANDA_CHAP", "IMP_PARC_MEMO", "T_ZUK_COPY_DESC"})
            chave(s, "NAO");
        chave("ZUK_NOME_FANTASIA", "SIM");
    }
    printing::DocumentoCupom doc(int numero) { return printing::lerDocumentoCupom(db(), numero); }
    void receiptPrinter(const QString &porta)
    {
        writeConf(QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n[PosPrinter]\r\nModelo=1\r\nPorta=%2\r\n")
                      .arg(tdb.path(), porta));
    }

protected:
    static QString hexLines(const QByteArray &b)
    {
        QStringList l;
        for (qsizetype i = 0; i < b.size(); i += 16)
            l << QString::fromLatin1(b.mid(i, 16).toHex(' ').toUpper());
        return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    // Compares with tests/printing/golden/<nome> (TROB_UPDATE_GOLDEN=1 writes it).
    static void golden(const QString &nome, const QString &conteudo)
    {
        testsupport::compararGolden(QStringLiteral("printing"), nome, conteudo);
    }
};
