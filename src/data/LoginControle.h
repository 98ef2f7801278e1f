#pragma once
// CONTROLE.INI in the program folder: the till number and the operators' till dates of this workstation.
//   [CAIXA_<cnpj>]            NCAIXA, VISUALIZAR_IMP, DATA_ABERTURA
//   [CAIXA_<cnpj>_<codfunc>]  DATA_ABERTURA, HORA_ABERTURA, DATA_FECHAMENTO
// Dates are dd/mm/yyyy texts; "11/11/1111" is the seed of a missing date (it never equals today).
#include <QDate>
#include <QString>

namespace data
{

inline const QString DataSemente = QStringLiteral("11/11/1111");

QString secaoCaixa(const QString &cnpj);
QString secaoCaixaFunc(const QString &cnpj, const QString &codFunc);
// The date text the file holds for a day.
QString textoData(const QDate &d);

// Reads a key, first writing `semente` when it is missing or empty.
QString lerComSemente(const QString &secao, const QString &chave, const QString &semente);

// DATA_FECHAMENTO / DATA_ABERTURA of the operator's section, seeded when missing.
QString dataFechamento(const QString &cnpj, const QString &codFunc);
QString dataAbertura(const QString &cnpj, const QString &codFunc);

} // namespace data
