#pragma once
// A day at the counter on a private copy of the demo shop: the main window as the program makes it, keys
// typed on the focused widget, the dialogs answered by keys as they open, and the printers on loopback.
#include "app/AppFixture.h"
#include "data/LoginControle.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/text/Money.h"
#include "support/Golden.h"
#include "support/TcpSink.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

class DayFixture : public AppFixture
{
protected:
    using AppFixture::AppFixture;

    // The receipt printer (drawer, paper cut, text receipts) and the printer of the full-page documents
    // and wide reports.
    TcpSink recibos;
    TcpSink relatorios;

    void SetUp() override
    {
        AppFixture::SetUp();
        writeFile(confPath(), QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n[PosPrinter]\r\nModelo=1\r\nPorta=%2\r\n"
                                             "[ZUK]\r\nPORTA_RELATORIO=%3\r\nCOMP_IMP_GRAFICO=NAO\r\n")
                                  .arg(tdb.path(), recibos.port(), relatorios.port()));
    }

    // ZUK started on till 5 of the shop, its window at the screen's size and in front, and an operator's
    // password typed at the login ("1234": ANA).
    app::TFormPrincipal &entrarNoCaixa(const QString &senha = QStringLiteral("1234"))
    {
        app::TFormPrincipal &F = start();
        F.resize(1024, 768);
        ini::IniFile(os::controleIni()).writeString(data::secaoCaixa(data::mw().vCNPJ), u"NCAIXA", u"5");
        F.show();
        QApplication::setActiveWindow(&F);
        F.EditSenhaEntrada->setFocus();
        pump();
        digitar(senha + QLatin1Char('\r'));
        EXPECT_TRUE(F.PanelSenha->isHidden());
        return F;
    }

    // Everything a printer received since the last look, one entry per connection; connections that
    // sent nothing (a paper cut on a text-only printer) are left out.
    static QList<QByteArray> recebido(TcpSink &sink)
    {
        QList<QByteArray> l;
        for (auto b = sink.connection(50); b; b = sink.connection(50))
            if (!b->isEmpty())
                l << *b;
        return l;
    }

    // A key pressed and released on the focused widget.
    static void tecla(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "nothing has the keyboard";
        QTest::keyClick(w, key, mods);
        pump();
    }
    static void focar(QWidget *w)
    {
        QApplication::setActiveWindow(w->window());
        w->setFocus(Qt::TabFocusReason);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll(); // as Tab into a field does
        pump();
    }
    static ::testing::AssertionResult focoEm(QWidget *w, int ms = 3000)
    {
        if (QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, ms))
            return ::testing::AssertionSuccess();
        QWidget *f = QApplication::focusWidget();
        return ::testing::AssertionFailure() << "the keyboard is at " << (f ? f->metaObject()->className() : "nothing")
                                             << " " << (f ? f->objectName().toStdString() : std::string()) << " "
                                             << (f ? f->property("text").toString().toStdString() : std::string());
    }

    // Saves a picture of the window into docs/screens/<name>.png when TROB_SCREENS asks for it (a folder,
    // or "1" for the checkout's docs/screens).
    static void foto(QWidget &w, const QString &nome)
    {
        const QString pedido = qEnvironmentVariable("TROB_SCREENS");
        if (pedido.isEmpty())
            return;
        const QString pasta = pedido == QLatin1String("1")
                                  ? qEnvironmentVariable("TROB_SOURCE_DIR") + QStringLiteral("/docs/screens")
                                  : pedido;
        QDir().mkpath(pasta);
        // The offscreen screen is 800 x 800: the main window, which the checkout model maximizes, is pictured
        // at the counter screen's 1024 x 768, then given its size back.
        const QRect antes = w.geometry();
        const bool janela = qobject_cast<app::TFormPrincipal *>(&w) && w.size() != QSize(1024, 768);
        if (janela)
            w.setGeometry(QRect(antes.topLeft(), QSize(1024, 768)));
        pump();
        w.grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
        if (janela) {
            w.setGeometry(antes);
            pump();
        }
    }

    // Printer bytes as a text file can hold them: printable characters and line ends as they are, every
    // other byte (commands, accented letters of the printer's code page) as <XX>.
    static QString legivel(const QByteArray &b)
    {
        QString t;
        for (const char c : b) {
            const auto u = static_cast<unsigned char>(c);
            if (u == '\n' || (u >= 0x20 && u < 0x7f))
                t += QLatin1Char(c);
            else
                t += QStringLiteral("<%1>").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        }
        return t;
    }

    // Compares with tests/e2e/golden/<nome> (TROB_UPDATE_GOLDEN=1 writes it).
    static void golden(const QString &nome, const QString &conteudo)
    {
        testsupport::compararGolden(QStringLiteral("e2e"), nome, conteudo);
    }

    void setSwitch(const char *sigla, const char *status)
    {
        exec(QStringLiteral("delete from CONFTELA where SIGLA = :S"), {{"S", QString::fromLatin1(sigla)}});
        exec(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values (:S, :V)"),
             {{"S", QString::fromLatin1(sigla)}, {"V", QString::fromLatin1(status)}});
    }
    text::Money money(const QString &sql, const db::Params &p = {})
    {
        return db().unitOfWork([&](db::Transaction &tx) {
            const auto row = tx.queryRow(sql, p);
            return row ? row->money(row->fieldName(0)) : text::Money();
        });
    }
    // Amounts in cents, as a table reads best.
    static text::Money centavos(int64_t c) { return text::Money::fromRaw(c * 100); }
};
