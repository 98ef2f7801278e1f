#pragma once
// Programs the shop installs beside ZUK and names in ZUK.ini, section [PROGRAMAS]:
//   RELATORIO_GRAFICO  the graphic report program (document number and database path as arguments)
//   POS_VENDA          the command run after a sale or a reprint (no arguments)
//   AJUSTE_ESTOQUE     the ERP's stock-adjustment program (the database path as argument; F5)
//   CALCULADORA        the calculator (no arguments; F3, F4); not set: "calc" beside the programs or
//                      the desktop's calculator
// Each is an absolute path, started with an argument list, never through a shell or the current folder.
#include "platform/os/Programs.h"
#include <QString>
#include <QStringList>

namespace data
{

inline const QString ProgramaRelatorio = QStringLiteral("RELATORIO_GRAFICO");
inline const QString ProgramaPosVenda = QStringLiteral("POS_VENDA");
inline const QString ProgramaAjusteEstoque = QStringLiteral("AJUSTE_ESTOQUE");
inline const QString ProgramaCalculadora = QStringLiteral("CALCULADORA");

// The configured path of `chave`, or an empty text with `erro` saying what is wrong (not configured,
// not absolute, missing, not executable).
QString programaConfigurado(const QString &chave, QString *erro = nullptr);

// Starts the configured program detached. NotFound with the reason when it is not configured or absent.
os::StartResult iniciarProgramaConfigurado(const QString &chave, const QStringList &argumentos = {});

// True when ZUK.ini names a path for `chave` (right or wrong).
bool programaDefinido(const QString &chave);

} // namespace data
