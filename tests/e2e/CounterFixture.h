#pragma once
// The counter of the demo shop as a cashier works it, all by keys: the item grid, the closing tab from the
// customer to "Avançar", the payment dialog, the instalment and cheque tabs, the print dialog, the cashier
// menu and its dialogs.
#include "DayFixture.h"
#include "app/FechamentoBinding.h"
#include "app/ParcelasBinding.h"
#include "app/TSZukAbertoTab.h"
#include "closing/TFormFormasPagto.h"
#include "platform/ui/StringGrid.h"
#include "printing/TFrImprimir.h"
#include "printing/TFrMenu.h"
#include "printing/TFrSupri_Sang.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <utility>
#include <vector>

class CounterFixture : public DayFixture
{
protected:
    using DayFixture::DayFixture;

    app::TFormPrincipal *F = nullptr;

    void SetUp() override
    {
        DayFixture::SetUp();
        // The payment dialog without a received-amount field and without conditions: Enter on a form goes
        // to its amount.
        exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA in ('ZUK_HAB_VRRECEB', 'COND_PGTO_ZUK')"));
        // The shop's receipt printer is the one on loopback.
        exec(QStringLiteral("update EMPRESA set IMP_PORTA = :P"), {{"P", recibos.port()}});
    }

    // The print dialog after the recording: "Imprimir" has the keyboard, Enter prints.
    static void imprimirPorTeclas(QDialog &d)
    {
        auto *p = qobject_cast<printing::TFrImprimir *>(&d);
        ASSERT_NE(p, nullptr) << d.metaObject()->className();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(focoEm(p->BTImprimir));
        tecla(Qt::Key_Return);
    }

    // The cash dialog, opened from the menu, filled by keys: the amount (and the history when asked).
    static void caixaPorTeclas(QDialog &d, const QString &historico, const QString &valor)
    {
        auto *c = qobject_cast<printing::TFrSupri_Sang *>(&d);
        ASSERT_NE(c, nullptr);
        QApplication::setActiveWindow(&d);
        pump();
        if (!historico.isEmpty()) {
            digitar(historico + QLatin1Char('\r'));
        }
        digitar(valor + QLatin1Char('\r')); // to OK
        ASSERT_EQ(QApplication::focusWidget(), c->BTOK);
        tecla(Qt::Key_Return);
    }

    // F1, then a button of the menu by Enter; `aberto` answers what the button opens.
    void menu(QPushButton *printing::TFrMenu::*botao, std::function<void(QDialog &)> aberto = {},
              std::function<void()> antes = {}, std::function<void(printing::TFrMenu &)> depois = {})
    {
        script->onDialog([&, botao](QDialog &d) {
            auto *m = qobject_cast<printing::TFrMenu *>(&d);
            ASSERT_NE(m, nullptr);
            pump();
            if (antes)
                antes();
            QApplication::setActiveWindow(m);
            focar(m->*botao);
            tecla(Qt::Key_Return);
            if (depois && m->isVisible())
                depois(*m);
        });
        if (aberto)
            script->onDialog(std::move(aberto));
        QApplication::setActiveWindow(F); // as a window manager does after a dialog
        ASSERT_TRUE(focoEm(F->StringGridItem));
        tecla(Qt::Key_F1);
        QApplication::setActiveWindow(F);
        pump();
    }

    // The item grid, where the keyboard is after a login or a sale: each entry followed by Enter, then "0" to
    // the closing tab; there the customer's code in the name field, Enter from field to field, the seller's
    // password where it is asked, and on to "Avançar" (which keeps the keyboard, not pressed).
    void itens(const QString &digitado, const QString &cliente = QStringLiteral("2"),
               std::vector<std::pair<QLineEdit *, QString>> campos = {})
    {
        ASSERT_TRUE(focoEm(F->StringGridItem));
        digitar(digitado);
        digitar(QStringLiteral("0\r"));
        ASSERT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
        pump();
        ASSERT_TRUE(focoEm(F->EditCliNome));
        digitar(cliente + QLatin1Char('\r'));
        ASSERT_EQ(F->EDCodCliente->text(), cliente);
        ateAvancar(campos);
    }

