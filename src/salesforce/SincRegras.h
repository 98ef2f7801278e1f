#pragma once
// Rules of the synchronisation that depend only on their inputs: the order marks and the date shift of a
// retroactive search, the pauses of the cycle and the version in the window caption.
#include <QDateTime>
#include <QString>
#include <optional>

namespace salesforce
{

// Sent as datasinc when no order mark is stored yet.
inline constexpr char kMarcaPadrao[] = "2023.11.01 01:09:54";

// The mark of a synchronisation moment: YYYY-MM-DD hh:mm:ss.
QString formatarMarca(const QDateTime &momento);
// The mark to send: the stored one, or the default when it is empty or "0".
QString marcaParaEnviar(const QString &armazenada);
// The mark moved back `dias` calendar days, in its own date separator, with the time " 01:00:00".
// The mark must start with a date written year, month, day ("2024-03-01", "2023.11.01"); otherwise
// nullopt (the caller sends it unchanged).
std::optional<QString> marcaRetroativa(const QString &marca, int dias);

// Why a cycle does not run: at the weekend it only writes its lines; at night it writes them and ends
// with the closing line.
enum class Pausa { Nenhuma, FimDeSemana, Noite };
// Sunday, and Saturday after 14:00:00; night from 20:00:00 to 06:00:00 inclusive. Compared in whole
// seconds, as the log shows the time.
Pausa pausaDoCiclo(const QDateTime &momento);

// The version digits of the program file with a point after the first, second and third digit
// ("1029" -> "1.0.2.9").
QString versaoComPontos(const QString &digitos);
// "TROB Tramelo  v" + the version with points.
QString tituloTramelo(const QString &digitos);

} // namespace salesforce
