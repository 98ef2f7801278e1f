#pragma once
// The checkout search tab "Pesq. Produto PDV" (TSPesqProdPDV): search-as-you-type in EDBuscaProdPDV,
// the list DBGrid4, and the chosen product handed to the checkout's barcode field EDCodBarra.
#include "sale/ProductListModel.h"
#include <QObject>
#include <functional>

class QLineEdit;
class QRadioButton;
class QTableView;
class QTimer;

namespace app
{

class TFormPrincipal;

class PesqProdPDV : public QObject
{
    Q_OBJECT
public:
    explicit PesqProdPDV(TFormPrincipal &F);

    QLineEdit *EDBuscaProdPDV = nullptr;
    QRadioButton *RadioButtonPDV = nullptr;
    QTableView *DBGrid4 = nullptr;
    sale::ProductListModel *model = nullptr;
    // Milliseconds between the last key and the search.
    static constexpr int kEspera = 150;

    // Opens the tab with `texto` in the field and searches it (the checkout sends a description here).
    void abrir(const QString &texto);
    void Pesquisar_Produto_PDV();
    // The checkout takes the code typed into EDCodBarra; the checkout's owner sets how (Enter by default).
    std::function<void(const QString &codigo)> entregar;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void escolher();
    void voltar();
    TFormPrincipal &F;
    QTimer *espera_ = nullptr;
};

} // namespace app
