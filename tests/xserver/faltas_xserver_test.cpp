// The missing-items register on a real X server, opened by Ctrl+F from the main window and driven by keys the
// X server delivers to the focused window, its message boxes shown for real: a quantity typed over the one of a
// registered product replaces it, whether the focus comes back after the open-purchase message or after
// "Fazer outro lançamento?".
#include "app/AppFixture.h"
#include "app/TFRFaltas.h"
#include "xserver/XTeclado.h"
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>

using app::TFRFaltas;

namespace
{

// Steps done one after another from a timer, which also runs while a message box or dialog waits in its own
// loop: each waits for its condition (the window, box or field that should have the keyboard), then types.
class Roteiro
{
public:
    struct Passo {
        QString nome;
        std::function<bool()> pronto;
        std::function<void()> fazer;
    };
    void passo(QString nome, std::function<bool()> pronto, std::function<void()> fazer)
    {
        passos_.push_back({std::move(nome), std::move(pronto), std::move(fazer)});
    }
    // True when every step was done within `ms`; else the step that waited is in parouEm().
    bool executar(int ms)
    {
        QTimer t;
        t.setInterval(10);
        QObject::connect(&t, &QTimer::timeout, [this] {
            if (proximo_ < passos_.size() && passos_[proximo_].pronto()) {
                const Passo &p = passos_[proximo_++];
                p.fazer();
            }
        });
        t.start();
        const bool ok = QTest::qWaitFor([this] { return proximo_ == passos_.size(); }, ms);
        return ok;
    }
    QString parouEm() const { return proximo_ < passos_.size() ? passos_[proximo_].nome : QString(); }

private:
    std::vector<Passo> passos_;
    size_t proximo_ = 0;
};

class FaltasNoServidorX : public AppFixture
{
protected:
    testsupport::XTeclado teclado;

    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(teclado.ok()) << teclado.erro().toStdString();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        exec(QStringLiteral("delete from FALTAS"));
        exec(QStringLiteral("delete from COMPRAS2"));
        exec(QStringLiteral("delete from COMPRAS1"));
        exec(QStringLiteral("update or insert into PRODUTO (CODIGO, DESCRICAO, REF) values (9001, 'PARAFUSO "
                            "SEXTAVADO 3/8', 'CAIXA') matching (CODIGO)"));
        exec(QStringLiteral("update or insert into PRODUTO (CODIGO, DESCRICAO, REF) values (9002, 'ARRUELA LISA', "
                            "'UN') matching (CODIGO)"));
        // PARAFUSO is on an open purchase and registered with 24; ARRUELA is registered with 7.
        exec(QStringLiteral("insert into COMPRAS1 (NLANC, DATAFECHAMENTO) values (301, null)"));
        exec(QStringLiteral("insert into COMPRAS2 (NLANC, CodP) values (301, 9001)"));
        exec(QStringLiteral("insert into FALTAS (NREG, CODPROD, NOMEPRODUTO, QTDESUGESTIVA) values (1, 9001, "
                            "'PARAFUSO SEXTAVADO 3/8', 24)"));
        exec(QStringLiteral("insert into FALTAS (NREG, CODPROD, NOMEPRODUTO, QTDESUGESTIVA) values (2, 9002, "
                            "'ARRUELA LISA', 7)"));
        exec(QStringLiteral("set generator FALTAS_NREG_GEN to 2"));
        // Every box is shown for real and answered by keys.
        script.reset();
    }
    void TearDown() override
    {
        // A step that waited in vain may leave boxes and the register open: closed, innermost first.
        while (QWidget *m = QApplication::activeModalWidget()) {
            if (auto *d = qobject_cast<QDialog *>(m))
                d->reject();
            else
                m->close();
            QCoreApplication::processEvents();
        }
        AppFixture::TearDown();
    }

    static app::TFRFaltas *registro()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<app::TFRFaltas *>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
    // The register in front, no box over it, `campo` its focus: what is typed goes there, whether the window
    // system has given the register its activation back after a box or not (with no window manager it
    // does not, and the keys go to the window under the pointer).
    template <typename W> static bool focoEm(W *app::TFRFaltas::*campo)
    {
        app::TFRFaltas *f = registro();
        return f && QApplication::activeModalWidget() == f && f->focusWidget() == f->*campo;
    }
    // The message box saying `texto` in front, with the keyboard.
    static bool caixa(const QString &texto)
    {
        auto *b = qobject_cast<QMessageBox *>(QApplication::activeWindow());
        return b && b->text() == texto && b->focusWidget();
    }
    int quantidade(int nreg)
    {
        return int(
            scalar(QStringLiteral("select cast(QTDESUGESTIVA as integer) from FALTAS where NREG = :N"), {{"N", nreg}}));
    }
};

