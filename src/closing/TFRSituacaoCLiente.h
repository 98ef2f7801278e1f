#pragma once
// The customer situation window (F2): find a customer by code or name, see the record, why a credit sale
// would be held (ListBox1), the open receivables (ListBox2) and the paid notes. It changes nothing in the
// database. The report itself is closing::relatorioSituacao.
#include "sale/SaleSettings.h"

#include <QDate>
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;

namespace db
{
class Database;
}

namespace closing
{

class TFRSituacaoCLiente : public QDialog
{
    Q_OBJECT
public:
    // `qtdeDiasBloqueio`: EMPRESA.QtdeDiasBloqueio; `hoje` invalid: today.
    TFRSituacaoCLiente(db::Database &db, int qtdeDiasBloqueio, QDate hoje = {}, QWidget *parent = nullptr);

    QLineEdit *MaskEdit4 = nullptr;
    QTableWidget *DBGrid5 = nullptr;
    QLineEdit *EDCodC = nullptr;
    QLineEdit *EDNome = nullptr;
    QWidget *Panel3 = nullptr;
    QLineEdit *EdDataCadastro = nullptr;
    QLineEdit *EdDataCompra = nullptr;
    QLineEdit *EdBloquear = nullptr;
    QLineEdit *EdDesativar = nullptr;
    QLineEdit *EdLimite = nullptr;
    QLineEdit *EdObs[4] = {};
    QLineEdit *EdObsBloq = nullptr;
    QListWidget *ListBox1 = nullptr;
    QListWidget *ListBox2 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *BTBusca = nullptr;

    // The search of the typed text; true when customers were found.
    bool pesquisar();
    // The record fields from the current result row.
    void AlimentarCampos();
    // The report for the chosen customer.
    void BTBuscaClick();
    // The customer code of the window (vCodCliSituacao).
    const QString &vCodCliSituacao() const { return codCli_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void iniciarBusca();
    void lerChave();

    db::Database &db_;
    int qtdeDiasBloqueio_;
    QDate hoje_;
    sale::SaleSwitches sw_;
    bool razSocial_ = false;
    QString codCli_;
};

// F2: a new situation window, shown modally and freed afterwards.
void abrirSituacaoCliente(db::Database &db, int qtdeDiasBloqueio, QWidget *parent = nullptr);

} // namespace closing
