#include "ScaleProtocol.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace devices
{
namespace
{

constexpr char STX = 0x02, ETX = 0x03;

bool allOf(const QByteArray &s, char c)
{
    if (s.isEmpty())
        return false;
    for (char ch : s)
        if (ch != c)
            return false;
    return true;
}

// A weight within what a counter scale frame can carry: finite, up to 9999,999 kg.
double weightOrError(double kg)
{
    if (!std::isfinite(kg) || kg < 0 || kg > kPesoMaximo)
        return kPesoErroLeitura;
    return kg;
}

// The number of a frame: whole grams ("01250") or kilograms with a decimal point or comma ("1.250").
double kilograms(const QString &digits)
{
    if (digits.contains(QLatin1Char('.')) || digits.contains(QLatin1Char(','))) {
        QString d = digits;
        d.replace(QLatin1Char(','), QLatin1Char('.'));
        return weightOrError(d.toDouble());
    }
    return weightOrError(digits.toDouble() / 1000.0);
}

double parsePayload(QByteArray payload)
{
    payload = payload.trimmed();
    const QByteArray upper = payload.toUpper();
    if (allOf(upper, 'I'))
        return kPesoInstavel;
    if (allOf(upper, 'N'))
        return kPesoNegativo;
    if (allOf(upper, 'S'))
        return kPesoSobrepeso;
    const QString text = QString::fromLatin1(upper);
    // Framed weight: an optional sign and the number, nothing else.
    static const QRegularExpression framed(QStringLiteral("^([-+]?)\\s*(\\d{1,7}|\\d{1,4}[.,]\\d{1,3})$"));
    // Line form: status, kind, signed weight, unit.
    static const QRegularExpression line(
        QStringLiteral("^(ST|US|OL),([A-Z]{2}),\\s*([-+]?)\\s*(\\d{1,7}|\\d{1,4}[.,]\\d{1,3})\\s*(KG)?$"));
    QString sign;
    QString digits;
    if (const auto m = framed.match(text); m.hasMatch()) {
        sign = m.captured(1);
        digits = m.captured(2);
    } else if (const auto l = line.match(text); l.hasMatch()) {
        if (l.captured(1) == QLatin1String("US"))
            return kPesoInstavel;
        if (l.captured(1) == QLatin1String("OL"))
            return kPesoSobrepeso;
        sign = l.captured(3);
        digits = l.captured(4);
    } else {
        return kPesoErroLeitura; // not a frame of the protocol
    }
    const double value = kilograms(digits);
    if (sign == QLatin1String("-") && value > 0)
        return kPesoNegativo;
    return value;
}

} // namespace

const QStringList &scaleModelNames()
{
    static const QStringList names = {
        "balNenhum",
        "balFilizola",
        "balToledo",
        "balToledo2090",
        "balToledo2180",
        "balUrano",
        "balLucasTec",
        "balMagna",
        "balDigitron",
        "balMagellan",
        "balUranoPOP",
        "balLider",
        "balRinnert",
        "balMuller",
        "balSaturno",
        "balAFTS",
        "balGenerica",
        "balLibratek",
        "balMicheletti",
        "balAlfa",
        "balToledo9091_8530_8540",
        "balWeightechWT1000",
        "balMarelCG62XL",
        "balWeightechWT3000_ABS",
        "balToledo2090N",
        "balToledoBCS21",
        "balPrecision",
        "balDigitron_UL",
        "balLibratekWT3000IR",
        "balToledoTi420",
        "balWeightechWT27R_ETH",
        "balCapital",
        "balMarte",
        "balLenkeLK2500",
        "balWeighTRUTest",
        "balUranoUDC",
        "balSiciliano",
        "balTrentin",
        "balWeightechWT3000IR_ABS",
        "balRamuza",
    };
    return names;
}

ScaleModel scaleModelFromIndex(int index)
{
    if (index < 0 || index >= kScaleModelCount)
        throw std::out_of_range("scale model index out of range");
    return ScaleModel(index);
}

ScaleProtocol scaleProtocol(ScaleModel model)
{
    switch (model) {
    case ScaleModel::balNenhum:
        return ScaleProtocol::None;
    case ScaleModel::balToledo9091_8530_8540:
    case ScaleModel::balWeightechWT1000:
    case ScaleModel::balMarelCG62XL:
    case ScaleModel::balWeightechWT3000_ABS:
    case ScaleModel::balPrecision:
    case ScaleModel::balToledoTi420:
    case ScaleModel::balWeightechWT27R_ETH:
    case ScaleModel::balWeightechWT3000IR_ABS:
        return ScaleProtocol::Continuous;
    default:
        return ScaleProtocol::Request;
    }
}

std::optional<ParsedFrame> parseScaleFrame(const QByteArray &buffer, bool skipPartial)
{
    qsizetype pos = 0;
    if (skipPartial) {
        // Data before the first frame start or line end may be the tail of a frame sent earlier.
        const qsizetype stx = buffer.indexOf(STX);
        qsizetype eol = -1;
        for (qsizetype i = 0; i < buffer.size(); ++i)
            if (buffer[i] == '\r' || buffer[i] == '\n' || buffer[i] == ETX) {
                eol = i;
                break;
            }
        if (stx >= 0 && (eol < 0 || stx < eol))
            pos = stx;
        else if (eol >= 0)
            pos = eol + 1;
        else
            return std::nullopt;
    }
    while (pos < buffer.size()) {
        const char c = buffer[pos];
        if (c == '\r' || c == '\n' || c == ETX || c == 0x06 || c == 0x15) {
            ++pos;
            continue;
        }
        if (c == STX) {
            const qsizetype end = buffer.indexOf(ETX, pos + 1);
            if (end < 0)
                return std::nullopt;
            return ParsedFrame{parsePayload(buffer.mid(pos + 1, end - pos - 1)), end + 1};
        }
        qsizetype end = pos;
        while (end < buffer.size() && buffer[end] != '\r' && buffer[end] != '\n' && buffer[end] != STX)
            ++end;
        if (end >= buffer.size())
            return std::nullopt;
        if (buffer[end] == STX) {
            pos = end; // noise before a frame
            continue;
        }
        return ParsedFrame{parsePayload(buffer.mid(pos, end - pos)), end + 1};
    }
    return std::nullopt;
}

std::optional<QString> textoLeitura(double peso)
{
    if (peso > 0)
        return QStringLiteral("Leitura OK !");
    switch (int(peso)) {
    case -9:
        return QStringLiteral("Leitura inválida da balança !\nTente Nova Leitura");
    case -10:
        return QStringLiteral("Sobrepeso !");
    case -2:
        return QStringLiteral("Peso Negativo !");
    case -1:
        return QStringLiteral("Peso Instavel ! \nTente Nova Leitura");
    case 0:
        return QStringLiteral("TimeOut !\nColoque o produto sobre a Balança!");
    default:
        return std::nullopt;
    }
}

QString Converte(const QByteArray &answer)
{
    QString out;
    for (char ch : answer) {
        const int c = static_cast<unsigned char>(ch);
        const bool plain = c == 32 || c == 33 || (c >= 35 && c <= 38) || (c >= 40 && c <= 95) || (c >= 97 && c <= 126);
        if (plain) {
            out += QChar(c);
            out += QLatin1Char(' ');
        } else
            out += QStringLiteral("#%1 ").arg(c);
    }
    return out;
}

} // namespace devices