    // Enter from field to field of the closing tab until "Avançar" has the keyboard; the seller's password
    // and the texts of `campos` are typed into their fields as the keyboard reaches them.
    void ateAvancar(std::vector<std::pair<QLineEdit *, QString>> campos = {})
    {
        campos.emplace_back(F->EditSenhaVendedor, QStringLiteral("1234"));
        QStringList caminho;
        for (int passo = 0; passo < 20; ++passo) {
            QWidget *w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr) << caminho.join(QLatin1Char(' ')).toStdString();
            if (w == F->fecha->ButtonConcluir)
                return;
            caminho << w->objectName();
            for (auto &[campo, texto] : campos)
                if (w == campo && !texto.isEmpty()) {
                    campo->selectAll();
                    digitar(texto);
                    texto.clear();
                }
            tecla(Qt::Key_Return);
        }
        FAIL() << "Enter never reached \"Avançar\": " << caminho.join(QLatin1Char(' ')).toStdString();
    }

    // F6, the document's number, "Buscar" and "Assumir", all by keys: the open document replaces the sale on
    // screen.
    void assumir(int64_t numero)
    {
        ASSERT_TRUE(focoEm(F->StringGridItem));
        tecla(Qt::Key_F6);
        app::TSZukAbertoTab &tab = *F->ZukAberto;
        ASSERT_EQ(F->PageControl->currentWidget(), F->TSZukAberto);
        QApplication::setActiveWindow(F); // the search's status window took the activation
        ASSERT_TRUE(focoEm(tab.Edit1));
        tecla(Qt::Key_A, Qt::ControlModifier); // over the last search's text
        digitar(QString::number(numero) + QLatin1Char('\r'));
        ASSERT_TRUE(focoEm(tab.BTBusca));
        tecla(Qt::Key_Space);
        ASSERT_EQ(tab.DBGrid5->rowCount(), 1);
        focar(tab.BTAssumir);
        tecla(Qt::Key_Space);
        ASSERT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
    }

    // F8, "Sim", Esc to the cancel, the login password and "Sim" to "Cancelar a ZUK ?".
    void cancelarVenda()
    {
        script->answer(ui::mrYes); // "Sair da ZUK?"
        tecla(Qt::Key_F8);
        ASSERT_TRUE(focoEm(F->EditSenhaEntrada));
        tecla(Qt::Key_Escape);
        script->answer(ui::mrYes); // "Cancelar a ZUK ?"
        digitar(QStringLiteral("1234\r"));
        ASSERT_TRUE(F->PanelSenha->isHidden());
    }

    // The payment dialog answered by keys: (rows down from "Dinheiro", amount or "" for the suggested one).
    std::function<void(QDialog &)> pagamentoPorTeclas(std::vector<std::pair<int, QString>> linhas, bool *viu)
    {
        return [this, linhas = std::move(linhas), viu](QDialog &d) {
            auto *dlg = qobject_cast<closing::TFormFormasPagto *>(&d);
            ASSERT_NE(dlg, nullptr) << d.metaObject()->className();
            if (viu)
                *viu = true;
            // As a window manager does, the main window is active again once the dialog is gone.
            QObject::connect(dlg, &QDialog::finished, F, [this] { QApplication::setActiveWindow(F); });
            QApplication::setActiveWindow(&d);
            // At the checkout the dialog opens on the received amount; the forms are picked in the list.
            focoEm(dlg->ListBoxFormasPagto, 300);
            for (const auto &[abaixo, valor] : linhas) {
                focar(dlg->ListBoxFormasPagto);
                dlg->ListBoxFormasPagto->setCurrentRow(0);
                for (int i = 0; i < abaixo; ++i)
                    tecla(Qt::Key_Down);
                tecla(Qt::Key_Return);
                if (QApplication::focusWidget() == dlg->DBForm_Condicao)
                    tecla(Qt::Key_Return); // the form's first condition
                ASSERT_EQ(QApplication::focusWidget(), dlg->EditValor);
                if (!valor.isEmpty()) {
                    dlg->EditValor->selectAll();
                    digitar(valor);
                }
                tecla(Qt::Key_Return);
            }
            if (dlg->EDVrRecebido->hasFocus())
                tecla(Qt::Key_Return); // the received amount as suggested
            ASSERT_TRUE(dlg->BitBtnConfirmar->hasFocus());
            tecla(Qt::Key_Return);
        };
    }

    // "Avançar" with the payment lines picked by keys: (rows down from "Dinheiro", amount or "" for the
    // suggested one). Returns the number of the recorded document (0 when none was recorded).
    int64_t avancar(std::vector<std::pair<int, QString>> linhas, std::function<void()> depois = {},
                    std::function<void(QDialog &)> impressao = {}, std::function<void(QDialog &)> pix = {},
                    std::function<void()> gatilho = {})
    {
        const int64_t antes = scalar(QStringLiteral("select coalesce(max(NUMERO), 0) from MOV"));
        bool viu = false;
        script->onDialog(pagamentoPorTeclas(std::move(linhas), &viu), pix ? 30000 : 5000);
        // The PIX window closes by itself once the charge is paid.
        if (pix)
            script->onDialog(std::move(pix), 20000);
        // The print dialog after the recording.
        script->onDialog(impressao ? std::move(impressao) : imprimirPorTeclas);
        if (gatilho) {
            gatilho();
        } else {
            EXPECT_TRUE(focoEm(F->fecha->ButtonConcluir));
            tecla(Qt::Key_Return);
        }
        pump();
        EXPECT_TRUE(viu);
        QApplication::setActiveWindow(F); // back from the modal dialog
        pump();
        if (depois) {
            depois();
            QApplication::setActiveWindow(F); // back from the print dialog the tab opened
            pump();
        }
        const int64_t n = scalar(QStringLiteral("select coalesce(max(NUMERO), 0) from MOV"));
        return n > antes ? n : 0;
    }

    // The receipts the sale printed, each compared with its golden file.
    void recibosDaVenda(const QString &nome)
    {
        const auto l = recebido(recibos);
        EXPECT_FALSE(l.isEmpty()) << "no receipt for " << nome.toStdString();
        for (int i = 0; i < l.size(); ++i)
            golden(nome + (i ? QStringLiteral("_%1").arg(i + 1) : QString()) + QStringLiteral(".txt"), legivel(l[i]));
    }

    void semCaixasInesperadas()
    {
        for (const auto &r : boxes())
            EXPECT_FALSE(r.unexpected) << r.spec.caption.toStdString() << " | " << r.spec.text.toStdString();
    }
};
