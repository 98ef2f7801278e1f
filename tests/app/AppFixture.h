#pragma once
// The main window on a private copy of the demo database, with its own program and station folders, a
// fixed clock, scripted dialogs and recorded requests to end the program or switch Caps Lock.
#include "app/ShellHooks.h"
#include "app/TFormPrincipal.h"
#include "closing/TFormFormasPagto.h"
#include "data/CompanyRecord.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/MainWindowVars.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "platform/ui/DialogScript.h"
#include "sale/SaleSession.h"
#include "sale/SaleSettings.h"
#include "support/DbFixture.h"
#include "support/TempDir.h"
#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

class AppFixture : public ::testing::Test
{
protected:
    AppFixture() = default;
    // The shop's database on the test server instead of an embedded file.
    explicit AppFixture(testsupport::Where where) : tdb(where) {}

    TempDir programDir;
    TempDir stationDir;
    testsupport::TestDatabase tdb;
    std::unique_ptr<ui::DialogScript> script;
    std::unique_ptr<data::TDM_NEW> dm;
    std::unique_ptr<app::TFormPrincipal> window;
    int terminations = 0;
    std::vector<int> exits;
    std::vector<bool> capsLock;
    std::vector<QDateTime> clockSets;
    os::SetClockResult clockSetResult{true, {}};
    QSize screen{1024, 768};
    // Today for the program.
    const QDateTime agora{QDate(2026, 3, 10), QTime(10, 0, 0)};

    void SetUp() override
    {
        resetGlobals();
        qputenv("TROB_PROGRAM_DIR", programDir.path().toUtf8());
        qputenv("TROB_WINDIR", stationDir.path().toUtf8());
        writeFile(confPath(), QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n").arg(tdb.path()));
        os::Clock::setFixed(agora);
        os::setSystemClockHandler([this](const QDateTime &t) {
            clockSets.push_back(t);
            return clockSetResult;
        });
        auto &h = app::shellHooks();
        h.terminate = [this] { ++terminations; };
        h.exitNow = [this](int code) { exits.push_back(code); };
        h.capsLock = [this](bool on) { capsLock.push_back(on); };
        data::handlerHooks().terminate = [this] { ++terminations; };
        script = std::make_unique<ui::DialogScript>();
    }

    void TearDown() override
    {
        window.reset();
        dm.reset();
        script.reset();
        os::setSystemClockHandler({});
        os::Clock::reset();
        resetGlobals();
    }

    static void resetGlobals()
    {
        data::ctx().reset();
        sale::session().reset();
        data::mw().reset();
        data::TBEmpresa().reset();
        app::shellHooks() = {};
        data::handlerHooks() = {};
    }

    // As if the program started again: no window, no data module, variables empty; hooks kept.
    void freshProcess()
    {
        window.reset();
        dm.reset();
        data::ctx().reset();
        sale::session().reset();
        data::mw().reset();
        data::TBEmpresa().reset();
    }

    QString confPath() const { return stationDir.path(QStringLiteral("CONF.INI")); }
    QString ownIniPath() const { return programDir.path(QStringLiteral("ZUK.ini")); }

    static void writeFile(const QString &path, const QString &text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

    data::TDM_NEW &connect()
    {
        data::DataModuleOptions o;
        o.pause = [](int) {};
        o.screenSize = [this] { return screen; };
        dm = std::make_unique<data::TDM_NEW>(std::move(o));
        return *dm;
    }

    // Data module and window, as the program entry makes them.
    app::TFormPrincipal &create()
    {
        if (!dm)
            connect();
        window = std::make_unique<app::TFormPrincipal>();
        return *window;
    }

    app::TFormPrincipal &start()
    {
        create().FormShow();
        return *window;
    }

    // The program started, its window shown and in front, and an operator's password typed at the login
    // ("1234": ANA of the demo shop).
    app::TFormPrincipal &entrar(const QString &senha = QStringLiteral("1234"))
    {
        app::TFormPrincipal &F = start();
        F.show();
        QApplication::setActiveWindow(&F);
        F.EditSenhaEntrada->setFocus();
        pump();
        digitar(senha + QLatin1Char('\r'));
        return F;
    }

    // CONFTELA answered from a map instead of the table ("" for a missing row).
    void fakeConftela(std::map<QString, QString> switches)
    {
        app::shellHooks().switchValue = [s = std::move(switches)](const QString &sigla) {
            const auto it = s.find(sigla);
            return it == s.end() ? QString() : it->second;
        };
    }

    db::Database &db() { return tdb.db(); }
    // A test's change to the database stands for the back office changing the settings: the sale screens
    // read them again at their next entry.
    void exec(const QString &sql, const db::Params &p = {})
    {
        db().execCommitted(sql, p);
        sale::configuracaoAlterada();
    }
    int64_t scalar(const QString &sql, const db::Params &p = {})
    {
        return db().unitOfWork([&](db::Transaction &tx) {
            const auto row = tx.queryRow(sql, p);
            return row ? row->int64(row->fieldName(0)) : int64_t(0);
        });
    }
    QString text(const QString &sql, const db::Params &p = {})
    {
        return db().unitOfWork([&](db::Transaction &tx) {
            const auto row = tx.queryRow(sql, p);
            return row ? row->text(row->fieldName(0)) : QString();
        });
    }
    QString auxiliar(const QString &titulo)
    {
        return text(QStringLiteral("select VAL_RETORNO from TAB_AUXILIAR where TITULO = :T"), {{"T", titulo}});
    }

    // Lets the window handle what the last key queued (focus moves, deferred slots).
    static void pump()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Typed key by key on whatever has the keyboard, as the keyboard or a scanner types: press and release
    // with the character's text, no pause between keys; '\r' is Enter, '\t' is Tab, '*' comes with Shift.
    static void digitar(const QString &texto)
    {
        for (QChar ch : texto) {
            QWidget *w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr) << "nothing has the keyboard";
            if (ch == QLatin1Char('\r'))
                QTest::keyClick(w, Qt::Key_Return, Qt::NoModifier);
            else if (ch == QLatin1Char('\t'))
                QTest::keyClick(w, Qt::Key_Tab, Qt::NoModifier);
            else if (ch == QLatin1Char('*'))
                QTest::keyClick(w, '*', Qt::ShiftModifier);
            else
                QTest::keyClick(w, ch.toLatin1());
            pump();
        }
    }
    // The keyboard given to a field, as a click or Tab gives it.
    static void focar(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        pump();
    }

    // The next payment-forms dialog answered by keys as a cashier takes cash: Enter on "Dinheiro", on the
    // amount suggested and on "Confirmar". `visto` sees the dialog first, as it opened.
    void pagarEmDinheiro(std::function<void(closing::TFormFormasPagto &)> visto = {})
    {
        script->onDialog([visto = std::move(visto)](QDialog &d) {
            auto *dlg = qobject_cast<closing::TFormFormasPagto *>(&d);
            ASSERT_NE(dlg, nullptr);
            if (visto)
                visto(*dlg);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->ListBoxFormasPagto->hasFocus(); }, 3000));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Dinheiro
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // the amount suggested
            ASSERT_TRUE(dlg->BitBtnConfirmar->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Confirmar
        });
    }

    std::vector<ui::BoxRecord> boxes() const { return script->records(); }
};
