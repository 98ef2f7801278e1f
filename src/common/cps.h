#pragma once
// Utility routines shared by ZUK and Tramelo: texts, numbers, dates, check digits, file version, HTTPS GET.
// Positions are counted from 1, as the receipts and printouts expect; out-of-range pieces are empty.
#include "platform/text/Money.h"
#include <QDate>
#include <QDateTime>
#include <QString>

namespace common
{

// Date in Portuguese words: "02 de Maio de 2024". Built from the dd/mm/yyyy text of the date.
QString DataExtenso(const QDate &date);
// Amount in Portuguese words, upper case ("UM REAL E CINQUENTA CENTAVOS"), on the four-decimal currency.
// Cents are the amount rounded to two decimals. Zero or less gives one blank.
QString ValorExtenso(text::Money valor);
// One group of three digit characters in words (blanks left for TiraEspacosDuplos to fold).
QString CentenaExtenso(const QString &t);
// True when some character is an unaccented capital A to Z.
bool TemMaiuscula(const QString &s);
// Every run of blanks becomes one blank.
QString TiraEspacosDuplos(const QString &s);
// x with `decimais` decimals and a point, left-padded with zeros, cut to its last `largura` characters.
QString FormatarZeros(int largura, int decimais, double x);
QString Replicar(const QString &s, int n);
QString GerarEspacos(int n);
// s right-aligned in w with pad c; a longer s keeps its last w characters.
QString AlinharDireita(const QString &s, int w, QChar c);
// s centred in w with pad c; a longer s keeps its first w characters.
QString Centralizar(const QString &s, int w, QChar c);
QString CopiaEsquerda(const QString &s, int n);
QString CopiaDireita(const QString &s, int n);
template <typename T> T SeVariant(bool flag, const T &a, const T &b)
{
    return flag ? a : b;
}
// a - b in days as a pt-BR number text ("3", "1,5" when the times differ).
QString DiferencaDatas(const QDateTime &a, const QDateTime &b);
QString DiferencaDatas(const QDate &a, const QDate &b);
// Check digits of a CPF (11 digits) or CNPJ (14 digits); punctuation is ignored.
bool ValidarCPFCNPJ(const QString &s);
// Only the characters "0" to "9", in order.
QString SoNumeros(const QString &s);
// A currency text without "R$", "." and surrounding blanks: "R$ 1.234,56" gives "1234,56".
QString LimparValor(const QString &s);
// Every occurrence of the one-character text f replaced by r; an empty r removes them.
QString TrocarCaractere(const QString &s, const QString &f, const QString &r);
// Body of an HTTPS GET (status 100 or 200), or an empty text on any failure. Certificates are verified;
// caFile names an extra trusted CA (PEM) for a service with a private certificate.
QString ConsultarURL(const QString &endereco, const QString &caFile = {});
// The four numbers of a program file's version stamp joined without separators ("1029" for 1.0.2.9);
// "1000" when the file carries no stamp or cannot be read.
QString VersaoArquivo(const QString &arquivo);
// The version stamp text that our programs carry ("TROBVERSION=1.0.0.1"), so tests can stamp a file.
QByteArray versionStamp(int major, int minor, int release, int build);
// Opens a file with the program the desktop associates with it; no wait.
void AbrirArquivo(const QString &arquivo);

} // namespace common
