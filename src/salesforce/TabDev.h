#pragma once
// The developer tab "Dev": sample requests for the REST API, a manual send of any JSON text, test sends
// built from the database and the mass update of change dates. Shown only in support mode.
#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace salesforce
{

class Exportacao;
class TDM;
class WebTransport;
class Log;
struct TramSettings;

class TabDev : public QWidget
{
    Q_OBJECT
public:
    TabDev(TDM &dm, WebTransport &web, Log &log, const TramSettings &settings, Exportacao &exportacao,
           QWidget *parent = nullptr);

    // Sample loads.
    void RBVendedorClick();
    void RBForPgtoClick();
    void RBParcelasClick();
    void RBProdutosClick();
    void RBPvendaClick();
    void RBClientesClick();
    void Button8Click(); // "Enviar URLe Memo1"
    void Button1Click(); // "Enviar"
    void BTAtualizarDataClick();

    // The test since-date of the customer and product tests.
    const QString &dataTeste() const { return dataTeste_; }

    QLineEdit *EdtUrl = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
    QPlainTextEdit *Memo4 = nullptr;
    QRadioButton *RBVendedor = nullptr;
    QRadioButton *RBForPgto = nullptr;
    QRadioButton *RBParcelas = nullptr;
    QRadioButton *RBProdutos = nullptr;
    QRadioButton *RBPvenda = nullptr;
    QRadioButton *RBClientes = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button8 = nullptr;
    QPushButton *BTAtualizarData = nullptr;

private:
    void amostra(const QString &caminho, const QString &json);
    void testeVendedor();
    void testeClientes();
    void testeProdutos();

    TDM &dm_;
    WebTransport &web_;
    Log &log_;
    const TramSettings &settings_;
    Exportacao &exportacao_;
    // Empty until the first product test; the customer test uses the same default before that.
    QString dataTeste_;
};

} // namespace salesforce
