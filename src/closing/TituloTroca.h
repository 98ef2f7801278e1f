#pragma once
// The receivable (CONTREC row) that an exchange's credit part becomes.
#include "platform/text/Money.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace db
{
class Database;
class Transaction;
} // namespace db

namespace closing
{

struct TituloTroca {
    int codCliente = 0;
    int codFunc = 0;
    int numero = 0;      // the exchanged document (NNOTA, NZUK)
    QString nomeCliente; // NOME (cut to 40)
    QString nomeFunc;    // NOMEFUNC (cut to 35)
    QString ntitulo;     // NTITULO
    text::Money valor;   // VALOR and VALORINICIAL
    QDate hoje;          // DATALANC; due 30 days later
    QTime hora;
};

// Brings the receivables generator up to the table's highest key (outside any transaction: generators
// are not transactional).
void alinharGeneratorContrec(db::Database &db);

// Inserts the row inside `tx` with a key drawn from the receivables generator; returns that key.
int inserirTituloTroca(db::Transaction &tx, const TituloTroca &t);

} // namespace closing
