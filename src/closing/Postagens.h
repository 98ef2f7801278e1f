#pragma once
// The receivables and cheques of a recorded sale: its instalments into PARCELAS and, where the settings
// ask for it, one receivable title per instalment into CONTREC; its post-dated cheques into CHEQUE_PRE
// and PARCELAS_CHEQUE. They run inside the recording's transaction: a failure fails the recording and
// nothing of the sale is stored.
#include "closing/Fechamento.h"
#include "platform/text/Money.h"
#include <QDate>
#include <QString>
#include <QTime>
#include <functional>

namespace db
{
class Database;
class Transaction;
} // namespace db

namespace closing
{

// The CONFTELA switches the postings read.
struct PostagensSettings {
    bool envRecPerg = false;   // ENV_REC_PERG "SIM": the instalment tab asks "Enviar Cont.Rec:"
    bool supermercado = false; // ZUK_SUPERMEC "SIM"
    bool envContrec = false;   // T_ZUK_ENV_CONTREC "SIM": titles are posted when nobody is asked

    static PostagensSettings load(db::Database &db);
};

// What the postings need besides the document.
struct PostagemContexto {
    QDate hoje;
    QTime hora;
    std::function<void(const QString &)> status;                                  // progress text
    std::function<void(const QString &posicao, const QString &message)> logError; // look-ups that failed
};

// One receivable title (CONTREC, operation "Prazo"): the sale's instalments and an exchange's credit part are
// written through it, the one writer of receivables.
struct TituloReceber {
    int codCliente = 0;
    int codFunc = 0;
    int numero = 0;      // the document (NNOTA and NZUK)
    QString nomeCliente; // NOME (cut to 40)
    QString nomeFunc;    // NOMEFUNC (cut to 35)
    QString ntitulo;     // NTITULO (cut to 20)
    QString historico;   // HISTORICO
    QString origem;      // ORIGEM: "ZUK" for a sale, "TROCA" for an exchange
    QDate lancamento;    // DATALANC
    QDate vencimento;    // DATAVENC
    QTime hora;
    text::Money valor; // VALOR and VALORINICIAL
};

// Inserts the title inside `tx`; its key comes from the receivables generator, first moved past the keys
// already stored (the ERP numbers by the table's maximum).
void inserirTituloReceber(db::Transaction &tx, const TituloReceber &t);

// The credit part: the payment lines described "Prazo"; the cheque part: those described "Cheque".
text::Money totalAPrazo(const sale::SaleDocument &doc);
text::Money totalCheque(const sale::SaleDocument &doc);

// Whether the instalments of a sale are posted at all (the operator's "Enviar Cont.Rec:" choice, the
// supermarket switch and the screen model).
bool enviaParcelas(const PostagensSettings &s, const sale::SaleHeader &h);

// True when CONTREC already holds a title of this note for this customer, due date and amount.
bool VerificaContrec(db::Transaction &tx, int numero, int codcli, QDate datavenc, text::Money valor,
                     const PostagemContexto &ctx);

void EnviaContasReceber(db::Transaction &tx, const sale::SaleDocument &doc, const RecordedDocument &rec,
                        const PostagensSettings &s, const PostagemContexto &ctx);
void EnviaControleCheque(db::Transaction &tx, const sale::SaleDocument &doc, const RecordedDocument &rec,
                         const PostagemContexto &ctx);

// Sets both postings of the recording; they take the clock, the progress text and the error log of
// `opts`, so set those first.
void instalarPostagens(RecordingOptions &opts, const PostagensSettings &settings);

} // namespace closing
