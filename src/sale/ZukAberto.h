#pragma once
// Open documents (tab "Zuk Aberto"): the search over MOV, the reopen of one document into the sale on
// screen and the cancel with its history. No widget here: the tab's binding copies the texts in and out.
//
// A document is open while CANCELA is empty and its CONDPGTP marks a conditional sale, a delivery list or
// a quote, or its STATUS is "ABERTO" or empty.
#include "platform/db/Value.h"
#include "platform/text/Money.h"
#include "sale/SaleDocument.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace db
{
class Database;
}

namespace sale
{

class ItemGridCells;
struct SaleSession;

// The condition every search applies (the number searches without criterion list "ABERTO" only).
QString condicaoAberto();

enum class CriterioZuk { Numero, Cliente, Funcionario, Data };

// What the tab's controls say.
struct BuscaZuk {
    CriterioZuk criterio = CriterioZuk::Numero;
    QString texto;          // Edit1
    QString dataDigitada;   // MaskEdit1 ("dd/MM/yyyy", "  /  /    " when empty)
    bool retroativa = true; // "ZUK retroativa"
    bool todas = false;     // "Todas"
    QDate dataBusca;        // the search date (see dataDeBusca)
};

// The statement of a search. `vazia`: no statement to run (neither box ticked); `erro`: the typed text
// cannot be searched (no number, impossible date), with the operator's message.
struct ConsultaZuk {
    QString sql;
    db::Params params;
    bool vazia = false;
    bool semCriterio = false; // the focus returns to the criterion field afterwards
    bool trataErro = false;   // a failure shows "Erro na busca, VERIFIQUE!" (number, seller, typed date)
    QString erro;
};

ConsultaZuk montarBuscaZuk(const BuscaZuk &busca);

// The search date held in vData: dates with dots ("dd.MM.yyyy") or slashes ("MM/dd/yyyy"); when empty,
// today is stored first as "MM/dd/yyyy".
QDate dataDeBusca(QString &vData, QDate hoje);

// One row of the result list.
struct ZukListado {
    int numero = 0;
    QString codc;
    QString nomecli;
    QDate datamov;
    QString condpgtp;
    QString status;
    QString codfunc;
    text::Money valorvenda;
    QString obs;
    QString nzukFvenda;
};

// Runs the search. Throws db::Error (the caller decides by ConsultaZuk::trataErro how to report it).
std::vector<ZukListado> buscarZuk(db::Database &db, const ConsultaZuk &consulta);

// The header of an open document as the reopen restores it.
struct DocumentoAberto {
    int numero = 0;
    QString codc;
    QString nomecli;
    QString codfunc;
    QString obs, obs1, lote;
    QString acrecdescont;
    text::Money porcDesc;
    text::Money desconto;
    QString tipoZuk;
    int nzukFvenda = 0;
    // A web order as the import stored it (FV_PEDIDO set): its DESCONTO is the sum of the discounts its
    // lines already carry, never a discount of the whole document.
    bool pedidoImportado = false;

    // The footer discount value the closing starts from: the document's own; none for an imported web
    // order, whose lines already carry it.
    text::Money descontoRodape() const { return pedidoImportado ? text::Money() : desconto; }
};

// One stored line of the document.
struct LinhaReaberta {
    QString codp;
    QString descricao;
    double qtde = 0;
    text::Money valorUnit;
    text::Money descMax;
    text::Money valDesc;
    text::Money valorTotal;
    text::Money pcusto; // 0 when the product no longer exists
    text::Money custoMedio;
    QString nserie;
    bool produtoExiste = true;

    // The line as the item grid holds it (positive amounts; a return negates them at the recording).
    SaleLine saleLine(int item = 0) const;
};

struct Reabertura {
    DocumentoAberto doc;
    std::vector<LinhaReaberta> linhas; // in the order they were entered
    int semProduto = 0;                // lines whose product was deleted since
};

// Reads the document and its lines in one consistent snapshot; nullopt when it is no longer open
// (recorded, cancelled or removed by another station).
std::optional<Reabertura> lerDocumentoAberto(db::Database &db, int numero);

// The item grid ("PEDIDO") filled from the lines.
void preencherGradePedido(ItemGridCells &grid, const std::vector<LinhaReaberta> &linhas);
// The lines as the checkout ("PDV") takes them into the session: amounts signed as stored, numbered with
// the session's line counter, which advances.
std::vector<SaleLine> linhasCaixaReabertas(const std::vector<LinhaReaberta> &linhas, int &vContadorItens);

// The session after a reopen: a new sale (nothing of the one on screen stays) holding the document's number,
// "Aberto", the web order number and the discounts its lines carry.
void assumirNaSessao(SaleSession &s, const Reabertura &r);

// The seller the reopen makes current (F_HER_ZUK_ORC "SIM" and a seller other than "0"), else nullopt.
std::optional<QString> vendedorHerdado(const DocumentoAberto &d, bool herdaVendedor);

// A line that is not empty (code or description) on the grid: the sale on screen has lines.
bool gradeTemLinhas(const ItemGridCells &grid);

// The cancel: history required, asked, both tables in one transaction, only while the document is
// still open.
struct CancelamentoView {
    std::function<void(const QString &)> informar;  // information box, OK
    std::function<bool(const QString &)> perguntar; // information box, Yes/No
    std::function<void(const QString &)> log;       // the underlying reason of a failure
};

enum class ResultadoCancelamento { SemHistorico, Desistiu, Cancelado, NaoEstaAberto, Falhou };

ResultadoCancelamento cancelarZuk(db::Database &db, int numero, const QString &historico, QDate hoje,
                                  const CancelamentoView &view);

} // namespace sale
