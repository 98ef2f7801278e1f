#include "printing/TFrImprimir.h"
#include "platform/ui/Dialogs.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace printing
{

TFrImprimir::TFrImprimir(AberturaImprimir abertura, QWidget *parent)
    : QDialog(parent ? parent : abertura.parent), logic(std::move(abertura))
{
    setObjectName(QStringLiteral("FrImprimir"));
    setWindowTitle(QStringLiteral("ZUK "));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto *root = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    root->addWidget(PageControl1);

    auto *impressao = new QWidget;
    auto *vi = new QVBoxLayout(impressao);
    auto *campos = new QFormLayout;
    EditNumeroZuk = new QLineEdit(impressao);
    EditNumeroZuk->setObjectName(QStringLiteral("EditNumeroZuk"));
    EditNCopias = new QLineEdit(impressao);
    EditNCopias->setObjectName(QStringLiteral("EditNCopias"));
    campos->addRow(QStringLiteral("Núm. ZUK:"), EditNumeroZuk);
    campos->addRow(QStringLiteral("Núm. Cópias:"), EditNCopias);
    vi->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    BTImprimir = new QPushButton(QStringLiteral("Imprimir"), impressao);
    BTImprimir->setObjectName(QStringLiteral("BTImprimir"));
    Button2 = new QPushButton(QStringLiteral("Sair"), impressao);
    Button2->setObjectName(QStringLiteral("Button2"));
    BT2Copias = new QPushButton(QStringLiteral("Imprimir 2 cópias"), impressao);
    BT2Copias->hide();
    BTEnviarECF = new QPushButton(QStringLiteral("Enviar ECF/NFCe"), impressao);
    BTEnviarECF->setEnabled(false);
    BTEnviarECF->hide();
    Button1 = new QPushButton(QStringLiteral("Teste Parcela"), impressao);
    Button1->hide();
    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir Cabeçalho"), impressao);
    CheckBox1->hide(); // outside the visible area: read by the authenticator receipt only
    for (QPushButton *b : {BTImprimir, Button2})
        b->setAutoDefault(false);
    botoes->addWidget(BTImprimir);
    botoes->addWidget(Button2);
    vi->addLayout(botoes);
    PageControl1->addTab(impressao, QStringLiteral("Impressão"));

    ImpMemo = new QPlainTextEdit(QStringLiteral("Memo1"));
    PageControl1->addTab(ImpMemo, QStringLiteral("ImpMemo"));
    RichEdit1 = new QTextEdit;
    PageControl1->addTab(RichEdit1, QStringLiteral("Parcelas"));

    EditNCopias->setText(logic.EditNCopias);
    connect(BTImprimir, &QPushButton::clicked, this, &TFrImprimir::BTImprimirClick);
    connect(Button2, &QPushButton::clicked, this, &TFrImprimir::Button2Click);
}

void TFrImprimir::mostrar()
{
    EditNumeroZuk->setText(logic.EditNumeroZuk);
    EditNCopias->setText(logic.EditNCopias);
    BTImprimir->setEnabled(logic.BTImprimirHabilitado);
    ImpMemo->setPlainText(logic.ImpMemo);
}

void TFrImprimir::focar()
{
    switch (logic.foco) {
    case ImprimirForm::Foco::Numero:
        EditNumeroZuk->setFocus();
        EditNumeroZuk->selectAll();
        break;
    case ImprimirForm::Foco::Copias:
        EditNCopias->setFocus();
        EditNCopias->selectAll();
        break;
    case ImprimirForm::Foco::Imprimir:
        BTImprimir->setFocus();
        break;
    case ImprimirForm::Foco::Nenhum:
        break;
    }
}

void TFrImprimir::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    logic.FormShow();
    mostrar();
    focar();
}

void TFrImprimir::BTImprimirClick()
{
    logic.EditNumeroZuk = EditNumeroZuk->text();
    logic.EditNCopias = EditNCopias->text();
    logic.CheckBox1 = CheckBox1->isChecked();
    BTImprimir->setEnabled(false);
    const bool fecha = logic.BTImprimirClick();
    mostrar();
    if (fecha) {
        accept();
        return;
    }
    focar();
}

void TFrImprimir::Button2Click()
{
    logic.Button2Click();
    mostrar();
    QDialog::reject();
}

void TFrImprimir::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        QWidget *f = focusWidget();
        if (f == EditNumeroZuk || f == EditNCopias)
            BTImprimir->setFocus();
        else if (auto *b = qobject_cast<QPushButton *>(f); b && b->isEnabled())
            b->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrImprimir::reject()
{
    // Escape and the close icon leave without the drawer, as the window's close icon did.
    QDialog::reject();
}

void abrirImprimir(const AberturaImprimir &abertura)
{
    TFrImprimir FrImprimir(abertura);
    ui::execDialog(FrImprimir);
}

} // namespace printing