TEST_F(FaltasNoServidorX, ATypedQuantityReplacesTheOneShownAfterTheOpenPurchaseMessageAndAfterAnotherEntry)
{
    app::TFormPrincipal &P = start();
    P.show();
    P.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&P, 5000));
    P.EditSenhaEntrada->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return P.EditSenhaEntrada->hasFocus(); }, 2000));

    Roteiro r;
    r.passo(
        QStringLiteral("login"), [&] { return P.EditSenhaEntrada->hasFocus(); },
        [&] { teclado.digitar(QStringLiteral("1234\r")); });
    r.passo(
        QStringLiteral("Ctrl+F"), [&] { return !P.PanelSenha->isVisible() && QApplication::activeWindow() == &P; },
        [&] { teclado.tecla(Qt::Key_F, Qt::ControlModifier); });
    r.passo(
        QStringLiteral("Cadastro"),
        [] { return focoEm(&TFRFaltas::MaskEdit1) && QApplication::activeWindow() == registro(); },
        [&] {
            // The pointer rests over the register.
            const QRect g = registro()->frameGeometry();
            teclado.moverPonteiro(g.center().x(), g.center().y());
            teclado.tecla(Qt::Key_C, Qt::AltModifier);
        });
    r.passo(
        QStringLiteral("Lançar"), [] { return focoEm(&TFRFaltas::BTSair); },
        [&] { teclado.tecla(Qt::Key_L, Qt::AltModifier); });
    // The code, Enter, Enter on the result row (and Enter on the open-purchase message when there is one), the
    // quantity typed over the one shown, Enter, Enter on "OK", and "Fazer outro lançamento?" answered.
    const auto lancar = [&](const QString &codigo, const QString &aviso, const QString &qtde, Qt::Key outro) {
        r.passo(
            codigo, [] { return focoEm(&TFRFaltas::Edit10); }, [&, codigo] { teclado.digitar(codigo + '\r'); });
        r.passo(
            QStringLiteral("Enter na linha de ") + codigo, [] { return focoEm(&TFRFaltas::DBGrid4); },
            [&] { teclado.tecla(Qt::Key_Return); });
        if (!aviso.isEmpty())
            r.passo(
                aviso, [aviso] { return caixa(aviso); }, [&] { teclado.tecla(Qt::Key_Return); });
        r.passo(
            qtde + QStringLiteral(" sobre a quantidade de ") + codigo,
            [] { return focoEm(&TFRFaltas::DBQtdeSugestao); }, [&, qtde] { teclado.digitar(qtde + '\r'); });
        r.passo(
            QStringLiteral("OK de ") + codigo, [] { return focoEm(&TFRFaltas::BTOK); },
            [&] { teclado.tecla(Qt::Key_Return); });
        r.passo(
            QStringLiteral("Fazer outro lançamento?"), [] { return caixa(QStringLiteral("Fazer outro lançamento?")); },
            [&, outro] { teclado.tecla(outro); });
    };
    // A product on an open purchase: its message, then the quantity of its row; "Sim" to another entry.
    lancar(QStringLiteral("9001"), QStringLiteral("Produto já foi pedido n. lançamento:[ 301 ].VERIFIQUE!"),
           QStringLiteral("30"), Qt::Key_Return);
    // Another entry at once: a product registered already, no message between; Esc is "Não".
    lancar(QStringLiteral("9002"), QString(), QStringLiteral("5"), Qt::Key_Escape);
    r.passo(
        QStringLiteral("fim"), [] { return registro() && !qobject_cast<QMessageBox *>(QApplication::activeWindow()); },
        [] { registro()->reject(); });
    ASSERT_TRUE(r.executar(20000)) << "parou em: " << r.parouEm().toStdString();

    EXPECT_EQ(quantidade(1), 30);
    EXPECT_EQ(quantidade(2), 5);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FALTAS")), 2);
}

} // namespace
