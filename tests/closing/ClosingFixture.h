#pragma once
// A private copy of the demo database, a program folder with ZUK.ini, the dialog script, and (on demand) a
// fake PIX provider on loopback that CONFIG_PIX and the PIX section of ZUK.ini point at (mutual TLS).
#include "closing/FormasPagto.h"
#include "closing/PagamentoPix.h"
#include "data/ExceptionHandler.h"
#include "platform/ui/DialogScript.h"
#include "sale/SaleSettings.h"
#include "support/DbFixture.h"
#include "support/FakePixProvider.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

class ClosingFixture : public ::testing::Test
{
protected:
    testsupport::TestDatabase tdb;
    QTemporaryDir programDir;
    std::unique_ptr<ui::DialogScript> script;
    std::unique_ptr<FakePixProvider> psp;
    sale::SaleSwitches sw;
    QString ini;

    QByteArray programDirBefore;

    void SetUp() override
    {
        programDirBefore = qgetenv("TROB_PROGRAM_DIR");
        qputenv("TROB_PROGRAM_DIR", programDir.path().toUtf8());
        ini = programDir.filePath(QStringLiteral("ZUK.ini"));
        script = std::make_unique<ui::DialogScript>();
    }
    void TearDown() override
    {
        script.reset();
        if (programDirBefore.isNull())
            qunsetenv("TROB_PROGRAM_DIR");
        else
            qputenv("TROB_PROGRAM_DIR", programDirBefore);
    }

    db::Database &db() { return tdb.db(); }

    // Provider 2 (PEM key and certificate) on the fake, the PIX integration switched on.
    void usePix()
    {
        psp = std::make_unique<FakePixProvider>();
        writeIni(QStringLiteral("[PIX]\nUrlToken=%1\nUrlApi=%2\nCaFile=%3\nDocumentoPagador=123.456.789-09\n")
                     .arg(psp->tokenUrl(), psp->apiBase(), HttpsTestServer::caFile()));
        db().execCommitted(QStringLiteral("UPDATE CONFIG_PIX SET PIX_PSP = 2, BANCO_CLIENTID = 'loja-cliente', "
                                          "BANCO_CLIENTSECRET = 'segredo-da-loja', BANCO_ARQ_CERTIFICADO = :C, "
                                          "BANCO_ARQ_CHAVEPRIVADA = :K"),
                           {{"C", FakePixProvider::ownerOnlyCertFile()}, {"K", FakePixProvider::ownerOnlyKeyFile()}});
        sw.set(QStringLiteral("PIX_INTEGRA_BANCO"), QStringLiteral("SIM"));
    }

    void writeIni(const QString &text)
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

    closing::PagamentoPixEntrada pixEntrada(const QString &valor = QStringLiteral("12,34"))
    {
        closing::PagamentoPixEntrada in;
        in.vValorPix = valor;
        in.operador = QStringLiteral("7");
        in.numeroDocumento = QStringLiteral("55");
        in.programIni = ini;
        in.intervaloMs = 5;
        in.esperaCancelamentoMs = 5;
        return in;
    }

    QString zukLog() const
    {
        QFile f(QDir(programDir.path()).filePath(QStringLiteral("Logs/zuk.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Texts of the boxes shown so far.
    QStringList boxes() const
    {
        QStringList out;
        for (const auto &r : script->records())
            out << r.spec.text;
        return out;
    }
    bool shown(const QString &part) const
    {
        for (const auto &t : boxes())
            if (t.contains(part))
                return true;
        return false;
    }

    // Keys go to the widget that has the focus, pressed and released, as a cashier types them.
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k, m);
    }
    static void type(const QString &text)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, text);
    }
};
