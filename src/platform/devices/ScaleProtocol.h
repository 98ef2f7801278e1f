#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace devices
{

// Scale models, in the order their index is stored (CONF.INI Balanca Modelo). Never reorder.
enum class ScaleModel {
    balNenhum,
    balFilizola,
    balToledo,
    balToledo2090,
    balToledo2180,
    balUrano,
    balLucasTec,
    balMagna,
    balDigitron,
    balMagellan,
    balUranoPOP,
    balLider,
    balRinnert,
    balMuller,
    balSaturno,
    balAFTS,
    balGenerica,
    balLibratek,
    balMicheletti,
    balAlfa,
    balToledo9091_8530_8540,
    balWeightechWT1000,
    balMarelCG62XL,
    balWeightechWT3000_ABS,
    balToledo2090N,
    balToledoBCS21,
    balPrecision,
    balDigitron_UL,
    balLibratekWT3000IR,
    balToledoTi420,
    balWeightechWT27R_ETH,
    balCapital,
    balMarte,
    balLenkeLK2500,
    balWeighTRUTest,
    balUranoUDC,
    balSiciliano,
    balTrentin,
    balWeightechWT3000IR_ABS,
    balRamuza,
};
constexpr int kScaleModelCount = 40;

// The 40 model names, index 0 first.
const QStringList &scaleModelNames();
// Throws std::out_of_range outside the list.
ScaleModel scaleModelFromIndex(int index);

// How a model is read.
//   Request: we send ENQ (0x05), the scale answers one frame STX <weight> ETX. Most counter scales.
//   Continuous: the scale sends weight frames by itself; we take the first whole frame that
//     arrives after the reading starts. Indicator heads (the Toledo 9091/8530/8540, Weightech,
//     Marel, Precision, Ti420 and WT27 families).
//   None: balNenhum, no scale.
enum class ScaleProtocol { None, Request, Continuous };
ScaleProtocol scaleProtocol(ScaleModel model);

// Result codes of a reading, as the weighing windows read them.
constexpr double kPesoTimeOut = 0; // nothing (or a zero weight) read in time
constexpr double kPesoInstavel = -1;
constexpr double kPesoNegativo = -2;
constexpr double kPesoErroLeitura = -9; // an answer that is not a frame of the protocol, or no real weight
constexpr double kPesoSobrepeso = -10;
// The largest weight a frame can carry, in kilograms.
constexpr double kPesoMaximo = 9999.999;

// The status text of a reading for the operator: "Leitura OK !" for a weight, the text of a result code
// (the value truncated to a whole number), nothing for any other value.
std::optional<QString> textoLeitura(double peso);

// Frames understood (both protocols accept both forms):
//   STX payload ETX   payload: digits in grams ("01250" = 1.250 kg) or with a decimal point or comma
//                     ("1.250"), "IIIII" unstable, "NNNNN" or a leading "-" negative, "SSSSS" overload;
//   a text line ended by CR or LF: "ST,GS,+0001.250kg" — "ST" stable, "US" unstable, "OL" overload,
//                     a negative number is a negative weight.
// Anything else in a frame (text, several numbers, more digits than a scale sends, a weight beyond
// kPesoMaximo) reads as kPesoErroLeitura, never as a weight.
// Finds the first complete frame in `buffer`; returns its weight or code and how many bytes it used.
// `skipPartial` drops a line fragment at the start (data that began before the reading).
struct ParsedFrame {
    double value = 0;
    qsizetype consumed = 0;
};
std::optional<ParsedFrame> parseScaleFrame(const QByteArray &buffer, bool skipPartial);

// Readable form of a device answer: printable characters followed by a blank, others as "#<code> ".
// "ST,GS\r" -> "S T , G S #13 ".
QString Converte(const QByteArray &answer);

} // namespace devices
