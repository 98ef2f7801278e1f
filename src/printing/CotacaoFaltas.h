#pragma once
// The price-quotation sheet of the missing-items register: the marked products on 66-line text pages,
// two lines each (the second holds the barcode), for suppliers to fill in their prices.
#include "sale/Faltas.h"
#include <QDateTime>
#include <QString>
#include <vector>

namespace db
{
class Database;
}
namespace print
{
class MatrixReport;
}

namespace printing
{

struct ItemCotacao {
    int codigo = 0;
    QString ref;
    QString descricao;
    QString codFabrica;
    QString marca;
    QString codBarras;
};

struct CabecalhoCotacao {
    QString empresa; // trade name or company name (ZUK_NOME_FANTASIA)
    QString fax;
    QDateTime agora;
};

// The company name and fax the sheet shows (EMPRESA and the switch ZUK_NOME_FANTASIA).
CabecalhoCotacao cabecalhoCotacao(db::Database &db, const QDateTime &agora);

// The sheet's lines from the marked list: the product's reference, description and barcode as registered
// (the list's own description for code 99999 and for a product that is gone).
std::vector<ItemCotacao> itensCotacao(db::Database &db, const std::vector<sale::Marcado> &marcados);

// Page settings of the sheet (66 lines, 12 characters per inch, preview) and its pages.
void configurarCotacao(print::MatrixReport &r);
void imprimirCotacaoFaltas(print::MatrixReport &r, const CabecalhoCotacao &c, const std::vector<ItemCotacao> &itens);

} // namespace printing
