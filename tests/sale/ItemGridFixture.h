#pragma once
// The main window after a login, with the products of sale_fixture.sql, the sale screen of the "PEDIDO"
// model on the items tab, and helpers that drive keys into the item grid and the item panel.
#include "app/AppFixture.h"
#include "app/ItemEntryBinding.h"
#include "platform/ui/StringGrid.h"
#include "sale/PanelLiberacao.h"
#include "sale/SaleSession.h"
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

class ItemGridFixture : public AppFixture
{
protected:
    app::TFormPrincipal *F = nullptr;
    ui::StringGrid *grid = nullptr;
    app::ItemEntryBinding *itens = nullptr;

    void SetUp() override
    {
        AppFixture::SetUp();
        QFile f(qEnvironmentVariable("TROB_SOURCE_DIR") + QStringLiteral("/tests/sale/sale_fixture.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        tdb->runScriptText(QString::fromUtf8(f.readAll()));
    }

    // The sale screen in `layout` ("ITENS" or "CAB"); CONFTELA holds only `switches`.
    void abrir(const QString &layout, const std::map<QString, QString> &switches = {})
    {
        F = &start();
        auto &c = data::ctx();
        c.vModeloZuk = QStringLiteral("PEDIDO");
        c.vLayoutItens = layout;
        c.vModeloEtiqueta = QStringLiteral("mod 1[2001002002182 |cod=1002 pos.4,4|vr 2,18 pos.8,5]");
        sale::session().vTipoVenda.clear();
        c.vCodFunc = QStringLiteral("7");
        c.vNomeFunc = QStringLiteral("ANA");
        sale::session().vAguardandoLogin = QStringLiteral("N"); // as after a login
        exec(QStringLiteral("delete from CONFTELA"));
        for (const auto &[sigla, status] : switches)
            exec(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values (:S, :V)"), {{"S", sigla}, {"V", status}});
        F->PanelSenha->hide();
        F->PageControl->setEnabled(true);
        F->setTabShown(F->TabSheetItens, true);
        F->PageControl->setCurrentWidget(F->TabSheetItens);
        F->PanelItens->setVisible(layout == QLatin1String("CAB"));
        grid = F->StringGridItem;
        itens = F->itens;
        ASSERT_NE(itens, nullptr);
        F->show();
        QApplication::setActiveWindow(F);
        grid->setFocus();
        grid->moveTo(1, grid->rowCount() - 1);
        pump();
        script.reset(); // the start-up's boxes are not this test's
        script = std::make_unique<ui::DialogScript>();
    }

    static void pump()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Typing into the grid, as a keyboard or a scanner does.
    void digitar(const QString &texto)
    {
        for (QChar ch : texto)
            QTest::keyClick(grid, ch.toLatin1());
    }
    void tecla(Qt::Key key)
    {
        QTest::keyClick(grid, key);
        pump();
    }
    void linha(const QString &texto)
    {
        digitar(texto);
        tecla(Qt::Key_Return);
    }
    void campo(QWidget *w, const QString &texto)
    {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->clear();
        QTest::keyClicks(w, texto);
        QTest::keyClick(w, Qt::Key_Return);
        pump();
    }

    QString cell(int c, int r) const { return grid->cells(c, r); }
    std::vector<QString> textos() const
    {
        std::vector<QString> t;
        for (const auto &b : script->records())
            t.push_back(b.spec.text);
        return t;
    }
    bool mostrou(const QString &texto) const
    {
        for (const auto &b : script->records())
            if (b.spec.text == texto)
                return true;
        return false;
    }
};
