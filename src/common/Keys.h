#pragma once
// Record keys shared by ZUK and Tramelo: next key as the highest key + 1, and the highest document number.
// Table and column names come only from the fixed list below, never from input.
#include <QString>
#include <stdexcept>

namespace db
{
class Database;
}

namespace common
{

// A table/column (or generator) name that is not in the program's fixed list.
class UnknownNameError : public std::invalid_argument
{
public:
    explicit UnknownNameError(const QString &what) : std::invalid_argument(what.toStdString()) {}
};

// MAX(Campo) of Tabela + 1 (1 for an empty table). Names are matched without regard to case against the
// fixed list (MOV.NUMERO, MOVPROD.CODLANC, TAB_AUXILIAR.NREG, ERROS.ID, CHEQUE_PRE.CODIGO,
// PARCELAS_CHEQUE.ID, SUPRI_SANG.ID, LIBERACAO_ZUK.ID, CARTAO_FIDELIDADE.ID, ES.CONTREG, PARCELAS.NREG,
// FORPGTO.NREG, CONTREC.CONTLANC, LANCFUNC.NREG, HISTORIC.NREG, FALTAS.NREG, AUDITO.NREQ);
// any other pair throws UnknownNameError. Database errors reach the caller as db::Error.
int Verificar_Reg(db::Database &db, const QString &Campo, const QString &Tabela);
// True when Campo/Tabela is in the fixed list.
bool isKnownKey(const QString &Campo, const QString &Tabela);
// The highest MOV.NUMERO (0 for an empty MOV). Database errors reach the caller.
int ULTIMAVENDA_MOV(db::Database &db);

} // namespace common
